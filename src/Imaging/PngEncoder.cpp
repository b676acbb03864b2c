#include "Imaging/PngEncoder.h"

#include <QColorSpace>
#include <QImage>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Measured on a 12-megapixel photo and a 4K screenshot: zlib's level 1 with the Up filter writes
// about as small a file as zlib's default level with adaptive filters, several times faster.
constexpr int kCompressionLevel = 1;
constexpr uchar kUpFilter = 2;
// The zlib header of a deflate stream with a 32 KiB window at the fastest level.
constexpr char kZlibHeader[] = {'\x78', '\x01'};
constexpr char kSignature[] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
// Strips are compressed on separate threads; fewer rows than this are not worth a thread.
constexpr int kMinimumRowsPerStrip = 64;

enum ColorType : uchar { grey = 0, truecolor = 2, truecolorWithAlpha = 6 };

// How the image's pixels are laid out for the file: the QImage format whose rows hold the PNG's
// samples in order (16-bit samples in host order, swapped when written).
struct Layout {
    QImage::Format format;
    ColorType colorType;
    uchar bitDepth;
    int bytesPerPixel;
};

bool hasDeepSamples(QImage::Format format)
{
    switch (format) {
    case QImage::Format_BGR30:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_RGB30:
    case QImage::Format_A2RGB30_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_RGBX16FPx4:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBX32FPx4:
    case QImage::Format_RGBA32FPx4:
    case QImage::Format_RGBA32FPx4_Premultiplied:
        return true;
    default:
        return false;
    }
}

Layout layoutFor(const QImage &image)
{
    if (image.format() == QImage::Format_Grayscale16)
        return {QImage::Format_Grayscale16, grey, 16, 2};
    if (hasDeepSamples(image.format()))
        return {QImage::Format_RGBA64, truecolorWithAlpha, 16, 8};
    if (image.format() == QImage::Format_Grayscale8)
        return {QImage::Format_Grayscale8, grey, 8, 1};
    if (image.hasAlphaChannel())
        return {QImage::Format_RGBA8888, truecolorWithAlpha, 8, 4};
    return {QImage::Format_RGB888, truecolor, 8, 3};
}

void appendBigEndian32(QByteArray &bytes, quint32 value)
{
    const quint32 bigEndian = qToBigEndian(value);
    bytes.append(reinterpret_cast<const char *>(&bigEndian), sizeof bigEndian);
}

void appendChunk(QByteArray &png, const char *type, QByteArrayView data)
{
    appendBigEndian32(png, quint32(data.size()));
    const qsizetype start = png.size();
    png.append(type, 4);
    png.append(data);
    appendBigEndian32(png,
        quint32(crc32(0, reinterpret_cast<const Bytef *>(png.constData() + start),
            uInt(png.size() - start))));
}

QByteArray header(const QImage &pixels, const Layout &layout)
{
    QByteArray data;
    appendBigEndian32(data, quint32(pixels.width()));
    appendBigEndian32(data, quint32(pixels.height()));
    // Bit depth, colour type, compression, filter method, no interlacing.
    data.append(char(layout.bitDepth)).append(char(layout.colorType)).append(3, '\0');
    return data;
}

// The colour profile, so that the file shows as the original did.
std::optional<QByteArray> profileChunk(const QImage &image)
{
    const QByteArray profile
        = image.colorSpace().isValid() ? image.colorSpace().iccProfile() : QByteArray();
    if (profile.isEmpty())
        return QByteArray();
    uLongf length = compressBound(uLong(profile.size()));
    QByteArray compressed(qsizetype(length), Qt::Uninitialized);
    if (compress(reinterpret_cast<Bytef *>(compressed.data()), &length,
            reinterpret_cast<const Bytef *>(profile.constData()), uLong(profile.size()))
        != Z_OK)
        return std::nullopt;
    compressed.truncate(qsizetype(length));
    // Name, its terminator, the compression method (deflate), the compressed profile.
    return QByteArray("ICC profile") + QByteArray(2, '\0') + compressed;
}

QByteArray densityChunk(const QImage &image)
{
    if (image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0)
        return {};
    QByteArray data;
    appendBigEndian32(data, quint32(image.dotsPerMeterX()));
    appendBigEndian32(data, quint32(image.dotsPerMeterY()));
    data.append(char(1)); // per metre
    return data;
}

// One row as the file stores it: 16-bit samples big-endian.
void fileRow(const QImage &pixels, int y, const Layout &layout, std::vector<uchar> &row)
{
    const uchar *line = pixels.constScanLine(y);
    if (layout.bitDepth != 16) {
        std::memcpy(row.data(), line, row.size());
        return;
    }
    for (size_t i = 0; i + 1 < row.size(); i += 2) {
        row[i] = line[i + 1];
        row[i + 1] = line[i];
    }
}

