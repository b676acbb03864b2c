#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The base colours of the kit. The interface is dark only: no token has a light variant.
class Ink final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor ink900 READ ink900 CONSTANT FINAL)
    Q_PROPERTY(QColor ink800 READ ink800 CONSTANT FINAL)
    Q_PROPERTY(QColor ink200 READ ink200 CONSTANT FINAL)
    Q_PROPERTY(QColor crown READ crown CONSTANT FINAL)
    Q_PROPERTY(QColor success READ success CONSTANT FINAL)
    Q_PROPERTY(QColor warning READ warning CONSTANT FINAL)
    Q_PROPERTY(QColor error READ error CONSTANT FINAL)

public:
    using QObject::QObject;

    static QColor ink900() { return QColor(17, 17, 17); }
    static QColor ink800() { return QColor(26, 26, 26); }
    static QColor ink200() { return QColor(224, 224, 224); }
    static QColor crown() { return QColor(255, 214, 10); }
    static QColor success() { return QColor(52, 211, 153); }
    static QColor warning() { return QColor(251, 146, 60); }
    static QColor error() { return QColor(248, 113, 113); }
};

// The background colour of native windows that host the kit (QWindow/QQuickWindow::color).
class InkNS final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor ink900 READ ink900 CONSTANT FINAL)

public:
    using QObject::QObject;

    static QColor ink900() { return QColor::fromRgbF(17 / 255.0F, 17 / 255.0F, 17 / 255.0F, 1.0F); }
};
