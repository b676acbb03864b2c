#include "Services/ClipProcessor.h"

#include "Imaging/ImageSource.h"
#include "Imaging/PngEncoder.h"
#include "Platform/Logging.h"

namespace {

constexpr int kThumbnailPixelSize = 300; // on the longer side

} // namespace

void ClipProcessor::logOversizedImage(qsizetype bytes)
{
    qCInfo(lcCapture, "Skipped a %ld byte image; the limit is %ld.", long(bytes), long(imageLimit));
}

std::optional<ProcessedClip> ClipProcessor::processImage(
    const QByteArray &data, bool isPNG, const RawClip &raw)
{
    if (data.size() > imageLimit) {
        logOversizedImage(data.size());
        return std::nullopt;
    }
    const std::unique_ptr<ImageSource> source = ImageSource::fromData(data);
    if (!source) {
        qCInfo(lcCapture, "Skipped an image of %ld bytes that could not be decoded.",
            long(data.size()));
        return std::nullopt;
    }
    // A PNG is kept byte for byte unless it records an orientation: the stored image is upright,
    // so that it pastes the way it was seen and its pixel size describes it.
    const std::optional<QByteArray> png
        = isPNG && !source->mayReorient() ? data : pngData(source->image());
    if (!png)
        return std::nullopt;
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

std::optional<QByteArray> ClipProcessor::pngData(const QImage &image)
{
    return PngEncoder::encode(image);
}

std::optional<QByteArray> ClipProcessor::thumbnail(ImageSource &source)
{
    return pngData(source.thumbnail(kThumbnailPixelSize));
}
