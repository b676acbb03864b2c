#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// An anti-aliased QPainter item of the kit (shapes, the product mark, the application icon), so
// that it renders alike on the software and the hardware scene graph; repainted whenever one of
// its properties changes.
class PaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit PaintedItem(QQuickItem *parent = nullptr);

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
};
