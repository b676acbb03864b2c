/*
 * Computes preview frame sizes as plain arithmetic that keeps no state. cardFrame and overlayFrame
 * reduce the space they are given to a box without negative sides and, when a picture size is
 * known, have fitted scale it into that box. fitted divides by the picture's sides, so the sizes
 * passed in must be above 0, as those from storedSize and firstDrawable are.
 */
#include "UI/ImageFitting.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal cardWidthInset = 48;
constexpr qreal cardHeightInset = 38;

bool isDrawable(QSizeF size)
{
    return size.width() > 0 && size.height() > 0;
}

// size scaled down to fit box, never enlarged, each side rounded halves away from zero.
QSizeF fitted(QSizeF size, QSizeF box)
{
    // The limit of 1 prevents enlarging. A 1000 × 500 picture in a 300 × 300 box gets min(0.3,
    // 0.6, 1) = 0.3 and becomes 300 × 150.
    const qreal scale
        = std::min({box.width() / size.width(), box.height() / size.height(), qreal(1)});
    return {std::round(size.width() * scale), std::round(size.height() * scale)};
}

QSizeF clampedAtZero(QSizeF size)
{
    return {std::max(size.width(), qreal(0)), std::max(size.height(), qreal(0))};
}

} // namespace

namespace ImageFitting {

std::optional<QSizeF> storedSize(
    std::optional<qint64> pixelWidth, std::optional<qint64> pixelHeight)
{
    if (!pixelWidth || !pixelHeight || *pixelWidth < 1 || *pixelHeight < 1)
        return std::nullopt;
    return QSizeF(qreal(*pixelWidth), qreal(*pixelHeight));
}

QSizeF cardFrame(QSizeF offered, std::optional<QSizeF> stored)
{
    const QSizeF box = clampedAtZero(
        QSizeF(offered.width() - cardWidthInset, offered.height() - cardHeightInset));
    if (!stored) {
        const qreal side = std::min(box.width(), box.height());
        return {side, side};
    }
    return fitted(*stored, box);
}

QSizeF overlayFrame(QSizeF box, std::optional<QSizeF> natural)
{
    if (!natural || !isDrawable(box))
        return clampedAtZero(box);
    return fitted(*natural, box);
}

std::optional<QSizeF> firstDrawable(std::initializer_list<QSizeF> sizes)
{
    const auto found = std::find_if(sizes.begin(), sizes.end(), &isDrawable);
    return found == sizes.end() ? std::nullopt : std::optional(*found);
}

} // namespace ImageFitting
