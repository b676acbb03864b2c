#include "Imaging/RasterImageSource.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace {

// A QImageReader over a private buffer that shares the bytes without copying them.
struct BufferedReader {
    explicit BufferedReader(const QByteArray &data)
    {
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    }

    QBuffer buffer;
    QImageReader reader;
};

// Qt decodes a GIF onto its whole logical screen, while QImageReader::size() may report only the
// first frame (it disbelieves large screens that the decoder still allocates). The screen size
// is in the file's first bytes; a screen of zero means the frame's own size.
QSize gifScreenSize(const QByteArray &data)
{
    constexpr qsizetype kScreenOffset = 6;
    if (data.size() < kScreenOffset + 4)
        return QSize();
    const auto *screen = reinterpret_cast<const uchar *>(data.constData()) + kScreenOffset;
    return QSize(qFromLittleEndian<quint16>(screen), qFromLittleEndian<quint16>(screen + 2));
}

QSize storedSize(QImageReader &reader, const QByteArray &data)
{
    if (reader.format() == "gif") {
        const QSize screen = gifScreenSize(data);
        if (!screen.isEmpty())
            return screen;
    }
    return reader.size();
}

} // namespace

std::unique_ptr<RasterImageSource> RasterImageSource::open(const QByteArray &data)
{
    BufferedReader header(data);
    if (!header.reader.canRead())
        return nullptr;
    const QSize size = storedSize(header.reader, data);
    // A file whose header cannot be read holds no image, whatever its signature says.
    if (size.isEmpty())
        return nullptr;
    return std::unique_ptr<RasterImageSource>(
        new RasterImageSource(data, size, header.reader.transformation()));
}

RasterImageSource::RasterImageSource(
    QByteArray data, QSize storedSize, QImageIOHandler::Transformations transformation)
    : m_data(std::move(data))
    , m_storedSize(storedSize)
    , m_transformation(transformation)
{
}

QSize RasterImageSource::pixelSize() const
{
    return turnsQuarter() ? m_storedSize.transposed() : m_storedSize;
}

bool RasterImageSource::mayReorient() const
{
    return m_transformation != QImageIOHandler::TransformationNone;
}

QImage RasterImageSource::image()
{
    return read(QSize(), Quality::full);
}

QImage RasterImageSource::thumbnail(int maxPixelSize)
{
    // The fast reader shrinks a JPEG while decoding it, by up to eight, but ends with a
    // nearest-pixel scale; asking it for twice the size and smoothing the last halving here keeps
    // jagged edges out of the thumbnail. The scaled size applies to the pixels as stored, before
    // the orientation turns them.
    const QImage decoded = read(fittedSize(m_storedSize, 2 * maxPixelSize), Quality::fast);
    return decoded.scaled(
        fittedSize(decoded.size(), maxPixelSize), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage RasterImageSource::read(QSize scaledSize, Quality quality) const
{
    // Below 50 Qt's JPEG reader decodes at reduced size instead of scaling a full decode.
    constexpr int kFastQuality = 25;
    BufferedReader decoder(m_data);
    decoder.reader.setAutoTransform(true);
    if (quality == Quality::fast)
        decoder.reader.setQuality(kFastQuality);
    if (scaledSize.isValid() && scaledSize != m_storedSize)
        decoder.reader.setScaledSize(scaledSize);
    return decoder.reader.read();
}

bool RasterImageSource::turnsQuarter() const
{
    return m_transformation.testFlag(QImageIOHandler::TransformationRotate90);
}
