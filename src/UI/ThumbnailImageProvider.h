#pragma once

#include <QQuickImageProvider>
#include <QUrl>

#include <memory>

class ThumbnailCache;

// Serves the thumbnail cache to QML as "image://thumbnails/<file path>" URLs, with the corners of
// PictureCorners cut when the URL's query holds them. Requests always run on QML's image-loading
// thread, never on the main thread.
class ThumbnailImageProvider final : public QQuickImageProvider {
public:
    static inline const QString providerId = QStringLiteral("thumbnails");

    explicit ThumbnailImageProvider(std::shared_ptr<ThumbnailCache> cache);

    // The URL under which QML finds the picture of the file at path.
    static QUrl url(const QString &path);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    std::shared_ptr<ThumbnailCache> m_cache;
};
