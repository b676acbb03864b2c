#pragma once

#include "UI/Detail/ClearChoice.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the clear confirmation shows for a history of total items of which pinned are pinned: the
// legend, the clear buttons after Cancel, and the proportion bar of the copies that go against
// the pinned ones that stay. Counts read with the locale's grouping ("1,234").
class ClearConfirmSummary {
    Q_GADGET
    QML_VALUE_TYPE(clearConfirmSummary)
    Q_PROPERTY(int goes READ goes FINAL)
    Q_PROPERTY(int stays READ stays FINAL)
    Q_PROPERTY(bool hasGoes READ hasGoes FINAL)
    Q_PROPERTY(QString goesText READ goesText FINAL)
    Q_PROPERTY(QString staysText READ staysText FINAL)
    Q_PROPERTY(QList<ClearChoice> choices READ choices FINAL)
    Q_PROPERTY(bool hasDefault READ hasDefault FINAL)

public:
    // The widths of the bar's two segments and the gap between them, left to right.
    struct Bar {
        qreal goes = 0;
        qreal gap = 0;
        qreal stays = 0;

        friend bool operator==(const Bar &, const Bar &) = default;
    };

    // Nothing to clear; QML value types need a default.
    ClearConfirmSummary() = default;
    ClearConfirmSummary(int total, int pinned);

    // The copies that clearing without the pinned ones removes; below 1 when there are none.
    int goes() const { return m_total - m_pinned; }
    int stays() const { return m_pinned; }
    bool hasGoes() const { return goes() >= 1; }
    // "3 copies go", or "Nothing unpinned to clear".
    QString goesText() const;
    // "2 pinned stay"; empty when nothing is pinned.
    QString staysText() const;
    QList<ClearChoice> choices() const;
    // Whether one of the choices is the default; the default never clears pinned copies.
    bool hasDefault() const { return hasGoes(); }

    // The bar's segments when it is width wide: a gap of 3 between the two when both show, the
    // pinned segment in proportion but never narrower than 14, the rest for the copies that go.
    static Bar bar(int goes, int stays, qreal width);

    friend bool operator==(const ClearConfirmSummary &, const ClearConfirmSummary &) = default;

private:
    int m_total = 0;
    int m_pinned = 0;
};

// The dialog makes its summary in QML from the two counts it is given.
class ClearConfirmSummaries final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static ClearConfirmSummary of(int total, int pinned)
    {
        return ClearConfirmSummary(total, pinned);
    }
};
