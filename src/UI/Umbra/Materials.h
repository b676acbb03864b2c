#pragma once

#include "UI/Umbra/GlassLevel.h"
#include "UI/Umbra/GlassTone.h"

#include <QColor>
#include <QGradientStops>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The constants of the kit's two materials: glass by level and tone, and the window ground's
// scrim. A colour that is "none" is fully transparent.
class Materials final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal glowRadius READ glowRadius CONSTANT FINAL)
    Q_PROPERTY(qreal highlightFade READ highlightFade CONSTANT FINAL)

public:
    using QObject::QObject;

    Q_INVOKABLE static QColor tint(GlassLevel::Value level);
    Q_INVOKABLE static QColor edgeColor(GlassLevel::Value level, GlassTone::Value tone);
    Q_INVOKABLE static QColor shadowColor(GlassLevel::Value level);
    Q_INVOKABLE static qreal shadowRadius(GlassLevel::Value level);
    Q_INVOKABLE static qreal shadowY(GlassLevel::Value level);
    // The colour of the faint line along the top curve; none for strip.
    Q_INVOKABLE static QColor highlightColor(GlassLevel::Value level);
    Q_INVOKABLE static QColor glowColor(GlassTone::Value tone);

    static qreal glowRadius() { return 11; }
    // Where the highlight's gradient reaches clear, as a fraction of the surface's height.
    static qreal highlightFade() { return 0.06; }

    // The needsYou wash: a radial gradient from the top-leading corner.
    static QGradientStops washStops();
    static qreal washRadius() { return 260; }

    // The ground's scrim, top to bottom: darkest at the bottom, lightest at 40 % of the height.
    Q_INVOKABLE static QColor scrimColor(int stop);
    Q_INVOKABLE static qreal scrimPosition(int stop);
    static QGradientStops scrimStops();
};
