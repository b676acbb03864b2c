// Clip processing of images against one plain decode of the same file, as ratios of the best
// times of interleaved repetitions in one run: a 12-megapixel JPEG (converted to PNG, with the
// thumbnail and the hash) and a 4K screenshot PNG (kept as copied, with the thumbnail and the
// hash). Also the stored PNG's size against Qt's own PNG writer at its default settings, and the
// encoders alone on the photo.

#include "BestTimes.h"
#include "Imaging/PngEncoder.h"
#include "Services/ClipProcessor.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <random>

namespace {

QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// A 4000 × 3000 photograph stand-in: smooth gradients with grain, so that JPEG and PNG have
// about as much to do as with a camera picture.
QByteArray twelveMegapixelJpeg()
{
    constexpr int kWidth = 4000;
    constexpr int kHeight = 3000;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::mt19937 random(12);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < kHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const auto channel = [&](int base) { return std::clamp(base + grain(random), 0, 255); };
            line[x] = qRgb(channel(x * 255 / kWidth), channel(y * 255 / kHeight),
                channel(((x + y) / 20) % 256));
        }
    }
    return encoded(image, "jpeg", 90);
}

// A 3840 × 2160 desktop: flat windows, lines of anti-aliased text, a gradient, a translucent
// shape and a band of partial transparency, as a screenshot tool puts it on the clipboard.
QByteArray fourKScreenshotPng()
{
    QImage image(3840, 2160, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(40, 42, 54));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    std::mt19937 random(3);
    for (int window = 0; window < 40; ++window) {
        painter.fillRect(QRect(int(random() % 3600), int(random() % 2000),
                             200 + int(random() % 900), 100 + int(random() % 700)),
            QColor::fromRgb(random() % 256, random() % 256, random() % 256));
    }
    QFont font;
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (int y = 0; y < image.height(); y += 18)
        painter.drawText(20 + y % 300, y,
            QStringLiteral(
                "The quick brown fox jumps over the lazy dog %1 - fn(a, b) { return 0; }")
                .arg(y));
    QLinearGradient gradient(0, 0, 800, 800);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    painter.fillRect(2800, 1200, 800, 800, gradient);
    painter.setBrush(QColor(255, 255, 255, 80));
    painter.drawEllipse(1000, 500, 900, 600);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient fade(0, 0, image.width(), 0);
    fade.setColorAt(0, QColor(0, 0, 0, 0));
    fade.setColorAt(1, QColor(0, 0, 0, 255));
    painter.fillRect(0, 0, image.width(), 200, fade);
    painter.end();
    return encoded(image, "png");
}

const QByteArray &photo()
{
    static const QByteArray jpeg = twelveMegapixelJpeg();
    return jpeg;
}

const QByteArray &screenshot()
{
    static const QByteArray png = fourKScreenshotPng();
    return png;
}

void processImage(benchmark::State &state, const QByteArray &data, bool isPNG)
{
    const RawClip raw {RawClip::Image {data, isPNG}, std::nullopt, std::nullopt};
    for (auto _ : state) {
        std::optional<ProcessedClip> clip = ClipProcessor::process(raw);
        if (!clip || !clip->thumbnailData)
            state.SkipWithError("the image was not processed");
        benchmark::DoNotOptimize(clip);
    }
}

void decode(benchmark::State &state, const QByteArray &data, const char *format)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QImage::fromData(data, format));
}

void BM_ProcessPhotoJpeg(benchmark::State &state)
{
    processImage(state, photo(), false);
}
void BM_DecodePhotoJpeg(benchmark::State &state)
{
    decode(state, photo(), "jpeg");
}
void BM_ProcessScreenshotPng(benchmark::State &state)
{
    processImage(state, screenshot(), true);
}
void BM_DecodeScreenshotPng(benchmark::State &state)
{
    decode(state, screenshot(), "png");
}

// The two encoders alone on the decoded photo: the one the clip processor uses, and Qt's PNG
// writer at its default settings (zlib's default level), which it used before.
void BM_EncodePhotoPng(benchmark::State &state)
{
    const QImage image = QImage::fromData(photo(), "jpeg");
    for (auto _ : state)
        benchmark::DoNotOptimize(PngEncoder::encode(image));
}
void BM_EncodePhotoPngWithQtDefaults(benchmark::State &state)
{
    const QImage image = QImage::fromData(photo(), "jpeg");
    for (auto _ : state)
        benchmark::DoNotOptimize(encoded(image, "png"));
}

void BM_ProcessMillionCharacterText(benchmark::State &state)
{
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog.\n");
    const QString text = sentence.repeated(1'000'000 / sentence.size() + 1).first(1'000'000);
    const RawClip raw {RawClip::Text {text, std::nullopt}, std::nullopt, std::nullopt};
    for (auto _ : state) {
        std::optional<ProcessedClip> clip = ClipProcessor::process(raw);
        benchmark::DoNotOptimize(clip);
    }
}

void printSizeRatio(const char *label, const QByteArray &data)
{
    const QImage image = QImage::fromData(data);
    const qsizetype stored = PngEncoder::encode(image).value_or(QByteArray()).size();
    const qsizetype before = encoded(image, "png").size();
    std::printf("%s: %.2f MB / %.2f MB with Qt's defaults = %.2f (at most 1.50)\n", label,
        double(stored) / 1e6, double(before) / 1e6, double(stored) / double(before));
}

} // namespace

BENCHMARK(BM_ProcessPhotoJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodePhotoJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessScreenshotPng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeScreenshotPng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodePhotoPng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodePhotoPngWithQtDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessMillionCharacterText)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // A GUI application: the screenshot's text needs fonts. It draws into images only, so it runs
    // offscreen unless told otherwise, with or without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    photo();
    screenshot();
    BestTimes times;
    times.run(argc, argv, 5);
    std::printf("\nBest of the repetitions:\n");
    times.printRatio("12 MP JPEG processed / decoded", "BM_ProcessPhotoJpeg/real_time",
        "BM_DecodePhotoJpeg/real_time", 3);
    times.printRatio("4K screenshot PNG processed / decoded", "BM_ProcessScreenshotPng/real_time",
        "BM_DecodeScreenshotPng/real_time", 3);
    times.printRatio("photo PNG encoding, ours / Qt's defaults", "BM_EncodePhotoPng/real_time",
        "BM_EncodePhotoPngWithQtDefaults/real_time", 1);
    printSizeRatio("12 MP photo as PNG", photo());
    printSizeRatio("4K screenshot as PNG", screenshot());
    return EXIT_SUCCESS;
}
