/*
 * Maps a step of the type scale to a font through one metrics table. font() asks Brand whether
 * Inter is present and hands over to fontFor(), which gives the two monospaced steps the system's
 * fixed font and the others Brand::interRule(). Tracking stays out of those fonts: textStyle()
 * adds it afterwards as letter spacing.
 */
#include "UI/Umbra/TextStyle.h"

#include "UI/Umbra/Brand.h"

#include <QFontDatabase>

namespace {

struct StepMetrics {
    qreal size;
    QFont::Weight weight;
    // A fraction of the font size, negative to tighten.
    qreal trackingPerPixel;
};

StepMetrics metricsOf(TextStyle::Step step)
{
    switch (step) {
    case TextStyle::Display:
        return {30, QFont::DemiBold, -0.052};
    case TextStyle::Title:
        return {28, QFont::DemiBold, -0.052};
    case TextStyle::Headline:
        return {19, QFont::DemiBold, -0.03};
    case TextStyle::Subheadline:
        return {18, QFont::DemiBold, -0.03};
    case TextStyle::BodyStrong:
        return {15, QFont::DemiBold, 0};
    case TextStyle::LabelStrong:
        return {14, QFont::Medium, 0};
    case TextStyle::Small:
        return {13, QFont::Normal, 0};
    case TextStyle::Label:
        return {14, QFont::Normal, 0};
    case TextStyle::Body:
        return {15, QFont::Normal, 0};
    case TextStyle::SmallStrong:
        return {13, QFont::Medium, 0};
    case TextStyle::Numeric:
        return {12, QFont::Normal, 0};
    case TextStyle::Micro:
        return {11, QFont::Normal, 0};
    case TextStyle::MonoSmall:
        return {12, QFont::Normal, 0};
    case TextStyle::Mono:
        return {13, QFont::Normal, 0};
    }
    // Reached only by a value outside the enum, which gets the metrics of Small.
    return {13, QFont::Normal, 0};
}

} // namespace

QFont TextStyle::font(Step step) const
{
    return fontFor(Brand::hasInter(), step);
}

QFont TextStyle::textStyle(Step step) const
{
    return withTracking(font(step), step);
}

QFont TextStyle::fontFor(bool hasInter, Step step)
{
    const StepMetrics metrics = metricsOf(step);
    if (step == MonoSmall || step == Mono) {
        // The system's monospaced font whether or not Inter is installed, at its own weight.
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPixelSize(int(metrics.size));
        return mono;
    }
    // Numeric relies on the typeface's default figures: Qt 6.4 cannot ask for tabular ones.
    return Brand::interRule(hasInter, metrics.size, metrics.weight);
}

qreal TextStyle::trackingOf(Step step)
{
    const StepMetrics metrics = metricsOf(step);
    // Display gives -0.052 × 30 = -1.56 pixels and Headline -0.03 × 19 = -0.57.
    return metrics.trackingPerPixel * metrics.size;
}

QFont TextStyle::withTracking(QFont font, Step step)
{
    // AbsoluteSpacing takes pixels, the unit trackingOf() returns; percentage spacing would read
    // the same number as a share of the glyph's width.
    font.setLetterSpacing(QFont::AbsoluteSpacing, trackingOf(step));
    return font;
}
