#pragma once

#include "UI/Umbra/GlassLevel.h"
#include "UI/Umbra/KbdStyle.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The rules of the kit's text buttons (UmbraButton): metrics by size, title font, colour and
// background by kind, side padding by kind, size and key cap. Lengths are logical pixels.
class UmbraButtonStyle final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal accentShadowRadius READ accentShadowRadius CONSTANT FINAL)
    Q_PROPERTY(qreal accentShadowY READ accentShadowY CONSTANT FINAL)
    Q_PROPERTY(qreal highlightInset READ highlightInset CONSTANT FINAL)
    Q_PROPERTY(qreal highlightFade READ highlightFade CONSTANT FINAL)

public:
    enum Kind { Primary, Secondary, SecondaryHigh, Quiet, Destructive };
    Q_ENUM(Kind)
    enum Size { Small, Regular, Large };
    Q_ENUM(Size)

    using QObject::QObject;

    Q_INVOKABLE static qreal cornerRadius(UmbraButtonStyle::Size size);
    // The height when the caller sets none.
    Q_INVOKABLE static qreal height(UmbraButtonStyle::Size size);
    Q_INVOKABLE QFont font(UmbraButtonStyle::Kind kind, UmbraButtonStyle::Size size) const;
    static QFont fontFor(bool hasInter, Kind kind, Size size);

    Q_INVOKABLE static qreal leadingPadding(
        UmbraButtonStyle::Kind kind, UmbraButtonStyle::Size size, bool hasKey);
    Q_INVOKABLE static qreal trailingPadding(
        UmbraButtonStyle::Kind kind, UmbraButtonStyle::Size size, bool hasKey);
    // Between the title and the key cap.
    Q_INVOKABLE static qreal spacing(bool hasKey) { return hasKey ? 10 : 8; }
    Q_INVOKABLE static KbdStyle::Style keyStyle(UmbraButtonStyle::Kind kind);
    Q_INVOKABLE static QColor titleColor(UmbraButtonStyle::Kind kind, bool hovered);

    // Primary and destructive buttons are filled with their accent colour, cast a coloured
    // shadow while enabled and catch a light line along the top; the others stand on glass
    // (secondary kinds) or on nothing (quiet) and show a tile fill while hovered.
    Q_INVOKABLE static bool isAccent(UmbraButtonStyle::Kind kind);
    Q_INVOKABLE static QColor accentFill(UmbraButtonStyle::Kind kind, bool hovered);
    Q_INVOKABLE static QColor accentShadowColor(UmbraButtonStyle::Kind kind);
    Q_INVOKABLE static QColor highlightColor(UmbraButtonStyle::Kind kind);
    Q_INVOKABLE static bool standsOnGlass(UmbraButtonStyle::Kind kind);
    Q_INVOKABLE static GlassLevel::Value glassLevel(UmbraButtonStyle::Kind kind);
    Q_INVOKABLE static QColor hoverFill(UmbraButtonStyle::Kind kind, bool hovered);
    // The tile's fill when shown, else the same colour clear (so a fade never passes through
    // black); also the disc of a hovered or switched-on GlassIconButton.
    Q_INVOKABLE static QColor tileFill(bool shown);

    // Every control of the kit dims when disabled; text buttons also while pressed.
    Q_INVOKABLE static qreal opacity(bool enabled, bool pressed);

    static qreal accentShadowRadius() { return 14; }
    static qreal accentShadowY() { return 10; }
    static qreal highlightInset() { return 0.5; }
    // Where the top highlight's gradient reaches clear, as a fraction of the height.
    static qreal highlightFade() { return 0.1; }
};
