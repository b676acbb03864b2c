/*
 * Drives ClipProcessor with copied text, HTML, file lists and images, and checks the clip that
 * comes back, or its absence, together with what was logged. Free functions in the first half
 * build the inputs byte by byte or with Qt, libheif and QPdfWriter, and build the clips expected
 * in return. The test class then pairs slots that list rows with slots that run them through the
 * processor. Image fixtures share one four-colour picture, so a decoded result can be checked by
 * sampling a pixel in each quadrant. LogCapture has to be alive before the call whose messages are
 * to be checked, since it sees nothing logged earlier.
 */
#include "Services/ClipProcessor.h"

#include <libheif/heif.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QtConcurrent>
#include <QtEndian>

#include <array>
#include <memory>

// Test data columns store their values by metatype, so the project's own types have to be known to
// that system before addColumn and QFETCH can carry them.
Q_DECLARE_METATYPE(RawClip)
Q_DECLARE_METATYPE(ProcessedClip)
Q_DECLARE_METATYPE(std::optional<ProcessedClip>)
Q_DECLARE_METATYPE(std::optional<QString>)

// The colours at the centres of an image's quadrants: top left, top right, bottom left, bottom
// right.
using Quadrants = std::array<QRgb, 4>;
// The macro takes one argument, and the comma in std::array<QRgb, 4> would split it in two; the
// alias avoids that.
Q_DECLARE_METATYPE(Quadrants)

// x265 3.5 (Debian 12) leaks about a kilobyte for each encoder it opens; only the HEIC fixture
// writer opens one. LeakSanitizer reads this hook when the tests run under it.
extern "C" const char *__lsan_default_suppressions()
{
    // The pattern is matched against the frames of a leak's stack, so a leak that passes through
    // this library is hidden, whoever caused it.
    return "leak:libx265.so\n";
}

namespace {

// Gives lower-case hex, the form in which the tests expect contentHash.
QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The application name is fixed to the one expectedClip() fills in; change both together or
// whole-clip comparisons fail.
RawClip rawClip(RawClip::Payload payload, std::optional<QString> bundleID = std::nullopt)
{
    return RawClip {std::move(payload), std::move(bundleID), QStringLiteral("Editor")};
}

// Leaves the HTML form unset; rows that need it add it afterwards with withHtml.
RawClip textClip(const QString &plain, std::optional<QByteArray> rtf = std::nullopt,
    std::optional<QString> bundleID = std::nullopt)
{
    return rawClip(RawClip::Text {plain, std::move(rtf)}, std::move(bundleID));
}

// The fallback is what was copied along with the image, to be recorded if the image cannot be
// decoded.
RawClip imageClip(const QByteArray &data, bool isPNG,
    std::optional<std::variant<RawClip::Text, RawClip::Html>> fallback = std::nullopt)
{
    return rawClip(RawClip::Image {data, isPNG, std::move(fallback)});
}

// Fills in what the kinds have in common. Whatever is not set here keeps its default, so a caller
// must add the fields its kind carries before comparing.
ProcessedClip expectedClip(ClipKind kind, const QString &contentHash, qint64 byteSize)
{
    ProcessedClip clip;
    clip.kind = kind;
    clip.sourceAppName = QStringLiteral("Editor");
    clip.contentHash = contentHash;
    clip.byteSize = byteSize;
    return clip;
}

// The hash covers the tag "text" and the UTF-8 bytes for commands too, so the kind does not change
// it. RTF counts towards the size but not the hash: "abc" with the 11 bytes of "{\rtf1 abc}" is 14
// bytes and hashes like plain "abc".
ProcessedClip expectedText(const QString &text, ClipKind kind = ClipKind::text,
    std::optional<QByteArray> rtf = std::nullopt, std::optional<QString> bundleID = std::nullopt)
{
    const QByteArray utf8 = text.toUtf8();
    ProcessedClip clip
        = expectedClip(kind, sha256("text" + utf8), utf8.size() + (rtf ? rtf->size() : 0));
    // The size above reads the RTF, so the move out of it has to come after.
    clip.text = text;
    clip.rtfData = std::move(rtf);
    clip.sourceBundleID = std::move(bundleID);
    return clip;
}

// Captures what is logged while it lives, instead of printing it.
class LogCapture {
public:
    struct Record {
        QtMsgType type;
        QString category;
        QString message;
    };

    // The list is published before the handler goes in, because the handler writes through the
    // pointer without checking it. Only one capture may live at a time: a second would redirect
    // the first one's messages and leave the pointer null when it ends.
    LogCapture()
    {
        s_records = &m_records;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    // Runs in the reverse order of the constructor, so that no message reaches handle() once the
    // pointer is null.
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_records = nullptr;
    }

    const QList<Record> &records() const { return m_records; }

private:
    // A message handler is a plain function without user data, which is why it is static and finds
    // its list through s_records. Appending takes no lock, so logging should come from a single
    // thread while a capture lives.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        s_records->append({type, QString::fromLatin1(context.category), message});
    }

    static inline QList<Record> *s_records = nullptr;
    QList<Record> m_records;
    QtMessageHandler m_previous = nullptr;
};

// Fails the calling test unless exactly `wanted` (or nothing, for an empty one) was logged,
// at info level in the capture category.
#define VERIFY_CAPTURE_LOG(capture, wanted)                                                        \
    do {                                                                                           \
        const QString expectedMessage = (wanted);                                                  \
        if (expectedMessage.isEmpty()) {                                                           \
            QCOMPARE((capture).records().size(), 0);                                               \
            break;                                                                                 \
        }                                                                                          \
        QCOMPARE((capture).records().size(), 1);                                                   \
        const LogCapture::Record &record = (capture).records().constFirst();                       \
        QCOMPARE(record.type, QtInfoMsg);                                                          \
        QCOMPARE(record.category, QStringLiteral("io.quillhaven.Sorrelwick.capture"));             \
        QCOMPARE(record.message, expectedMessage);                                                 \
    } while (false)

// Quadrants in four colours, so that a turn, a mirror or swapped channels show.
constexpr Quadrants kQuadrantColors {
    0xffff0000, // top left: red
    0xff00ff00, // top right: green
    0xff0000ff, // bottom left: blue
    0xffffffff, // bottom right: white
};

