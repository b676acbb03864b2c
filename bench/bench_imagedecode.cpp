// The pictures of the image previews, decoded as their providers decode them from a stored file:
// the detail card's rendition of at most 1200 pixels and the overlay's full picture, of a
// 12-megapixel (4000 × 3000) photo as PNG and as JPEG. PNG cannot be decoded at reduced size, so
// its rendition costs a whole decode and a scaling; JPEG shrinks while decoding.

#include "UI/ImageFileProvider.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A photo-like picture: smooth gradients with noise, which compresses as photos do.
QImage photo()
{
    QImage picture(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 4000, 3000);
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(0.6, QColor(230, 170, 110));
    sky.setColorAt(1, QColor(70, 50, 40));
    painter.fillRect(picture.rect(), sky);
    painter.end();
    QRandomGenerator random(12);
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int noise = int(random.bounded(17)) - 8;
            const QRgb pixel = line[x];
            line[x] = qRgb(std::clamp(qRed(pixel) + noise, 0, 255),
                std::clamp(qGreen(pixel) + noise, 0, 255),
                std::clamp(qBlue(pixel) + noise, 0, 255));
        }
    }
    return picture;
}

const QString &file(const char *format)
{
    static QTemporaryDir dir;
    static const QImage picture = photo();
    static std::map<std::string, QString> files;
    QString &path = files[format];
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("photo.") + QString::fromLatin1(format).toLower());
        if (!picture.save(path, format, 90))
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

void decode(benchmark::State &state, const char *format, ImageFileProvider::Rendering rendering)
{
    const QString &path = file(format);
    for (auto _ : state) {
        const QImage image = ImageFileProvider::decodeFile(path, rendering);
        if (image.isNull())
            state.SkipWithError("the picture did not decode");
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PngRendition(benchmark::State &state)
{
    decode(state, "PNG", ImageFileProvider::Rendering::rendition);
}
void BM_PngFull(benchmark::State &state)
{
    decode(state, "PNG", ImageFileProvider::Rendering::full);
}
void BM_JpegRendition(benchmark::State &state)
{
    decode(state, "JPEG", ImageFileProvider::Rendering::rendition);
}
void BM_JpegFull(benchmark::State &state)
{
    decode(state, "JPEG", ImageFileProvider::Rendering::full);
}

BENCHMARK(BM_PngRendition)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_PngFull)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_JpegRendition)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_JpegFull)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
