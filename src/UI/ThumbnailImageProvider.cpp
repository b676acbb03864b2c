#include "UI/ThumbnailImageProvider.h"

#include "UI/ThumbnailCache.h"

ThumbnailImageProvider::ThumbnailImageProvider(std::shared_ptr<ThumbnailCache> cache)
    : QQuickImageProvider(
        QQuickImageProvider::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading)
    , m_cache(std::move(cache))
{
}

QUrl ThumbnailImageProvider::url(const QString &path)
{
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(providerId);
    // Percent-encoded, so that "#", "?" and "%" in a file name stay part of the path.
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

QImage ThumbnailImageProvider::requestImage(const QString &id, QSize *size, const QSize &)
{
    // QML hands over the URL's path without its leading slash, still percent-encoded where a
    // character would otherwise end the path.
    const QString path = QUrl::fromPercentEncoding((u'/' + id).toUtf8());
    const QImage image = m_cache->image(path);
    if (size)
        *size = image.size();
    return image;
}
