/*
 * Carries a request for rounded corners inside an image URL and carries it out on the loaded
 * picture. addedTo() writes the request as a query, fromId() reads it back from the provider's id,
 * and appliedTo() erases the corners from the pixels. Writer and reader share the key constants
 * and the size format, so they must change together.
 */
#include "UI/PictureCorners.h"

#include "UI/ImageFitting.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrlQuery>

#include <algorithm>

namespace {

const QString sizeKey = QStringLiteral("size");
const QString radiusKey = QStringLiteral("radius");
const QString fitKey = QStringLiteral("fit");
const QString fittedValue = QStringLiteral("fitted");

QString sizeText(QSizeF size)
{
    return QString::number(size.width()) + u'x' + QString::number(size.height());
}

std::optional<QSizeF> sizeFromText(const QString &text)
{
    const QStringList sides = text.split(u'x');
    if (sides.size() != 2)
        return std::nullopt;
    bool widthRead = false;
    bool heightRead = false;
    const QSizeF size(sides[0].toDouble(&widthRead), sides[1].toDouble(&heightRead));
    if (!widthRead || !heightRead)
        return std::nullopt;
    return size;
}

// The four corners outside an ellipse quadrant of radii rx and ry in a rectangle of size.
QPainterPath cornersOutside(QSizeF size, qreal rx, qreal ry)
{
    const qreal w = size.width();
    const qreal h = size.height();
    struct Corner {
        QPointF point;
        QPointF ellipseOrigin;
        qreal startAngle;
    };
    // Angles run counter-clockwise from three o'clock, as Qt counts them, and each arc spans a
    // quarter turn.
    const Corner corners[] = {
        {{0, 0}, {0, 0}, 90},
        {{w, 0}, {w - 2 * rx, 0}, 0},
        {{0, h}, {0, h - 2 * ry}, 180},
        {{w, h}, {w - 2 * rx, h - 2 * ry}, 270},
    };
    QPainterPath path;
    for (const Corner &corner : corners) {
        path.moveTo(corner.point);
        // arcTo() first draws a line from the corner to the arc's start. At the top left the
        // outline runs from (0, 0) to (rx, 0), along the arc to (0, ry) and back, enclosing just
        // the sliver outside the curve.
        path.arcTo(QRectF(corner.ellipseOrigin, QSizeF(2 * rx, 2 * ry)), corner.startAngle, 90);
        path.closeSubpath();
    }
    return path;
}

} // namespace

QUrl PictureCorners::addedTo(const QUrl &url) const
{
    if (url.isEmpty() || size.isEmpty())
        return {};
    QUrlQuery query;
    query.addQueryItem(sizeKey, sizeText(size));
    query.addQueryItem(radiusKey, QString::number(radius));
    // Only a fitted request is spelled out; fromId() reads a missing or different value as
    // stretched.
    if (fit == Fit::fitted)
        query.addQueryItem(fitKey, fittedValue);
    QUrl rounded = url;
    // Replaces whatever query the url already had.
    rounded.setQuery(query);
    return rounded;
}

std::optional<PictureCorners> PictureCorners::fromId(const QString &id)
{
    // A "?" in a file name reaches the provider percent-encoded; a bare one starts the query.
    const qsizetype start = id.indexOf(u'?');
    if (start < 0)
        return std::nullopt;
    const QUrlQuery query(id.sliced(start + 1));
    const std::optional<QSizeF> size = sizeFromText(query.queryItemValue(sizeKey));
    bool radiusRead = false;
    const qreal radius = query.queryItemValue(radiusKey).toDouble(&radiusRead);
    if (!size || !radiusRead)
        return std::nullopt;
    const Fit fit = query.queryItemValue(fitKey) == fittedValue ? Fit::fitted : Fit::stretched;
    return PictureCorners {*size, radius, fit};
}

QImage PictureCorners::appliedFor(const QString &id, QImage picture)
{
    const std::optional<PictureCorners> corners = fromId(id);
    return corners ? corners->appliedTo(std::move(picture)) : picture;
}

qreal PictureCorners::fittingRadius(qreal radius, QSizeF frame)
{
    // A radius of 12 on a 200 by 20 frame becomes 5, a quarter of 20.
    return std::min(radius, std::min(frame.width(), frame.height()) / 4);
}

QImage PictureCorners::appliedTo(QImage picture) const
{
    const QSizeF pixels = picture.size();
    const QSizeF frame = fit == Fit::fitted ? ImageFitting::overlayFrame(size, pixels) : size;
    // An empty frame must stop here, since its sides are divisors below.
    if (picture.isNull() || radius <= 0 || frame.isEmpty())
        return picture;
    const qreal onFrame = fit == Fit::fitted ? fittingRadius(radius, frame) : radius;
    // Scales the radius to pixels along each axis: 10 on a 100 by 50 frame over 400 by 100 pixels
    // gives rx 40 and ry 20. The cap at half a side keeps neighbouring corners from overlapping.
    const qreal rx = std::min(onFrame * pixels.width() / frame.width(), pixels.width() / 2);
    const qreal ry = std::min(onFrame * pixels.height() / frame.height(), pixels.height() / 2);
    // The corners need an alpha channel, which the incoming format may lack.
    QImage rounded = std::move(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the corners are touched: a full picture's other pixels are not painted over.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    // This mode uses only the brush's alpha, so opaque black leaves no colour behind; half-covered
    // edge pixels turn half transparent.
    painter.fillPath(cornersOutside(pixels, rx, ry), Qt::black);
    return rounded;
}
