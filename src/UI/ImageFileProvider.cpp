#include "UI/ImageFileProvider.h"

#include "Imaging/ImageSource.h"
#include "Platform/Support/Async.h"
#include "UI/ImageProviderURL.h"
#include "UI/PictureCorners.h"

#include <QFile>
#include <QFutureWatcher>
#include <QQmlEngine>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <memory>

namespace {

// One request: the decode runs on the pool, and its picture comes back to the thread the
// response lives on (QML's image-loading thread) through a watcher the response owns, so a
// response Qt has deleted is never reached. Qt frees a response once it reports finished, also
// after a cancel, so finished is reported exactly once.
class ImageFileResponse final : public QQuickImageResponse {
public:
    ImageFileResponse(const QString &id, ImageFileProvider::Rendering rendering,
        const ImageFileProvider::Decoder &decoder, QThreadPool *pool)
    {
        auto *watcher = new QFutureWatcher<QImage>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
            m_image = watcher->result();
            finish();
        });
        watcher->setFuture(
            QtConcurrent::run(pool, [id, rendering, decoder, cancelled = m_cancelled]() -> QImage {
                if (cancelled->load())
                    return {};
                return PictureCorners::appliedFor(
                    id, decoder(ImageProviderURL::path(id), rendering));
            }));
    }

    QQuickTextureFactory *textureFactory() const override
    {
        // No factory for a null picture: the image then shows nothing, without an error.
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

    void cancel() override
    {
        m_cancelled->store(true);
        m_image = QImage();
        finish();
    }

private:
    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        Q_EMIT finished();
    }

    const std::shared_ptr<std::atomic_bool> m_cancelled = std::make_shared<std::atomic_bool>(false);
    QImage m_image;
    bool m_finished = false;
};

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

ImageFileProvider::ImageFileProvider(Rendering rendering, Decoder decoder, QThreadPool *pool)
    : m_rendering(rendering)
    , m_decoder(std::move(decoder))
    , m_pool(pool)
{
}

void ImageFileProvider::install(QQmlEngine &engine, const Decoder &decoder)
{
    QThreadPool *pool = Async::threadPool(Async::Priority::userInitiated);
    engine.addImageProvider(
        renditionId, new ImageFileProvider(Rendering::rendition, decoder, pool));
    engine.addImageProvider(fullId, new ImageFileProvider(Rendering::full, decoder, pool));
}

QUrl ImageFileProvider::renditionURL(const QString &path)
{
    return ImageProviderURL::make(renditionId, path);
}

QUrl ImageFileProvider::fullURL(const QString &path)
{
    return ImageProviderURL::make(fullId, path);
}

QImage ImageFileProvider::decodeFile(const QString &path, Rendering rendering)
{
    const std::unique_ptr<ImageSource> source = ImageSource::fromData(fileContents(path));
    if (!source)
        return {};
    return rendering == Rendering::rendition ? source->thumbnail(renditionMaxPixelSize)
                                             : source->image();
}

QQuickImageResponse *ImageFileProvider::requestImageResponse(const QString &id, const QSize &)
{
    return new ImageFileResponse(id, m_rendering, m_decoder, m_pool);
}
