#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

// An anti-aliased QPainter item of the kit (shapes, glyphs, glows, the product mark, the
// application icon), so that it renders alike on the software and the hardware scene graph;
// repainted whenever one of its properties changes while it shows, and when it shows again after
// a change while hidden.
//
// Painted into a picture whose pixels the scene graph's texture shares. Qt's painted item
// keeps two pictures of its size on the software scene graph (its texture keeps the first,
// blank one after painting copies it), which for the hundreds of these items in the panel was
// tens of megabytes held for as long as the panel exists.
class PaintedItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit PaintedItem(QQuickItem *parent = nullptr);

    // Paints the item over a clear picture, in the item's coordinates.
    virtual void paint(QPainter *painter) = 0;
    // A hidden item gives back its picture when its window next synchronizes, and paints again
    // once it shows; nothing while it shows.
    void releasePictureIfHidden();

protected:
    // Stores value, announces the change and repaints; nothing when the value is the same.
    template<typename Owner, typename T>
    void assign(T &field, const T &value, void (Owner::*changed)())
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT(static_cast<Owner *>(this)->*changed)();
        update();
    }

    // Has layOutNow run once QML has set the initial values and after each later change of what
    // shapes the item's text: in a window at the polish before the next frame, so that the
    // values a new row or selection sets one after another are laid out once.
    void requestLayout();
    // Lays the item out; what requestLayout asks for.
    virtual void layOutNow() { }
    // A layout is asked for and not yet done.
    bool layoutPending() const { return m_layoutPending; }

    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;

private:
    void runLayout();

    // Touched only while the scene graph updates its nodes (the main thread waits meanwhile).
    QImage m_picture;
    // An update came while the item was hidden.
    bool m_paintWhenShown = false;
    bool m_layoutPending = false;
};
