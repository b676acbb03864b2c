/*
 * Builds its colours from neutral greys, from white at low alpha and from the Ink colours. Each
 * accessor is static and makes its colour when called, so C++ needs no instance, while QML reads
 * the same values through the singleton's properties. grey(), white() and the selection colours
 * all set their alpha through withOpacity(). The properties are CONSTANT with no notify signal, so
 * a value that changed at run time would not reach bindings that had already read it.
 */
#pragma once

#include "UI/Umbra/Ink.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The semantic colours every view takes its text, glass, edge and selection colours from.
class UmbraPalette final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor heading READ heading CONSTANT FINAL)
    Q_PROPERTY(QColor body READ body CONSTANT FINAL)
    Q_PROPERTY(QColor reading READ reading CONSTANT FINAL)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT FINAL)
    Q_PROPERTY(QColor muted READ muted CONSTANT FINAL)
    Q_PROPERTY(QColor crown READ crown CONSTANT FINAL)
    Q_PROPERTY(QColor onCrown READ onCrown CONSTANT FINAL)
    Q_PROPERTY(QColor success READ success CONSTANT FINAL)
    Q_PROPERTY(QColor needsYou READ needsYou CONSTANT FINAL)
    Q_PROPERTY(QColor destructive READ destructive CONSTANT FINAL)
    Q_PROPERTY(QColor inkGround READ inkGround CONSTANT FINAL)
    Q_PROPERTY(QColor glass READ glass CONSTANT FINAL)
    Q_PROPERTY(QColor glassHigh READ glassHigh CONSTANT FINAL)
    Q_PROPERTY(QColor glassStrip READ glassStrip CONSTANT FINAL)
    Q_PROPERTY(QColor glassEdge READ glassEdge CONSTANT FINAL)
    Q_PROPERTY(QColor glassHighEdge READ glassHighEdge CONSTANT FINAL)
    Q_PROPERTY(QColor glassStripEdge READ glassStripEdge CONSTANT FINAL)
    Q_PROPERTY(QColor glassHighlight READ glassHighlight CONSTANT FINAL)
    Q_PROPERTY(QColor tile READ tile CONSTANT FINAL)
    Q_PROPERTY(QColor tileEdge READ tileEdge CONSTANT FINAL)
    Q_PROPERTY(QColor tileHover READ tileHover CONSTANT FINAL)
    Q_PROPERTY(QColor rule READ rule CONSTANT FINAL)
    Q_PROPERTY(QColor separator READ separator CONSTANT FINAL)
    Q_PROPERTY(QColor windowEdge READ windowEdge CONSTANT FINAL)
    Q_PROPERTY(QColor selectedRing READ selectedRing CONSTANT FINAL)
    Q_PROPERTY(QColor selectedFill READ selectedFill CONSTANT FINAL)
    Q_PROPERTY(QColor selectedBloom READ selectedBloom CONSTANT FINAL)

public:
    using QObject::QObject;

    // The text greys are opaque, since grey() defaults to an opacity of 1, so they look the same
    // over glass as over the plain ground.
    static QColor heading() { return grey(242); }
    static QColor body() { return grey(224); }
    static QColor reading() { return grey(232); }
    static QColor secondary() { return grey(179); }
    static QColor muted() { return grey(140); }
    static QColor crown() { return Ink::crown(); }
    static QColor onCrown() { return Ink::ink900(); }
    static QColor success() { return Ink::success(); }
    static QColor needsYou() { return Ink::warning(); }
    static QColor destructive() { return Ink::error(); }
    static QColor inkGround() { return grey(11); }
    // Translucent greys, so what lies behind shows through: glass() over inkGround() blends to 22
    // × 0.5 + 11 × 0.5, about level 17, and glassHigh() to about level 23.
    static QColor glass() { return grey(22, 0.5); }
    static QColor glassHigh() { return grey(30, 0.62); }
    static QColor glassStrip() { return grey(16, 0.55); }
    static QColor glassEdge() { return white(0.09); }
    static QColor glassHighEdge() { return white(0.12); }
    static QColor glassStripEdge() { return white(0.07); }
    static QColor glassHighlight() { return white(0.08); }
    // White at low alpha lifts whatever is behind it: over a ground of level 11, tile() gives
    // about 24 and tileHover() about 35.
    static QColor tile() { return white(0.055); }
    static QColor tileEdge() { return white(0.07); }
    static QColor tileHover() { return white(0.10); }
    static QColor rule() { return white(0.06); }
    static QColor separator() { return white(0.07); }
    static QColor windowEdge() { return white(0.13); }
    // One hue at three strengths, so a change to Ink::crown() moves the ring, fill and bloom
    // together.
    static QColor selectedRing() { return withOpacity(Ink::crown(), 0.58); }
    static QColor selectedFill() { return withOpacity(Ink::crown(), 0.05); }
    static QColor selectedBloom() { return withOpacity(Ink::crown(), 0.14); }

    // A colour at opacity: its alpha multiplied by opacity.
    static QColor withOpacity(QColor color, qreal opacity)
    {
        // The colour came by value, so the caller's own is untouched. An alpha of 0.5 at opacity
        // 0.5 becomes 0.25; the product must stay within 0 to 1.
        color.setAlphaF(float(color.alphaF() * opacity));
        return color;
    }

private:
    // level must be 0 to 255, or QColor makes an invalid colour.
    static QColor grey(int level, qreal opacity = 1.0)
    {
        return withOpacity(QColor(level, level, level), opacity);
    }
    static QColor white(qreal opacity) { return withOpacity(QColor(255, 255, 255), opacity); }
};
