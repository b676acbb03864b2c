#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Whether the control a tooltip describes still lies open to the pointer: a scrim, dialog or
// menu that opens over it takes its clicks and hovers, though the control itself was told
// nothing and still counts as hovered.
class UmbraToolTipCover final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Whether an item that takes clicks or hovers lies over owner's centre in its window, so
    // that the pointer there would reach it rather than owner. Items under ignored (the
    // tooltip's own) are passed over; an owner in no window, or hidden, is not covered.
    Q_INVOKABLE static bool isCovered(const QQuickItem *owner, const QQuickItem *ignored = nullptr);
};
