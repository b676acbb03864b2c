/*
 * Paints the two segments of a proportion bar with widths taken from the clear confirmation's
 * summary. They are laid out from opposite ends, so the gap is simply what stays unpainted between
 * them.
 */
#include "UI/Detail/ClearBar.h"

#include "UI/Detail/ClearConfirmSummary.h"
#include "UI/Umbra/ShapePath.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QPainter>

namespace {

// Where the two segments meet; the outer ends take the capsule's rounding.
constexpr qreal kInnerRadius = 2;
constexpr qreal kGoesOpacity = 0.85;

} // namespace

void ClearBar::paint(QPainter *painter)
{
    const QRectF bounds = boundingRect();
    const ClearConfirmSummary::Bar bar = ClearConfirmSummary::bar(m_goes, m_stays, bounds.width());
    painter->setRenderHint(QPainter::Antialiasing);
    // Set before the fills, because a clip affects only what is drawn after it; it cuts the
    // segments' outer corners to the capsule.
    painter->setClipPath(ShapePath::make(bounds, std::nullopt));
    if (bar.goes > 0) {
        const QRectF goes(bounds.left(), bounds.top(), bar.goes, bounds.height());
        painter->fillPath(ShapePath::make(goes, kInnerRadius),
            UmbraPalette::withOpacity(UmbraPalette::destructive(), kGoesOpacity));
    }
    if (bar.stays > 0) {
        const QRectF stays(bounds.right() - bar.stays, bounds.top(), bar.stays, bounds.height());
        painter->fillPath(ShapePath::make(stays, kInnerRadius), UmbraPalette::body());
    }
}