// The right and bottom parts take what the halves leave over, so odd sizes are covered too: a
// width of 5 splits into 2 and 3.
void paintQuadrants(QPainter &painter, QSize size)
{
    const int halfWidth = size.width() / 2;
    const int halfHeight = size.height() / 2;
    painter.fillRect(0, 0, halfWidth, halfHeight, QColor(kQuadrantColors[0]));
    painter.fillRect(
        halfWidth, 0, size.width() - halfWidth, halfHeight, QColor(kQuadrantColors[1]));
    painter.fillRect(
        0, halfHeight, halfWidth, size.height() - halfHeight, QColor(kQuadrantColors[2]));
    painter.fillRect(halfWidth, halfHeight, size.width() - halfWidth, size.height() - halfHeight,
        QColor(kQuadrantColors[3]));
}

QImage quadrants(QSize size)
{
    // A new QImage holds undefined pixels; that does no harm here because the four rectangles
    // together cover it all.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintQuadrants(painter, size);
    return image;
}

// Each snapped to the nearest of the painted colours, since JPEG and HEIC shift them a little.
Quadrants quadrantColors(const QImage &image)
{
    // Samples the middle of each quadrant, far from the borders where scaling and lossy
    // compression blend colours. For 600 × 400 the points are (150, 100), (450, 100), (150, 300)
    // and (450, 300).
    const int w = image.width();
    const int h = image.height();
    const std::array<QPoint, 4> centres {QPoint(w / 4, h / 4), QPoint(3 * w / 4, h / 4),
        QPoint(w / 4, 3 * h / 4), QPoint(3 * w / 4, 3 * h / 4)};
    Quadrants colors {};
    for (size_t i = 0; i < centres.size(); ++i) {
        const QRgb pixel = image.pixel(centres[i]);
        // Sums the differences of the three channels and ignores alpha. A pixel of (250, 8, 3) is
        // 5 + 8 + 3 = 16 away from red and 504 from white, so it becomes red. The result is one of
        // the painted values exactly, which lets callers compare with QCOMPARE.
        const auto distance = [pixel](QRgb color) {
            return std::abs(qRed(pixel) - qRed(color)) + std::abs(qGreen(pixel) - qGreen(color))
                + std::abs(qBlue(pixel) - qBlue(color));
        };
        colors[i] = *std::min_element(kQuadrantColors.begin(), kQuadrantColors.end(),
            [&](QRgb a, QRgb b) { return distance(a) < distance(b); });
    }
    return colors;
}

// Returns empty bytes when Qt cannot write the format or the write fails.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? bytes : QByteArray();
}

QByteArray pdfPage(QSizeF points)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point, so the quadrants can be painted in the
    // page's own size.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(points, QPageSize::Point));
    // Without margins the painter's origin is the corner of the page, and the colours reach its
    // edges.
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    paintQuadrants(painter, points.toSize());
    // Ending the painter completes the document in the buffer; bytes read before this would lack
    // the end of the PDF.
    painter.end();
    return bytes;
}

void appendLittleEndian16(QByteArray &bytes, quint16 value)
{
    // GIF stores its numbers low byte first: 600, which is 0x0258, goes out as 0x58 0x02.
    bytes.append(char(value & 0xff));
    bytes.append(char(value >> 8));
}

// A GIF of an image painted in the quadrant colours; Qt reads GIF but cannot write it. Every
// pixel goes out as one 8-bit literal code, with a clear code often enough that the decoder's
// code table never outgrows 8 bits.
QByteArray gifData(const QImage &image)
{
    // Codes start one bit wider than this value, at 8 bits, so each code fills one byte and no bit
    // packing is needed. The literals are 0 to 127, which puts the clear code at 128 and the end
    // code at 129.
    constexpr int kMinimumCodeSize = 7;
    constexpr char kClearCode = char(1 << kMinimumCodeSize);
    constexpr char kEndCode = char((1 << kMinimumCodeSize) + 1);
    // The decoder adds at most one table entry for each literal after the first, starting at 130.
    // After 100 literals it has reached 229 at most, short of the 256 at which codes would grow to
    // 9 bits and stop matching whole bytes.
    constexpr int kLiteralsPerClear = 100;

    QByteArray gif("GIF89a");
    appendLittleEndian16(gif, quint16(image.width()));
    appendLittleEndian16(gif, quint16(image.height()));
    // The length is passed because the literal contains zero bytes. The low bits of 0x81 hold 1,
    // which stands for 2^(1+1) = 4 entries.
    gif.append("\x81\x00\x00", 3); // a global colour table of four entries
    // The table follows the order of kQuadrantColors, so a colour's index in that array is also
    // its pixel code below.
    for (const QRgb color : kQuadrantColors) {
        for (const int channel : {qRed(color), qGreen(color), qBlue(color)})
            gif.append(char(channel));
    }
    // Begins the frame: position 0, 0, the size of the whole image, and a zero flag byte, so it
    // uses the global table and is not interlaced.
    gif.append(',');
    appendLittleEndian16(gif, 0);
    appendLittleEndian16(gif, 0);
    appendLittleEndian16(gif, quint16(image.width()));
    appendLittleEndian16(gif, quint16(image.height()));
    gif.append('\0');
    gif.append(char(kMinimumCodeSize));

    QByteArray codes;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Pixels are counted across rows, so a clear code precedes pixels 0, 100, 200 and so
            // on. The stream therefore also begins with one.
            if ((y * image.width() + x) % kLiteralsPerClear == 0)
                codes.append(kClearCode);
            // The table lists opaque colours, hence the forced alpha. The image may hold only
            // those four: another colour would give index 4, which lies outside the table.
            const QRgb pixel = image.pixel(x, y) | 0xff000000;
            codes.append(char(std::find(kQuadrantColors.begin(), kQuadrantColors.end(), pixel)
                - kQuadrantColors.begin()));
        }
    }
    codes.append(kEndCode);
    // Compressed data travels in blocks of at most 255 bytes, each behind its length byte. For 600
    // × 400 there are 240000 pixels, 2400 clear codes and one end code, 242401 bytes in all, which
    // makes 951 blocks, the last of 151 bytes.
    for (qsizetype start = 0; start < codes.size(); start += 255) {
        const QByteArray block = codes.mid(start, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    // A block of length zero ends the image data, and the semicolon ends the file.
    gif.append('\0');
    gif.append(';');
    return gif;
}

// Nothing when libheif has no HEVC encoder here.
QByteArray heicData(const QImage &source)
{
    // Three packed bytes a pixel in red, green, blue order, the layout of the interleaved libheif
    // plane the rows are copied into.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    // The context is declared first and so freed last, after the encoder and the image that are
    // used with it.
    const std::unique_ptr<heif_context, decltype(&heif_context_free)> context(
        heif_context_alloc(), &heif_context_free);
    heif_encoder *rawEncoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &rawEncoder).code
        != heif_error_Ok)
        return {};
    // The raw pointer is owned from here on, so the early return further down releases the encoder
    // as well.
    const std::unique_ptr<heif_encoder, decltype(&heif_encoder_release)> encoder(
        rawEncoder, &heif_encoder_release);
    // The encoding is lossy even at this quality, so decoded colours have to be snapped before
    // they are compared.
    heif_encoder_set_lossy_quality(encoder.get(), 90);
    heif_image *rawImage = nullptr;
    heif_image_create(
        image.width(), image.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &rawImage);
    const std::unique_ptr<heif_image, decltype(&heif_image_release)> heifImage(
        rawImage, &heif_image_release);
    heif_image_add_plane(
        heifImage.get(), heif_channel_interleaved, image.width(), image.height(), 8);
    int stride = 0;
    // Rows are copied one at a time because both sides may pad them, each in its own way. A QImage
    // row of 210 pixels has 630 bytes of colour but takes up 632; libheif reports its own row
    // length in stride.
    uint8_t *plane = heif_image_get_plane(heifImage.get(), heif_channel_interleaved, &stride);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(plane + y * stride, image.constScanLine(y), size_t(image.width()) * 3);
    if (heif_context_encode_image(context.get(), heifImage.get(), encoder.get(), nullptr, nullptr)
            .code
        != heif_error_Ok)
        return {};
    QByteArray bytes;
    // The callback captures nothing, so that it converts to the C function pointer libheif
    // expects; the target array arrives through userData. It appends, so the file may come in
    // several pieces.
    heif_writer writer {1, [](heif_context *, const void *data, size_t size, void *userData) {
                            static_cast<QByteArray *>(userData)->append(
                                static_cast<const char *>(data), qsizetype(size));
                            return heif_error {heif_error_Ok, heif_suberror_Unspecified, ""};
                        }};
    heif_context_write(context.get(), &writer, &bytes);
    return bytes;
}

