#pragma once

#include <QImage>
#include <QQuickAsyncImageProvider>
#include <QString>
#include <QThreadPool>
#include <QUrl>

#include <functional>

class QQmlEngine;

// Serves the pictures of image files to QML, decoded on a background thread pool: the detail
// card's rendition of at most 1200 pixels under "image://renditions/<file path>" and the
// overlay's full picture under "image://fullimages/<file path>". Neither the main thread nor
// QML's image-loading thread decodes. A URL whose query holds PictureCorners gets a picture with
// those corners cut, on the pool too. Images that use them set `cache: false`, so Qt's pixmap
// cache never keeps full pictures.
//
// When an Image's source changes or the Image goes, Qt cancels the request and drops its result:
// a picture decoded for an earlier item never reaches the view. A cancelled request that has not
// started decoding is skipped. A file that is missing or cannot be decoded yields an empty
// picture without an error, so nothing is reported and the view keeps what it showed.
class ImageFileProvider final : public QQuickAsyncImageProvider {
public:
    enum class Rendering {
        rendition, // at most renditionMaxPixelSize on the longer side
        full, // every pixel
    };

    // Decodes the file at path; runs on a thread of the pool.
    using Decoder = std::function<QImage(const QString &path, Rendering rendering)>;

    static inline const QString renditionId = QStringLiteral("renditions");
    static inline const QString fullId = QStringLiteral("fullimages");
    static constexpr int renditionMaxPixelSize = 1200;

    ImageFileProvider(Rendering rendering, Decoder decoder, QThreadPool *pool);

    // Adds both providers to engine, which owns them, decoding on the user-initiated pool.
    static void install(QQmlEngine &engine, const Decoder &decoder = &decodeFile);
    static QUrl renditionURL(const QString &path);
    static QUrl fullURL(const QString &path);
    // The upright picture of the file at path at the rendering's size; a null image when the
    // file cannot be read or decoded.
    static QImage decodeFile(const QString &path, Rendering rendering);

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &) override;

private:
    const Rendering m_rendering;
    const Decoder m_decoder;
    QThreadPool *const m_pool;
};
