#include "Services/ClipProcessor.h"

#include "Imaging/ImageSource.h"
#include "Imaging/PngEncoder.h"
#include "Platform/Support/Logging.h"

namespace {

constexpr int kThumbnailPixelSize = 300; // on the longer side

} // namespace

void ClipProcessor::logOversizedImage(qsizetype bytes)
{
    qCInfo(lcCapture, "Skipped a %ld byte image; the limit is %ld.", long(bytes), long(imageLimit));
}

std::optional<ProcessedClip> ClipProcessor::processImage(
    const RawClip::Image &image, const RawClip &raw)
{
    const QByteArray &data = image.data;
    if (data.size() > imageLimit) {
        logOversizedImage(data.size());
        return std::nullopt;
    }
    const std::unique_ptr<ImageSource> source = ImageSource::fromData(data);
    if (!source)
        return processFallback(image, raw);
    // A PNG is kept byte for byte unless it records an orientation: the stored image is upright,
    // so that it pastes the way it was seen and its pixel size describes it.
    const std::optional<QByteArray> png
        = image.isPNG && !source->mayReorient() ? data : pngData(source->image());
    if (!png) {
        // Without anything beside it, an image that fails only in its full decoding is dropped
        // without a word, as it always was.
        return image.fallback ? processFallback(image, raw) : std::nullopt;
    }
    ProcessedClip clip = emptyClip(ClipKind::image, raw);
    clip.pixelWidth = source->pixelSize().width();
    clip.pixelHeight = source->pixelSize().height();
    clip.pngData = png;
    clip.thumbnailData = thumbnail(*source);
    // Hashed as copied, not as converted: the same JPEG copied twice is one history item.
    clip.contentHash = hash(u"image", data);
    clip.byteSize = png->size();
    return clip;
}

std::optional<ProcessedClip> ClipProcessor::processFallback(
    const RawClip::Image &image, const RawClip &raw)
{
    std::optional<ProcessedClip> clip;
    if (image.fallback) {
        const auto payload = [](const auto &next) { return RawClip::Payload(next); };
        clip = process(
            RawClip {std::visit(payload, *image.fallback), raw.sourceBundleID, raw.sourceAppName});
    }
    if (!clip) {
        qCInfo(lcCapture, "Skipped an image of %ld bytes that could not be decoded.",
            long(image.data.size()));
        return std::nullopt;
    }
    qCInfo(lcCapture,
        "Skipped an image of %ld bytes that could not be decoded; recorded the %s copied with it.",
        long(image.data.size()), clip->kind == ClipKind::html ? "HTML" : "text");
    return clip;
}

std::optional<QByteArray> ClipProcessor::pngData(const QImage &image)
{
    return PngEncoder::encode(image);
}

std::optional<QByteArray> ClipProcessor::thumbnail(ImageSource &source)
{
    return pngData(source.thumbnail(kThumbnailPixelSize));
}
