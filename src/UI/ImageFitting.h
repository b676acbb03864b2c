#pragma once

#include <QSizeF>

#include <optional>

// The frames image previews draw a picture in. Pictures are scaled down to fit and never
// enlarged; sides are rounded to whole points, halves away from zero.
namespace ImageFitting {

// The stored pixel size of an image item, when both sides were recorded and are at least 1.
std::optional<QSizeF> storedSize(
    std::optional<qint64> pixelWidth, std::optional<qint64> pixelHeight);

// The picture frame of the detail card in the space offered: the offer less 48 points of width
// and 38 of height is the box; without a stored size the frame is the box's largest square.
QSizeF cardFrame(QSizeF offered, std::optional<QSizeF> stored);

// The picture frame of the full-size overlay in box, for the picture's natural size; without a
// natural size, or with an empty box, the box itself (negative sides taken as 0).
QSizeF overlayFrame(QSizeF box, std::optional<QSizeF> natural);

// The first of the sizes with both sides above 0.
std::optional<QSizeF> firstDrawable(std::initializer_list<QSizeF> sizes);

} // namespace ImageFitting
