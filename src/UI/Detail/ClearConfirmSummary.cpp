/*
 * Works out the texts, buttons and bar widths of the clear confirmation from the total and pinned
 * counts. Whether any unpinned copy exists steers both the wording and the choices, and a default
 * button is offered exactly when one does.
 */
#include "UI/Detail/ClearConfirmSummary.h"

#include "Platform/Support/LocaleFormat.h"

#include <algorithm>

namespace {

constexpr qreal kGap = 3;
constexpr qreal kLeastStaysWidth = 14;

// Includes the pinned copies, so it is not the default and carries no key.
ClearChoice clearAll(int total, UmbraButtonStyle::Kind kind)
{
    return {
        QStringLiteral("Clear all ") + LocaleFormat::count(total), kind, QString(), false, true};
}

ClearChoice clearUnpinned(QString title)
{
    return {std::move(title), UmbraButtonStyle::Destructive, QStringLiteral("⏎"), true, false};
}

} // namespace

ClearConfirmSummary::ClearConfirmSummary(int total, int pinned)
    : m_total(total)
    , m_pinned(pinned)
{
}

QString ClearConfirmSummary::goesText() const
{
    if (!hasGoes())
        return QStringLiteral("Nothing unpinned to clear");
    if (goes() == 1)
        return QStringLiteral("1 copy goes");
    return LocaleFormat::count(goes()) + QStringLiteral(" copies go");
}

QString ClearConfirmSummary::staysText() const
{
    if (m_pinned < 1)
        return QString();
    if (m_pinned == 1)
        return QStringLiteral("1 pinned stays");
    return LocaleFormat::count(m_pinned) + QStringLiteral(" pinned stay");
}

QList<ClearChoice> ClearConfirmSummary::choices() const
{
    // With nothing pinned the one clear button removes everything, yet passes false like every
    // default: Return never removes a pinned copy.
    if (m_pinned < 1) {
        if (!hasGoes())
            return {};
        return {clearUnpinned(QStringLiteral("Clear ") + LocaleFormat::count(m_total))};
    }
    // Everything is pinned here, so the single button removes pinned copies and Return has no
    // choice to run.
    if (!hasGoes())
        return {clearAll(m_total, UmbraButtonStyle::Destructive)};
    return {clearAll(m_total, UmbraButtonStyle::Secondary),
        clearUnpinned(QStringLiteral("Clear ") + LocaleFormat::count(goes())
            + QStringLiteral(", keep pinned"))};
}

ClearConfirmSummary::Bar ClearConfirmSummary::bar(int goes, int stays, qreal width)
{
    const bool showsGoes = goes >= 1;
    const bool showsStays = stays >= 1;
    Bar bar;
    bar.gap = showsGoes && showsStays ? kGap : 0;
    if (showsStays) {
        // The division below runs only when both segments show, and then the sum is at least 2.
        const int parts = goes + stays >= 2 ? goes + stays : 1;
        // With 97 going, 3 staying and a width of 203, the share is 3 * 200 / 100 = 6, raised to
        // 14.
        bar.stays
            = showsGoes ? std::max(kLeastStaysWidth, stays * (width - bar.gap) / parts) : width;
    }
    // The remainder, not a share of its own, so the widths add up to the bar: 203 - 3 - 14 = 186.
    // The floor at 0 matters when both show on a bar narrower than 17.
    if (showsGoes)
        bar.goes = std::max<qreal>(0, width - bar.gap - bar.stays);
    return bar;
}
