/*
 * Works out what the image previews and the overlay draw: picture URLs, corner rounding, frame
 * sizes and caption texts. Stored file names pass through imageFile() first, so an item without a
 * usable one yields an empty URL. Layout and rounding both ask ImageFitting for the overlay's
 * frame, which keeps the corners matched to the picture. Nothing here changes the model's state.
 */
#include "UI/HistoryViewModel.h"

#include "Services/HistoryStore.h"
#include "UI/CopyTime.h"
#include "UI/ImageFileProvider.h"
#include "UI/ImageFitting.h"
#include "UI/PictureCorners.h"
#include "UI/ThumbnailImageProvider.h"

std::optional<QString> HistoryViewModel::imageFile(const std::optional<QString> &name) const
{
    // The store gives no path for a name with a separator or "..", so a tampered database cannot
    // point a preview at a file outside the images folder.
    return name ? m_store.imageFilePath(*name) : std::nullopt;
}

QUrl HistoryViewModel::previewThumbnailURL(const ClipItem &item) const
{
    // Only the thumbnail's name is tried: an item with just an image file gets an empty URL.
    const std::optional<QString> path = imageFile(item.thumbPath);
    return path ? ThumbnailImageProvider::url(*path) : QUrl();
}

QUrl HistoryViewModel::renditionURL(const ClipItem &item) const
{
    const std::optional<QString> path = imageFile(item.imagePath);
    return path ? ImageFileProvider::renditionURL(*path) : QUrl();
}

QUrl HistoryViewModel::fullImageURL(const ClipItem &item) const
{
    const std::optional<QString> path = imageFile(item.imagePath);
    return path ? ImageFileProvider::fullURL(*path) : QUrl();
}

QUrl HistoryViewModel::roundedURL(const QUrl &picture, QSizeF frame, qreal radius)
{
    return PictureCorners {frame, radius, PictureCorners::Fit::stretched}.addedTo(picture);
}

QUrl HistoryViewModel::overlayRoundedURL(
    const QUrl &picture, const ClipItem &item, QSizeF box, qreal radius)
{
    // Read as in overlayPictureSize(), so both settle on the same frame for the same item and box.
    const std::optional<QSizeF> stored
        = ImageFitting::storedSize(item.pixelWidth, item.pixelHeight);
    if (stored) {
        const QSizeF frame = ImageFitting::overlayFrame(box, stored);
        return roundedURL(picture, frame, PictureCorners::fittingRadius(radius, frame));
    }
    // Without a stored size the frame depends on the loaded picture, so the whole box and the
    // unreduced radius are passed on.
    return PictureCorners {box, radius, PictureCorners::Fit::fitted}.addedTo(picture);
}

qreal HistoryViewModel::overlayCornerRadius(qreal radius, QSizeF frame)
{
    return PictureCorners::fittingRadius(radius, frame);
}

QString HistoryViewModel::previewDimensions(const ClipItem &item)
{
    // Unlike the fitting, any recorded value is shown as it is, 0 included.
    if (!item.pixelWidth || !item.pixelHeight)
        return QStringLiteral("Image");
    return QStringLiteral("%1 × %2").arg(*item.pixelWidth).arg(*item.pixelHeight);
}

QString HistoryViewModel::previewMeta(const ClipItem &item) const
{
    const QString age = CopyTime::ago(item.lastUsedAt, m_timing.now());
    // A missing name and an empty one count alike, so the separator never appears without a name
    // before it.
    const QString name = item.sourceAppName.value_or(QString());
    return name.isEmpty() ? age : name + QStringLiteral(" · ") + age;
}

QSizeF HistoryViewModel::cardPictureSize(const ClipItem &item, QSizeF offered)
{
    return ImageFitting::cardFrame(
        offered, ImageFitting::storedSize(item.pixelWidth, item.pixelHeight));
}

QSizeF HistoryViewModel::overlayPictureSize(
    const ClipItem &item, QSizeF box, QSizeF fullSize, QSizeF thumbnailSize)
{
    // A stored size wins over the loaded pictures, so the frame does not jump when the full
    // picture replaces the thumbnail.
    std::optional<QSizeF> natural = ImageFitting::storedSize(item.pixelWidth, item.pixelHeight);
    if (!natural)
        natural = ImageFitting::firstDrawable({fullSize, thumbnailSize});
    return ImageFitting::overlayFrame(box, natural);
}

FileStatusLine HistoryViewModel::fileStatusLine(
    const QString &folder, FileCheck::State state, bool claimsPresence)
{
    return FileStatusLine::make(folder, state, claimsPresence);
}
