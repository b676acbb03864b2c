/*
 * Chooses the decoder by content, PDF first, then HEIF, with raster as the fallback, and checks
 * the stated size before a caller can ask for pixels.
 */
#include "Imaging/ImageSource.h"

#include "Imaging/HeifImageSource.h"
#include "Imaging/PdfImageSource.h"
#include "Imaging/RasterImageSource.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {

// Decoded images are held as 32-bit pixels whatever the file stores.
constexpr qint64 kBytesPerPixel = 4;

} // namespace

std::unique_ptr<ImageSource> ImageSource::fromData(const QByteArray &data)
{
    std::unique_ptr<ImageSource> source = open(data);
    if (!source || source->pixelSize().isEmpty() || exceedsAllocationLimit(source->pixelSize()))
        return nullptr;
    return source;
}

std::unique_ptr<ImageSource> ImageSource::open(const QByteArray &data)
{
    if (PdfImageSource::recognises(data))
        return PdfImageSource::open(data);
    if (HeifImageSource::recognises(data))
        return HeifImageSource::open(data);
    return RasterImageSource::open(data);
}

bool ImageSource::exceedsAllocationLimit(QSize size)
{
    const qint64 limitInMegabytes = QImageReader::allocationLimit();
    if (limitInMegabytes <= 0)
        return false;
    // Widened before multiplying: 30000 by 30000 pixels need 3,600,000,000 bytes, too many for a
    // 32-bit int. With a limit of 256, 8192 by 8192 comes to exactly 268,435,456 bytes and still
    // passes.
    const qint64 bytes = qint64(size.width()) * qint64(size.height()) * kBytesPerPixel;
    return bytes > limitInMegabytes * 1024 * 1024;
}

QSize ImageSource::fittedSize(QSize size, int maxPixelSize)
{
    const int longer = std::max(size.width(), size.height());
    if (longer <= maxPixelSize)
        return size;
    const auto shrink = [&](int side) {
        // At least 1, so a thin image keeps both sides: 5000 by 3 fitted to 100 gives 100 by 1, as
        // 0.06 would round to 0.
        return std::max(1, int(std::lround(double(side) * maxPixelSize / longer)));
    };
    return QSize(shrink(size.width()), shrink(size.height()));
}
