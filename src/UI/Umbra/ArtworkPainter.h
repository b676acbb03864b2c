#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// An anti-aliased QPainter item for the kit's drawn artwork (the product mark, the application
// icon), repainted whenever one of its properties changes.
class ArtworkPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit ArtworkPainter(QQuickItem *parent = nullptr);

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
