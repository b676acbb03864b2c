/*
 * Works out the Settings colours, segment font, easing curve and meter share that take more than a
 * plain constant. Fills are mostly white at a low opacity, while text colours come from the
 * palette. Nothing is stored, so each call computes its value afresh.
 */
#include "Settings/SettingsStyle.h"

#include "UI/Umbra/Brand.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QPointF>

#include <algorithm>

namespace {

QColor white(qreal opacity)
{
    return UmbraPalette::withOpacity(Qt::white, opacity);
}

} // namespace

QColor SettingsStyle::detailColor()
{
    return UmbraPalette::muted();
}

QEasingCurve SettingsStyle::pulseEasing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts at (0, 0) implicitly; its last point must be (1, 1) for the easing to end
    // at full progress.
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

QColor SettingsStyle::segmentedFill()
{
    return white(0.06);
}

QColor SettingsStyle::selectedSegmentFill()
{
    return white(0.14);
}

QFont SettingsStyle::segmentFont(bool selected) const
{
    // The font lookup stays here, so segmentFontFor() can be asked for either case.
    return segmentFontFor(Brand::hasInter(), selected);
}

QFont SettingsStyle::segmentFontFor(bool hasInter, bool selected)
{
    return Brand::interRule(hasInter, 12, selected ? QFont::DemiBold : QFont::Medium);
}

QColor SettingsStyle::segmentTextColor(bool selected, bool hovering)
{
    // Selection wins over hovering, so a selected segment keeps its look under the pointer.
    if (selected)
        return UmbraPalette::heading();
    return hovering ? UmbraPalette::body() : UmbraPalette::secondary();
}

QColor SettingsStyle::segmentFill(bool selected, bool hovering)
{
    if (selected)
        return selectedSegmentFill();
    return hovering ? UmbraPalette::tile() : QColor(Qt::transparent);
}

QColor SettingsStyle::meterTrack()
{
    return white(0.08);
}

qreal SettingsStyle::meterShare(qreal fraction)
{
    // NaN (a measure over an empty total) counts as nothing filled.
    if (!(fraction > 0))
        return 0;
    // A fraction of 1.2 fills the whole track; 0.4 passes unchanged.
    return std::min(fraction, 1.0);
}
