/*
 * Takes the file path back out of the id QML asks for, fetches the picture from the shared cache
 * and passes it through the corner cutting.
 */
#include "UI/ThumbnailImageProvider.h"

#include "UI/ImageProviderURL.h"
#include "UI/PictureCorners.h"
#include "UI/ThumbnailCache.h"

ThumbnailImageProvider::ThumbnailImageProvider(std::shared_ptr<ThumbnailCache> cache)
    : QQuickImageProvider(
        QQuickImageProvider::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading)
    , m_cache(std::move(cache))
{
}

QUrl ThumbnailImageProvider::url(const QString &path)
{
    return ImageProviderURL::make(providerId, path);
}

QImage ThumbnailImageProvider::requestImage(const QString &id, QSize *size, const QSize &)
{
    const QImage image = PictureCorners::appliedFor(id, m_cache->image(ImageProviderURL::path(id)));
    // The size reported is that of the returned picture; the requested size is ignored.
    if (size)
        *size = image.size();
    return image;
}