// The checksum PNG readers verify for a chunk, worked out bit by bit without a table.
quint32 crc32(QByteArrayView bytes)
{
    quint32 crc = 0xffffffff;
    for (const char byte : bytes) {
        // The cast stops a byte of 0x80 or more from being sign-extended where char is signed,
        // which would disturb the upper 24 bits.
        crc ^= quint8(byte);
        // Subtracting the low bit from 0 gives all ones when it is set and zero otherwise, so the
        // polynomial is applied only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray pngChunk(QByteArrayView type, QByteArrayView data)
{
    // The length field counts the data alone. A header with 13 bytes of data thus makes a chunk of
    // 4 + 4 + 13 + 4 = 25 bytes.
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += type;
    chunk += data;
    QByteArray crc(4, '\0');
    // The checksum covers the type and the data but not the length, hence the skipped four bytes.
    qToBigEndian(crc32(chunk.sliced(4)), crc.data());
    return chunk + crc;
}

constexpr qsizetype kPngSignatureLength = 8;
// The end chunk carries no data, only its length, type and checksum.
constexpr qsizetype kPngEndChunkLength = 12;

// A valid PNG of exactly `size` bytes: a small image padded with private chunks, which readers
// skip (libpng warns about single chunks of more than 8 MB).
QByteArray pngOfSize(qsizetype size)
{
    constexpr qsizetype kChunkOverhead = 12;
    constexpr qsizetype kLargestPadding = 1'000'000;
    QByteArray png = encoded(quadrants(QSize(8, 8)), "png");
    // The end chunk is taken off and put back after the padding, because a PNG ends there for its
    // readers.
    const QByteArray end = png.sliced(png.size() - kPngEndChunkLength);
    png.chop(kPngEndChunkLength);
    while (png.size() + end.size() < size) {
        // What is left after the chunk's own 12 bytes. The gap must never be 1 to 11 bytes, since
        // the smallest chunk would then overshoot; imageSizeLimit() checks the length it gets. For
        // 20971520 bytes the loop adds twenty full chunks and a shorter last one.
        const qsizetype room = size - png.size() - end.size() - kChunkOverhead;
        // The lower-case first letter marks the chunk as one that a reader may ignore when it does
        // not know it.
        png += pngChunk("skPa", QByteArray(std::min(room, kLargestPadding), 'x'));
    }
    return png + end;
}

// A tiny PNG whose header declares width × height.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray png = encoded(quadrants(QSize(1, 1)), "png");
    const qsizetype headerStart = kPngSignatureLength;
    // Length and type, the 13 bytes of header data, and the checksum.
    const qsizetype headerLength = 8 + 13 + 4;
    // The depth and colour type are kept from the real header; only the first eight bytes, width
    // and then height, are overwritten.
    QByteArray header = png.sliced(headerStart + 8, 13);
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    // Building the chunk anew gives it a matching checksum. With the old one, a reader could
    // refuse the file as damaged before the declared size mattered.
    return png.replace(headerStart, headerLength, pngChunk("IHDR", header));
}

// A tiny JPEG whose frame header declares width × height.
QByteArray jpegDeclaring(quint16 width, quint16 height)
{
    QByteArray jpeg = encoded(quadrants(QSize(8, 8)), "jpeg");
    // The marker of a baseline frame header. After its two bytes come two of length and one of
    // precision, so the height sits at offset 5 and the width, which follows it, at 7.
    const qsizetype frame = jpeg.indexOf("\xff\xc0");
    qToBigEndian(height, jpeg.data() + frame + 5);
    qToBigEndian(width, jpeg.data() + frame + 7);
    return jpeg;
}

// A tiny GIF, one 8 × 8 frame, on a logical screen of width × height.
QByteArray gifWithScreen(quint16 width, quint16 height)
{
    QByteArray gif = gifData(quadrants(QSize(8, 8)));
    // The screen size follows the six bytes of "GIF89a". The frame has its own size further on,
    // which stays 8 × 8.
    qToLittleEndian(width, gif.data() + 6);
    qToLittleEndian(height, gif.data() + 8);
    return gif;
}

// A JPEG whose EXIF block records `orientation` (1 to 8), placed right after the start marker.
QByteArray jpegWithOrientation(const QImage &image, quint16 orientation)
{
    // The length 0x22 is 34: the whole 36 bytes less the marker's two. "MM" makes the numbers
    // big-endian, and the directory holds one entry, the orientation. The literal is split after
    // \x22 because the E of "Exif" would otherwise be read as another hex digit.
    QByteArray exif("\xff\xe1\x00\x22"
                    "Exif\0\0"
                    "MM\x00\x2a\x00\x00\x00\x08"
                    "\x00\x01"
                    "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x00\x00\x00"
                    "\x00\x00\x00\x00",
        36);
    // Skips marker and length (4), "Exif" and its zeros (6), the TIFF header (8), the entry count
    // (2), and the entry's tag, type and count (8), which makes offset 28. The 16-bit value takes
    // the first two of the four value bytes.
    qToBigEndian(orientation, exif.data() + 4 + 6 + 8 + 2 + 8);
    return encoded(image, "jpeg").insert(2, exif);
}

// Missing bytes give a null image of size 0 × 0, so a size comparison fails instead of the test
// having to check for them.
QImage decodedPng(const std::optional<QByteArray> &bytes)
{
    return bytes ? QImage::fromData(*bytes, "png") : QImage();
}

} // namespace

