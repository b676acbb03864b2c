#include "Services/ClipProcessor.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <random>

namespace {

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
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return jpeg;
}

const QByteArray &photo()
{
    static const QByteArray jpeg = twelveMegapixelJpeg();
    return jpeg;
}

void processTwelveMegapixelJpeg(benchmark::State &state)
{
    const RawClip raw {RawClip::Image {photo(), false}, std::nullopt, std::nullopt};
    for (auto _ : state) {
        std::optional<ProcessedClip> clip = ClipProcessor::process(raw);
        if (!clip || !clip->thumbnailData)
            state.SkipWithError("the photo was not converted");
        benchmark::DoNotOptimize(clip);
    }
    state.counters["jpegBytes"] = double(photo().size());
}

// The floor: one full decode and one PNG encode, with no thumbnail, hash or header reading.
void decodeAndEncodePngOnly(benchmark::State &state)
{
    for (auto _ : state) {
        const QImage image = QImage::fromData(photo(), "jpeg");
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(image);
        benchmark::DoNotOptimize(png);
    }
}

void processMillionCharacterText(benchmark::State &state)
{
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog.\n");
    const QString text = sentence.repeated(1'000'000 / sentence.size() + 1).first(1'000'000);
    const RawClip raw {RawClip::Text {text, std::nullopt}, std::nullopt, std::nullopt};
    for (auto _ : state) {
        std::optional<ProcessedClip> clip = ClipProcessor::process(raw);
        benchmark::DoNotOptimize(clip);
    }
}

} // namespace

BENCHMARK(processTwelveMegapixelJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeAndEncodePngOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(processMillionCharacterText)->Unit(benchmark::kMillisecond);