// A run of rows, Up-filtered and deflated as one piece of the image's zlib stream, with the
// Adler-32 of the filtered bytes, by which the pieces' checksums combine into the stream's.
struct Strip {
    int first = 0;
    int last = 0;
    QByteArray deflated;
    uLong adler = 0;
    uLong length = 0;
};

// Every strip but the last ends on a byte boundary (a sync flush) and not the stream, so that the
// pieces join into one stream; the last ends it.
bool deflateStrip(const QImage &pixels, const Layout &layout, Strip &strip)
{
    z_stream stream {};
    if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY)
        != Z_OK)
        return false;
    const auto end = qScopeGuard([&stream] { deflateEnd(&stream); });
    const size_t rowLength = size_t(pixels.width()) * size_t(layout.bytesPerPixel);
    std::vector<uchar> previous(rowLength, 0);
    std::vector<uchar> current(rowLength);
    std::vector<uchar> filtered(rowLength + 1);
    if (strip.first > 0)
        fileRow(pixels, strip.first - 1, layout, previous);
    strip.length = uLong(filtered.size()) * uLong(strip.last - strip.first);
    strip.adler = adler32(0, nullptr, 0);
    // Room for the flush markers beyond the bound of incompressible data.
    strip.deflated.resize(qsizetype(deflateBound(&stream, strip.length)) + 64);
    stream.next_out = reinterpret_cast<Bytef *>(strip.deflated.data());
    stream.avail_out = uInt(strip.deflated.size());
    const bool endsStream = strip.last == pixels.height();
    for (int y = strip.first; y < strip.last; ++y) {
        fileRow(pixels, y, layout, current);
        filtered[0] = kUpFilter;
        for (size_t i = 0; i < rowLength; ++i)
            filtered[i + 1] = uchar(current[i] - previous[i]);
        strip.adler = adler32(strip.adler, filtered.data(), uInt(filtered.size()));
        stream.next_in = filtered.data();
        stream.avail_in = uInt(filtered.size());
        const bool lastRow = y + 1 == strip.last;
        const int flush = !lastRow ? Z_NO_FLUSH : endsStream ? Z_FINISH : Z_SYNC_FLUSH;
        const int result = deflate(&stream, flush);
        if (stream.avail_in != 0 || result == Z_STREAM_ERROR
            || (flush == Z_FINISH && result != Z_STREAM_END))
            return false;
        std::swap(previous, current);
    }
    strip.deflated.truncate(strip.deflated.size() - qsizetype(stream.avail_out));
    return true;
}

// The bands' own threads: callers often run on a pool themselves (Qt's global one included), and
// waiting there for work queued behind them would deadlock once every thread waits.
QThreadPool &bandThreads()
{
    static QThreadPool pool;
    return pool;
}

QList<Strip> strips(int height)
{
    const int count = std::clamp(height / kMinimumRowsPerStrip, 1, QThread::idealThreadCount());
    QList<Strip> result;
    for (int index = 0; index < count; ++index) {
        Strip strip;
        strip.first = height * index / count;
        strip.last = height * (index + 1) / count;
        result.append(strip);
    }
    return result;
}

} // namespace

namespace PngEncoder {

std::optional<QByteArray> encode(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    const Layout layout = layoutFor(image);
    const QImage pixels = image.convertToFormat(layout.format);
    const std::optional<QByteArray> profile = profileChunk(image);
    if (pixels.isNull() || !profile)
        return std::nullopt;
    QList<Strip> pieces = strips(pixels.height());
    bool deflated = true;
    QtConcurrent::blockingMap(&bandThreads(), pieces, [&](Strip &strip) {
        if (!deflateStrip(pixels, layout, strip))
            deflated = false; // only ever set to false, so the race between strips is harmless
    });
    if (!deflated)
        return std::nullopt;

    QByteArray png(kSignature, sizeof kSignature);
    appendChunk(png, "IHDR", header(pixels, layout));
    if (!profile->isEmpty())
        appendChunk(png, "iCCP", *profile);
    if (const QByteArray density = densityChunk(image); !density.isEmpty())
        appendChunk(png, "pHYs", density);
    uLong adler = adler32(0, nullptr, 0);
    for (const Strip &strip : pieces) {
        adler = adler32_combine(adler, strip.adler, z_off_t(strip.length));
        QByteArray data
            = strip.first == 0 ? QByteArray(kZlibHeader, sizeof kZlibHeader) : QByteArray();
        data += strip.deflated;
        if (strip.last == pixels.height())
            appendBigEndian32(data, quint32(adler));
        appendChunk(png, "IDAT", data);
    }
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace PngEncoder
