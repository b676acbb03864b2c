#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// How the kit's controls animate a change: on the kit's curve (0.4, 0, 0.2, 1), hover changes
// over 0.08 s and switches over 0.16 s; under Reduce Motion every change is linear over 0.08 s.
// Callers pass the current Reduce Motion setting, so that each animation follows it when it runs.
class UmbraMotion final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Change { Hover, Toggle };
    Q_ENUM(Change)

    using QObject::QObject;

    // In milliseconds.
    Q_INVOKABLE static int duration(UmbraMotion::Change change, bool reduceMotion);
    Q_INVOKABLE static QEasingCurve easing(bool reduceMotion);
};