// QTest runs the private slots as tests. A slot ending in _data is not a test itself: it fills the
// table, and the slot of the same name then runs once for each row.
class TestClipProcessor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<RawClip>("raw");
        QTest::addColumn<std::optional<ProcessedClip>>("expected");

        // The RTF limit is 1024 × 1024 bytes. One byte more loses the RTF but not the text beside
        // it.
        const QByteArray rtfAtLimit(1'048'576, 'r');
        QTest::addRow("abc") << textClip(QStringLiteral("abc"))
                             << std::optional(expectedText(QStringLiteral("abc")));
        QTest::addRow("leading spaces kept") << textClip(
            QStringLiteral("  abc\n")) << std::optional(expectedText(QStringLiteral("  abc\n")));
        // White space alone gives no clip, and the line separator U+2028 counts as white space.
        QTest::addRow("only spaces and line breaks")
            << textClip(QStringLiteral(" \n\t\r\n\u2028 ")) << std::optional<ProcessedClip>();
        QTest::addRow("empty") << textClip(QString()) << std::optional<ProcessedClip>();
        QTest::addRow("command") << textClip(QStringLiteral("git status"))
                                 << std::optional(expectedText(
                                        QStringLiteral("git status"), ClipKind::command));
        // The words are prose, so here the source application alone decides the kind.
        QTest::addRow("prose in a terminal")
            << textClip(QStringLiteral("Hello there."), std::nullopt,
                   QStringLiteral("org.gnome.Terminal"))
            << std::optional(expectedText(QStringLiteral("Hello there."), ClipKind::command,
                   std::nullopt, QStringLiteral("org.gnome.Terminal")));
        QTest::addRow("RTF at its limit kept")
            << textClip(QStringLiteral("abc"), rtfAtLimit)
            << std::optional(expectedText(QStringLiteral("abc"), ClipKind::text, rtfAtLimit));
        QTest::addRow("RTF one byte over dropped") << textClip(QStringLiteral("abc"),
            QByteArray(1'048'577, 'r')) << std::optional(expectedText(QStringLiteral("abc")));
        // Browsers offer rich text as HTML beside the text: kept as a second rich form, out of
        // the hash, and the kind follows the text alone.
        const QByteArray bold("<p><b>Bold</b> and <a href=\"https://example.org/\">a link</a></p>");
        // Takes the clip by value and changes the copy. It works on text payloads only; std::get
        // throws for another one.
        const auto withHtml = [](RawClip raw, const QByteArray &html) {
            std::get<RawClip::Text>(raw.payload).html = html;
            return raw;
        };
        // Adds the HTML to the size and leaves contentHash as it was, which is how the rows state
        // that the HTML stays out of the hash.
        const auto keepingHtml = [](ProcessedClip clip, const QByteArray &html) {
            clip.htmlData = html;
            clip.byteSize += html.size();
            return clip;
        };
        QTest::addRow("HTML beside text kept")
            << withHtml(textClip(QStringLiteral("Bold and a link")), bold)
            << std::optional(keepingHtml(expectedText(QStringLiteral("Bold and a link")), bold));
        QTest::addRow("HTML beside a command kept, still a command")
            << withHtml(textClip(QStringLiteral("git status")), "<code>git status</code>")
            << std::optional(
                   keepingHtml(expectedText(QStringLiteral("git status"), ClipKind::command),
                       "<code>git status</code>"));
        // The size adds up all three forms: 3 bytes of text, 11 of RTF and 10 of HTML make 24.
        QTest::addRow("RTF and HTML beside text both kept")
            << withHtml(textClip(QStringLiteral("abc"), QByteArray("{\\rtf1 abc}")), "<i>abc</i>")
            << std::optional(keepingHtml(
                   expectedText(QStringLiteral("abc"), ClipKind::text, QByteArray("{\\rtf1 abc}")),
                   "<i>abc</i>"));
        const QByteArray htmlAtLimit(ClipProcessor::htmlLimit, 'h');
        QTest::addRow("HTML beside text at its limit kept")
            << withHtml(textClip(QStringLiteral("abc")), htmlAtLimit)
            << std::optional(keepingHtml(expectedText(QStringLiteral("abc")), htmlAtLimit));
        QTest::addRow("HTML beside text one byte over dropped")
            << withHtml(
                   textClip(QStringLiteral("abc")), QByteArray(ClipProcessor::htmlLimit + 1, 'h'))
            << std::optional(expectedText(QStringLiteral("abc")));
        // Empty but not null, so the processor has to look at the length and not just at whether
        // HTML was offered.
        QTest::addRow("empty HTML beside text dropped") << withHtml(textClip(QStringLiteral("abc")),
            QByteArray("")) << std::optional(expectedText(QStringLiteral("abc")));
        // The size is in UTF-8 bytes, 12 for this text, although it is 7 characters and 8 UTF-16
        // units.
        QTest::addRow("multi-byte UTF-8") << textClip(QStringLiteral("Grüße 👋"))
                                          << std::optional(expectedText(QStringLiteral("Grüße 👋")));
    }

    void text()
    {
        QFETCH(RawClip, raw);
        QFETCH(std::optional<ProcessedClip>, expected);

        const std::optional<ProcessedClip> clip = ClipProcessor::process(raw);
        // Compares presence first, so that neither optional is read while empty; rows that expect
        // no clip end after this.
        QCOMPARE(clip.has_value(), expected.has_value());
        if (!clip)
            return;
        // The hash and the size are compared separately because QCOMPARE prints both values on
        // failure, while the QVERIFY below can only say that the clips differ.
        QCOMPARE(clip->contentHash, expected->contentHash);
        QCOMPARE(clip->byteSize, expected->byteSize);
        QVERIFY(*clip == *expected);
    }

    void contentHashIsSha256OfTagAndBytes()
    {
        const std::optional<ProcessedClip> clip
            = ClipProcessor::process(textClip(QStringLiteral("abc")));

        QVERIFY(clip);
        // A literal digest, independent of the sha256() helper and of expectedText(). Elsewhere
        // the expected hash is computed, so a mistake made in both places would show only here.
        QCOMPARE(clip->contentHash,
            QStringLiteral("079c78de91949fcda96e4e0c8427e71e4dc90fe78da365a3340a247df7053ff8"));
    }

    void textIsClippedToAMillionCharactersAndSaysSo_data()
    {
        QTest::addColumn<QString>("past");
        QTest::addColumn<QString>("message");
        const QString said
            = QStringLiteral("Cut a copied text to its first 1000000 characters, the limit.");
        QTest::addRow("at the limit") << QString() << QString();
        // Two code points and four UTF-16 units: units or code points would cut elsewhere.
        QTest::addRow("one more of the same") << QStringLiteral("👍🏽") << said;
        // The text differs from the first row only after the cut, and the test still expects the
        // same hash.
        QTest::addRow("differing past the limit") << QStringLiteral("x") << said;
    }

    void textIsClippedToAMillionCharactersAndSaysSo()
    {
        QFETCH(QString, past);
        QFETCH(QString, message);
        // Each repetition is one character as a reader sees it, but four UTF-16 units and 8 UTF-8
        // bytes. A million of them give the 8000000 bytes expected below.
        const QString million = QStringLiteral("👍🏽").repeated(1'000'000);

        LogCapture log;
        const std::optional<ProcessedClip> clip = ClipProcessor::process(textClip(million + past));

        VERIFY_CAPTURE_LOG(log, message);
        QVERIFY(clip);
        QVERIFY(clip->text == million);
        QCOMPARE(clip->byteSize, 8'000'000);
        // The hash is taken after the cut, so texts that share their first million characters
        // count as the same content.
        QCOMPARE(clip->contentHash, sha256("text" + million.toUtf8()));
    }

    void isCommand_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("bundleID");
        QTest::addColumn<bool>("expected");

        const std::optional<QString> none;
        const std::optional<QString> terminal = QStringLiteral("org.gnome.Terminal");
        QTest::addRow("git status") << QStringLiteral("git status") << none << true;
        QTest::addRow("ls alone") << QStringLiteral("ls") << none << true;
        // Surrounding white space is ignored, so the line break at the end does not make this two
        // lines.
        QTest::addRow("padded, trailing line break")
            << QStringLiteral("  ls -la \n") << none << true;
        QTest::addRow("capitalised word") << QStringLiteral("Git status") << none << false;
        QTest::addRow("path to the command")
            << QStringLiteral("/usr/bin/git status") << none << false;
        // The command word must be followed by a space or by the end of the text; a tab does not
        // do.
        QTest::addRow("tab after the word") << QStringLiteral("git\tstatus") << none << false;
        QTest::addRow("second line") << QStringLiteral("git status\ngit log") << none << false;
        QTest::addRow("second line after CR LF")
            << QStringLiteral("git status\r\ngit log") << none << false;
        QTest::addRow("prose") << QStringLiteral("Meet at noon.") << none << false;
        // Blank text is no command even when it comes from a terminal.
        QTest::addRow("blank") << QStringLiteral(" \t ") << terminal << false;
        QTest::addRow("prose in GNOME Terminal")
            << QStringLiteral("Meet at noon.") << terminal << true;
        QTest::addRow("prose in macOS Terminal")
            << QStringLiteral("Meet at noon.")
            << std::optional(QStringLiteral("com.apple.Terminal")) << true;
        // Some terminals are known by a bare name and not by a reversed domain.
        QTest::addRow("prose in kitty")
            << QStringLiteral("Meet at noon.") << std::optional(QStringLiteral("kitty")) << true;
        QTest::addRow("prose in XTerm")
            << QStringLiteral("Meet at noon.") << std::optional(QStringLiteral("XTerm")) << true;
        QTest::addRow("prose in a text editor")
            << QStringLiteral("Meet at noon.")
            << std::optional(QStringLiteral("org.gnome.TextEditor")) << false;
        // The single-line rule comes before the source application.
        QTest::addRow("two lines in a terminal") << QStringLiteral("one\ntwo") << terminal << false;
        QTest::addRow("500 characters in a terminal") << QString(500, u'a') << terminal << true;
        QTest::addRow("501 characters in a terminal") << QString(501, u'a') << terminal << false;
        // Three characters of "ls " and 498 more make 501: the length limit holds for known
        // command words as well.
        QTest::addRow("501 characters of a command")
            << QStringLiteral("ls ") + QString(498, u'a') << none << false;
        // An e with a combining accent is one character in two code points. These 500 characters
        // are 1000 UTF-16 units, so a limit counted in units would refuse them.
        QTest::addRow("500 two-code-point characters in a terminal")
            << QStringLiteral("e\u0301").repeated(500) << terminal << true;
    }

    void isCommand()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, bundleID);
        QFETCH(bool, expected);

        QCOMPARE(ClipProcessor::isCommand(text, bundleID), expected);
    }

    void everyCommandWordStartsACommand()
    {
        // A copy of the list kept apart from the processor's own. The count below catches a word
        // added there and the loop one removed, so a change to the list has to be made here too.
        const QStringList words {"git", "npm", "npx", "yarn", "pnpm", "cd", "ls", "brew", "sudo",
            "docker", "kubectl", "python", "python3", "pip", "swift", "swiftc", "xcodebuild",
            "curl", "wget", "ssh", "scp", "make", "cargo", "rustup", "go", "node", "grep", "rg",
            "find", "chmod", "chown", "mkdir", "rm", "cp", "mv", "tar", "open", "defaults",
            "launchctl", "codesign", "xcrun", "gh"};

        QCOMPARE(ClipProcessor::commandPrefixes().size(), 42);
        for (const QString &word : words) {
            QVERIFY2(ClipProcessor::isCommand(word + QStringLiteral(" --help"), std::nullopt),
                qPrintable(word));
            // Upper case must fail, which shows that the words are matched with regard to case.
            QVERIFY2(
                !ClipProcessor::isCommand(word.toUpper() + QStringLiteral(" --help"), std::nullopt),
                qPrintable(word));
        }
    }

    void html_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<std::optional<QString>>("summary");
        QTest::addColumn<QString>("message");

        // The message also serves as the verdict: an empty one means that the clip is kept. The
        // summary is passed in ready-made and does not have to match the data.
        QTest::addRow("at the limit")
            << QByteArray(8'388'608, 'h') << std::optional(QStringLiteral("Hello")) << QString();
        QTest::addRow("without a summary")
            << QByteArray("<img src=x>") << std::optional<QString>() << QString();
        QTest::addRow("one byte over the limit")
            << QByteArray(8'388'609, 'h') << std::optional(QStringLiteral("Hello"))
            << QStringLiteral("Skipped a 8388609 byte HTML clip; the limit is 8388608.");
        // Empty HTML is refused with the same message as HTML that is too long.
        QTest::addRow("empty") << QByteArray() << std::optional<QString>()
                               << QStringLiteral(
                                      "Skipped a 0 byte HTML clip; the limit is 8388608.");
    }

    void html()
    {
        QFETCH(QByteArray, data);
        QFETCH(std::optional<QString>, summary);
        QFETCH(QString, message);

        LogCapture log;
        const std::optional<ProcessedClip> clip
            = ClipProcessor::process(rawClip(RawClip::Html {data, summary}));

        VERIFY_CAPTURE_LOG(log, message);
        QCOMPARE(clip.has_value(), message.isEmpty());
        if (!clip)
            return;
        // The summary becomes the clip's text but adds nothing to the hash or the size: at the
        // limit the size is 8388608, without the five bytes of "Hello".
        ProcessedClip expected = expectedClip(ClipKind::html, sha256("html" + data), data.size());
        expected.text = summary;
        expected.htmlData = data;
        QVERIFY(*clip == expected);
    }

    void readableText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<std::optional<QString>>("expected");

        const auto text = [](const char *value) { return std::optional(QString::fromUtf8(value)); };
        // The entity and the tag after it both turn into white space, which then collapses into
        // one space.
        QTest::addRow("paragraph with an entity and bold")
            << QStringLiteral("<p>Hello&nbsp;<b>world</b></p>") << text("Hello world");
        // Removed markup leaves a space behind, so that the words on either side do not run
        // together.
        QTest::addRow("comment") << QStringLiteral("a<!-- note -->b") << text("a b");
        QTest::addRow("script on one line")
            << QStringLiteral("a<script type=\"x\">var x = 1;</script>b") << text("a b");
        QTest::addRow("script in capitals")
            << QStringLiteral("a<SCRIPT>var x = 1;</Script>b") << text("a b");
        // A script element is dropped with its contents only when it stands on one line; otherwise
        // just its tags go.
        QTest::addRow("script over several lines keeps its text")
            << QStringLiteral("<script>\nvar x = 1;\n</script>") << text("var x = 1;");
        QTest::addRow("style") << QStringLiteral("<style>p { color: red }</style>Text")
                               << text("Text");
        // The element name must match as a whole, not merely begin with "script".
        QTest::addRow("element merely starting with script")
            << QStringLiteral("<scripted>kept</scripted>") << text("kept");
        QTest::addRow("entities") << QStringLiteral("&lt;b&gt; &quot;x&quot; &#39;y&apos; &amp;")
                                  << text("<b> \"x\" 'y' &");
        // Decoding &amp; must not create a new entity that is then decoded in turn: &amp;lt; ends
        // as &lt; and not as <.
        QTest::addRow("escaped entity decoded once")
            << QStringLiteral("&amp;lt; &amp;nbsp;") << text("&lt; &nbsp;");
        QTest::addRow("other entities kept")
            << QStringLiteral("&copy; &#8364;") << text("&copy; &#8364;");
        QTest::addRow("white space collapsed")
            << QStringLiteral("<div>\n  one\t\ttwo\r\n</div>\n<div>three</div>")
            << text("one two three");
        // A non-breaking space counts as white space too, so nothing readable remains and there is
        // no summary at all, not an empty one.
        QTest::addRow("no text") << QStringLiteral("<p> </p><br/>&nbsp;")
                                 << std::optional<QString>();
        QTest::addRow("empty") << QString() << std::optional<QString>();
        QTest::addRow("clipped to a million characters")
            << QStringLiteral("<p>") + QString(1'000'001, u'a') + QStringLiteral("</p>")
            << std::optional(QString(1'000'000, u'a'));
    }

    void readableText()
    {
        QFETCH(QString, html);
        QFETCH(std::optional<QString>, expected);

        QCOMPARE(ClipProcessor::readableText(html), expected);
    }

    void files_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<std::optional<ProcessedClip>>("expected");

        // The paths are joined by line breaks after the tag. The size is 0 because the clip refers
        // to the files and does not hold their contents.
        ProcessedClip two = expectedClip(ClipKind::file, sha256("file/a\n/b"), 0);
        two.filePaths = QStringList {"/a", "/b"};
        QTest::addRow("two paths") << QStringList {"/a", "/b"} << std::optional(two);
        QTest::addRow("no path") << QStringList() << std::optional<ProcessedClip>();
    }

    void files()
    {
        QFETCH(QStringList, paths);
        QFETCH(std::optional<ProcessedClip>, expected);

        QCOMPARE(ClipProcessor::process(rawClip(RawClip::Files {paths})), expected);
    }

    void image_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("isPNG");
        QTest::addColumn<QSize>("pixelSize");
        QTest::addColumn<QSize>("thumbnailSize");

        // Thumbnails fit in a 300 × 300 square and keep the proportions: 600 × 400 is halved to
        // 300 × 200.
        const QImage landscape = quadrants(QSize(600, 400));
        QTest::addRow("png") << encoded(landscape, "png") << true << QSize(600, 400)
                             << QSize(300, 200);
        QTest::addRow("jpeg") << encoded(landscape, "jpeg") << false << QSize(600, 400)
                              << QSize(300, 200);
        QTest::addRow("gif") << gifData(landscape) << false << QSize(600, 400) << QSize(300, 200);
        QTest::addRow("tiff") << encoded(quadrants(QSize(400, 600)), "tiff") << false
                              << QSize(400, 600) << QSize(200, 300);
        // Empty where libheif has no HEVC encoder; image() then skips this row.
        QTest::addRow("heic") << heicData(landscape) << false << QSize(600, 400) << QSize(300, 200);
        // One point becomes one pixel. The thumbnail is 300 high, and 612 × 300 / 792 = 231.8
        // rounds to a width of 232.
        QTest::addRow("pdf") << pdfPage(QSizeF(612, 792)) << false << QSize(612, 792)
                             << QSize(232, 300);
        QTest::addRow("small image, thumbnail not enlarged")
            << encoded(quadrants(QSize(40, 20)), "png") << true << QSize(40, 20) << QSize(40, 20);
    }

    void image()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, isPNG);
        QFETCH(QSize, pixelSize);
        QFETCH(QSize, thumbnailSize);
        if (data.isEmpty())
            QSKIP("This machine cannot write the fixture (no HEVC encoder in libheif).");

        LogCapture log;
        const std::optional<ProcessedClip> clip = ClipProcessor::process(imageClip(data, isPNG));

        VERIFY_CAPTURE_LOG(log, QString());
        QVERIFY(clip);
        QCOMPARE(clip->kind, ClipKind::image);
        QCOMPARE(clip->pixelWidth, std::optional<qint64>(pixelSize.width()));
        QCOMPARE(clip->pixelHeight, std::optional<qint64>(pixelSize.height()));
        // The hash covers the bytes as they were copied, not the PNG made from them.
        QCOMPARE(clip->contentHash, sha256("image" + data));
        QVERIFY(clip->pngData);
        // The size is that of the stored PNG, without the thumbnail and whatever the copied format
        // took.
        QCOMPARE(clip->byteSize, clip->pngData->size());
        // A copied PNG is stored byte for byte and not encoded again.
        if (isPNG)
            QCOMPARE(*clip->pngData, data);
        const QImage png = decodedPng(clip->pngData);
        // Comparing the size first also ends the test when decoding failed, before pixels are read
        // from a null image.
        QCOMPARE(png.size(), pixelSize);
        QCOMPARE(quadrantColors(png), kQuadrantColors);
        const QImage thumbnail = decodedPng(clip->thumbnailData);
        QCOMPARE(thumbnail.size(), thumbnailSize);
        QCOMPARE(quadrantColors(thumbnail), kQuadrantColors);
        QVERIFY(!clip->text && !clip->rtfData && !clip->htmlData && clip->filePaths.isEmpty());
    }

    void orientationIsApplied_data()
    {
        QTest::addColumn<quint16>("orientation");
        QTest::addColumn<QSize>("uprightSize");
        QTest::addColumn<Quadrants>("uprightColors");

        // The rows name the colours in reading order after the turn. In a clockwise quarter turn
        // the bottom left corner moves to the top left, so blue comes first, then red, white and
        // green.
        const auto [red, green, blue, white] = kQuadrantColors;
        // The casts are needed: a plain 1 would go in as int and not fit the quint16 column.
        QTest::addRow("upright") << quint16(1) << QSize(600, 400)
                                 << Quadrants {red, green, blue, white};
        QTest::addRow("half turn")
            << quint16(3) << QSize(600, 400) << Quadrants {white, blue, green, red};
        QTest::addRow("quarter turn clockwise")
            << quint16(6) << QSize(400, 600) << Quadrants {blue, red, white, green};
        QTest::addRow("quarter turn anticlockwise")
            << quint16(8) << QSize(400, 600) << Quadrants {green, white, red, blue};
    }

    void orientationIsApplied()
    {
        QFETCH(quint16, orientation);
        QFETCH(QSize, uprightSize);
        QFETCH(Quadrants, uprightColors);

        const QByteArray jpeg = jpegWithOrientation(quadrants(QSize(600, 400)), orientation);
        const std::optional<ProcessedClip> clip = ClipProcessor::process(imageClip(jpeg, false));

        QVERIFY(clip);
        QCOMPARE(clip->pixelWidth, std::optional<qint64>(uprightSize.width()));
        QCOMPARE(clip->pixelHeight, std::optional<qint64>(uprightSize.height()));
        const QImage png = decodedPng(clip->pngData);
        QCOMPARE(png.size(), uprightSize);
        QCOMPARE(quadrantColors(png), uprightColors);
        const QImage thumbnail = decodedPng(clip->thumbnailData);
        // The longer side goes from 600 to 300 whichever way the picture is turned, so half the
        // upright size is right for every row.
        QCOMPARE(thumbnail.size(), uprightSize / 2);
        QCOMPARE(quadrantColors(thumbnail), uprightColors);
    }

    void gifSizeIsItsLogicalScreen()
    {
        // Screen and frame differ widely, so using the 8 × 8 frame as the size would show. The
        // thumbnail is 300 high and 1000 × 300 / 4000 = 75 wide.
        const QByteArray gif = gifWithScreen(1000, 4000);

        const std::optional<ProcessedClip> clip = ClipProcessor::process(imageClip(gif, false));

        QVERIFY(clip);
        QCOMPARE(clip->pixelWidth, std::optional<qint64>(1000));
        QCOMPARE(clip->pixelHeight, std::optional<qint64>(4000));
        QCOMPARE(decodedPng(clip->pngData).size(), QSize(1000, 4000));
        QCOMPARE(decodedPng(clip->thumbnailData).size(), QSize(75, 300));
    }

    void undecodableImagesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("isPNG");

        QTest::addRow("text") << QByteArray("not an image") << false;
        QTest::addRow("text as PNG") << QByteArray("not an image") << true;
        QTest::addRow("PNG signature only") << QByteArray("\x89PNG\r\n\x1a\n", 8) << true;
        // The file is tiny, but at four bytes a pixel the declared size would need 40 GB. This row
        // and the next three expect a refusal, not an attempt to allocate that much.
        QTest::addRow("PNG declaring 100000 x 100000") << pngDeclaring(100'000, 100'000) << true;
        QTest::addRow("JPEG declaring 65000 x 65000") << jpegDeclaring(65'000, 65'000) << false;
        QTest::addRow("GIF declaring 65535 x 65535") << gifWithScreen(65'535, 65'535) << false;
        QTest::addRow("PDF page of 200000 x 200000 points")
            << pdfPage(QSizeF(200'000, 200'000)) << false;
    }

    void undecodableImagesAreRefused()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, isPNG);

        LogCapture log;
        const std::optional<ProcessedClip> clip = ClipProcessor::process(imageClip(data, isPNG));

        QVERIFY(!clip);
        // The message gives the length of the copied data, not the declared dimensions.
        VERIFY_CAPTURE_LOG(log,
            QStringLiteral("Skipped an image of %1 bytes that could not be decoded.")
                .arg(data.size()));
    }

    // The image comes first in the order, so a copy offering text beside an image that turns
    // out undecodable would lose its text if the image's failure were the copy's.
    void anUndecodableImageGivesWayToWhatWasCopiedWithIt_data()
    {
        QTest::addColumn<RawClip>("raw");
        QTest::addColumn<ProcessedClip>("expected");
        QTest::addColumn<QString>("message");

        const QByteArray rtf("{\\rtf1 caption}");
        const QByteArray notAnImage(5000, 'x');
        // The expected clip is the one the same text would give if copied alone, RTF included;
        // only the message tells that there was an image.
        QTest::addRow("text beside bytes that are no image")
            << imageClip(notAnImage, false, RawClip::Text {QStringLiteral("caption"), rtf})
            << expectedText(QStringLiteral("caption"), ClipKind::text, rtf)
            << QStringLiteral("Skipped an image of 5000 bytes that could not be decoded; recorded "
                              "the text copied with it.");
        const QByteArray html("<p>Hi</p>");
        const QByteArray signatureOnly("\x89PNG\r\n\x1a\n", 8);
        // The hash has the "html" tag and covers the HTML only, so nothing of the failed image
        // enters the clip.
        ProcessedClip expectedHtml
            = expectedClip(ClipKind::html, sha256("html" + html), html.size());
        expectedHtml.text = QStringLiteral("Hi");
        expectedHtml.htmlData = html;
        QTest::addRow("HTML beside a PNG signature only")
            << imageClip(signatureOnly, true, RawClip::Html {html, QStringLiteral("Hi")})
            << expectedHtml
            << QStringLiteral("Skipped an image of 8 bytes that could not be decoded; recorded "
                              "the HTML copied with it.");
    }

    void anUndecodableImageGivesWayToWhatWasCopiedWithIt()
    {
        QFETCH(RawClip, raw);
        QFETCH(ProcessedClip, expected);
        QFETCH(QString, message);

        LogCapture log;
        const std::optional<ProcessedClip> clip = ClipProcessor::process(raw);

        VERIFY_CAPTURE_LOG(log, message);
        QVERIFY(clip);
        QVERIFY(*clip == expected);
    }

    void imageSizeLimit_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<QString>("message");

        // The limit is 20 × 1024 × 1024 bytes.
        QTest::addRow("at the limit") << qsizetype(20'971'520) << QString();
        QTest::addRow("one byte over the limit") << qsizetype(
            20'971'521) << QStringLiteral("Skipped a 20971521 byte image; the limit is 20971520.");
    }

    void imageSizeLimit()
    {
        QFETCH(qsizetype, size);
        QFETCH(QString, message);

        // Both sizes are valid PNGs with the same small picture, so only the length can be the
        // reason for refusing the larger one.
        const QByteArray png = pngOfSize(size);
        // Checks the fixture itself: a file one byte off would test the wrong side of the limit.
        QCOMPARE(png.size(), size);
        LogCapture log;
        const std::optional<ProcessedClip> clip = ClipProcessor::process(imageClip(png, true));

        VERIFY_CAPTURE_LOG(log, message);
        QCOMPARE(clip.has_value(), message.isEmpty());
    }

    void imageHashFollowsTheCopiedBytes()
    {
        const QImage picture = quadrants(QSize(64, 48));
        const QByteArray jpeg = encoded(picture, "jpeg");

        const auto first = ClipProcessor::process(imageClip(jpeg, false));
        const auto again = ClipProcessor::process(imageClip(jpeg, false));
        // The same picture in other bytes counts as other content, since the hash does not look at
        // pixels.
        const auto asPng = ClipProcessor::process(imageClip(encoded(picture, "png"), true));

        QVERIFY(first && again && asPng);
        QCOMPARE(again->contentHash, first->contentHash);
        QVERIFY(asPng->contentHash != first->contentHash);
    }

    void processingOnManyThreadsAtOnce()
    {
        QList<RawClip> clips;
        // Eight rounds of six clips make 48. The widths run from 200 to 270, so the pictures
        // differ from round to round and a result mixed up between threads would show.
        for (int i = 0; i < 8; ++i) {
            const QImage picture = quadrants(QSize(200 + 10 * i, 150));
            clips.append(imageClip(encoded(picture, "png"), true));
            clips.append(imageClip(encoded(picture, "jpeg"), false));
            // Without an HEVC encoder this is an image clip with no data. The comparison still
            // holds, as both passes get the same input.
            clips.append(imageClip(heicData(picture), false));
            clips.append(imageClip(pdfPage(QSizeF(picture.size())), false));
            clips.append(rawClip(RawClip::Html {QByteArray("<p>x</p>"), QStringLiteral("x")}));
            clips.append(textClip(QStringLiteral("git log -%1").arg(i)));
        }
        // The results of a single thread come first and serve as the reference for the parallel
        // run.
        QList<std::optional<ProcessedClip>> oneByOne;
        for (const RawClip &clip : clips)
            oneByOne.append(ClipProcessor::process(clip));

        // Waits for all results and returns them in the order of the input, so the two lists can
        // be compared position by position.
        const QList<std::optional<ProcessedClip>> together
            = QtConcurrent::blockingMapped(clips, &ClipProcessor::process);

        QVERIFY(together == oneByOne);
    }
};

// Supplies main(), which creates the application object before the tests run. The moc output is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestClipProcessor)
#include "tst_clipprocessor.moc"
