#pragma once

#include <QImage>
#include <QSizeF>
#include <QUrl>

#include <optional>

// The rounded corners of a preview picture, cut into the picture before QML draws it. The
// software scene graph has no shader effects to clip an Image to a rounded shape, so the image
// providers hand out pictures whose corners are already transparent. The radius is in points of
// the frame the picture is stretched over; in the picture's own pixels it becomes a horizontal
// and a vertical radius, so the corners read round whatever the stretch.
struct PictureCorners {
    // How the picture meets size.
    enum class Fit {
        stretched, // stretched over a frame of exactly size
        fitted, // fitted into a box of size, never enlarged (ImageFitting::overlayFrame)
    };

    QSizeF size;
    qreal radius = 0;
    Fit fit = Fit::stretched;

    // url with the corners added as its query; empty for an empty url or an empty size, which
    // would draw nothing.
    QUrl addedTo(const QUrl &url) const;
    // The corners asked for by the id QML hands an image provider; none when it asks for none.
    static std::optional<PictureCorners> fromId(const QString &id);
    // picture with the corners id asks for; unchanged when it asks for none.
    static QImage appliedFor(const QString &id, QImage picture);
    // picture with its corners made transparent, antialiased; unchanged without a radius. A
    // fitted picture's radius is its frame's fittingRadius.
    QImage appliedTo(QImage picture) const;
    // radius, but never more than a quarter of frame's shorter side: a wide strip keeps square
    // enough ends to show its picture instead of turning into a capsule.
    static qreal fittingRadius(qreal radius, QSizeF frame);
};
