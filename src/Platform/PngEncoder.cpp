/*
 * Encodes a QImage as a PNG in memory with libspng. encode() picks a Layout, converts the pixels
 * to it and configures the context, then encodeRows() feeds the rows and takeBuffer() collects the
 * finished bytes. A step that reports failure ends the encoding with nothing, and the context's
 * unique_ptr frees it on each way out.
 */
#include "Platform/PngEncoder.h"

#include <QColorSpace>
#include <QImage>

#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Measured on a 12-megapixel photo and a 4K screenshot: level 1 with the Up filter writes
// about as small a file as zlib's default level with adaptive filters, several times faster.
constexpr int kCompressionLevel = 1;
constexpr int kFilterChoice = SPNG_FILTER_CHOICE_UP;

// How the image's pixels are laid out for the file: the QImage format whose rows are the PNG's
// rows byte for byte (16-bit samples in host order, as libspng takes them).
struct Layout {
    QImage::Format format;
    uint8_t colorType;
    uint8_t bitDepth;
    int bytesPerPixel;
};

// Formats with more than 8 bits per channel, which an 8-bit layout would cut down. Grayscale16 is
// absent because layoutFor() picks it out beforehand.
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
        return {QImage::Format_Grayscale16, SPNG_COLOR_TYPE_GRAYSCALE, 16, 2};
    // Tested before the alpha channel, because a format such as RGBA64 has one too and would
    // otherwise end up with 8 bits. Deep formats without alpha also take this layout, the only
    // 16-bit one for colour.
    if (hasDeepSamples(image.format()))
        return {QImage::Format_RGBA64, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16, 8};
    if (image.format() == QImage::Format_Grayscale8)
        return {QImage::Format_Grayscale8, SPNG_COLOR_TYPE_GRAYSCALE, 8, 1};
    if (image.hasAlphaChannel())
        return {QImage::Format_RGBA8888, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, 4};
    return {QImage::Format_RGB888, SPNG_COLOR_TYPE_TRUECOLOR, 8, 3};
}

using Context = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

// The colour profile and pixel density, so that the file shows as the original did.
bool setMetadata(spng_ctx *context, const QImage &image)
{
    QByteArray profile
        = image.colorSpace().isValid() ? image.colorSpace().iccProfile() : QByteArray();
    if (!profile.isEmpty()) {
        spng_iccp iccp {};
        std::strcpy(iccp.profile_name, "ICC profile");
        iccp.profile_len = size_t(profile.size());
        iccp.profile = profile.data();
        if (spng_set_iccp(context, &iccp) != 0)
            return false;
    }
    // Written only when both axes have a density. QImage counts dots per metre, the unit that the
    // final 1 selects in the pHYs chunk, so the numbers go in unconverted.
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        spng_phys density {uint32_t(image.dotsPerMeterX()), uint32_t(image.dotsPerMeterY()), 1};
        if (spng_set_phys(context, &density) != 0)
            return false;
    }
    return true;
}

bool encodeRows(spng_ctx *context, const QImage &pixels, const Layout &layout)
{
    // With no image passed, progressive mode only prepares the encoder for the rows below. The
    // finalize flag lets the last row also complete the file.
    if (spng_encode_image(
            context, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE)
        != 0)
        return false;
    // The length without the padding QImage puts after a row: 5 pixels of RGB888 are 15 bytes,
    // while the scan line takes 16. That is why rows go in one at a time.
    const size_t rowLength = size_t(pixels.width()) * size_t(layout.bytesPerPixel);
    int result = 0;
    for (int y = 0; y < pixels.height() && result == 0; ++y)
        result = spng_encode_row(context, pixels.constScanLine(y), rowLength);
    // The last row answers with SPNG_EOI instead of 0, so this non-zero code is the success and
    // both 0 and other codes mean an incomplete file.
    return result == SPNG_EOI;
}

std::optional<QByteArray> takeBuffer(spng_ctx *context)
{
    size_t length = 0;
    int error = 0;
    void *buffer = spng_get_png_buffer(context, &length, &error);
    if (!buffer || error != 0)
        return std::nullopt;
    // The buffer comes from malloc and belongs to the caller, so it is released with std::free
    // once QByteArray has copied the bytes.
    const std::unique_ptr<void, decltype(&std::free)> owned(buffer, &std::free);
    return QByteArray(static_cast<const char *>(buffer), qsizetype(length));
}

} // namespace

namespace PngEncoder {

std::optional<QByteArray> encode(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    const Layout layout = layoutFor(image);
    const QImage pixels = image.convertToFormat(layout.format);
    const Context context(spng_ctx_new(SPNG_CTX_ENCODER), &spng_ctx_free);
    // The conversion yields a null image when its memory cannot be allocated.
    if (!context || pixels.isNull())
        return std::nullopt;
    spng_ihdr header {};
    header.width = uint32_t(pixels.width());
    header.height = uint32_t(pixels.height());
    header.bit_depth = layout.bitDepth;
    header.color_type = layout.colorType;
    // The || chain stops at the first failure and keeps the needed order: options, header and
    // metadata have to be in place before encodeRows() starts writing. The metadata is read from
    // the original image, the rows from the converted one.
    if (spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1) != 0
        || spng_set_option(context.get(), SPNG_IMG_COMPRESSION_LEVEL, kCompressionLevel) != 0
        || spng_set_option(context.get(), SPNG_FILTER_CHOICE, kFilterChoice) != 0
        || spng_set_ihdr(context.get(), &header) != 0 || !setMetadata(context.get(), image)
        || !encodeRows(context.get(), pixels, layout))
        return std::nullopt;
    return takeBuffer(context.get());
}

} // namespace PngEncoder
