#pragma once

#include "UI/Umbra/PaintedItem.h"

// The clear confirmation's proportion bar: the copies that go in the destructive colour, the
// pinned ones that stay in the body colour, both inside one capsule. Segments meet with small
// corners; the capsule rounds the bar's ends. Empty when neither count is 1 or more.
class ClearBar : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int goes READ goes WRITE setGoes NOTIFY goesChanged FINAL)
    Q_PROPERTY(int stays READ stays WRITE setStays NOTIFY staysChanged FINAL)

public:
    using PaintedItem::PaintedItem;

    int goes() const { return m_goes; }
    void setGoes(int goes) { assign(m_goes, goes, &ClearBar::goesChanged); }
    int stays() const { return m_stays; }
    void setStays(int stays) { assign(m_stays, stays, &ClearBar::staysChanged); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void goesChanged();
    void staysChanged();

private:
    int m_goes = 0;
    int m_stays = 0;
};
