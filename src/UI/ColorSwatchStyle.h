#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// How a colour sample looks: a white ring just outside the fill, brighter around dark colours,
// and around light colours a glow in the fill colour at a quarter of its opacity. Dark colours
// (luminance below 0.2 on the stored components) never glow.
class ColorSwatchStyle final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr qreal glowRadius = 7;

    // 0.2126 R + 0.7152 G + 0.0722 B of the gamma-encoded components.
    Q_INVOKABLE static qreal luminance(const QColor &color);
    Q_INVOKABLE static QColor ringColor(const QColor &fill);
    // Transparent when the swatch does not glow.
    Q_INVOKABLE static QColor glowColor(const QColor &fill, bool glows);
    Q_INVOKABLE static qreal glowBlur() { return glowRadius; }
};
