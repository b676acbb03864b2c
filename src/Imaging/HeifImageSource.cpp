/*
 * Reads a HEIF image through the function table of HeifLibrary: recognises() tests the leading
 * bytes, open() makes a context and takes the primary image's handle from it, and image() decodes
 * that handle into a QImage that later calls and thumbnail() share. The size is asked of the
 * handle, so pixelSize() decodes nothing.
 */
#include "Imaging/HeifImageSource.h"

#include "Imaging/HeifLibrary.h"

namespace {

bool succeeded(const heif_error &error)
{
    return error.code == heif_error_Ok;
}

struct ImageDeleter {
    void operator()(const heif_image *image) const
    {
        HeifLibrary::get()->heif_image_release(image);
    }
};

// The bytes libheif wants to see before it can tell a HEIF file.
constexpr int kFileTypeBytes = 12;

} // namespace

void HeifImageSource::ContextDeleter::operator()(heif_context *context) const
{
    // get() is not checked for null: a context can only have come from the loaded library, and
    // unique_ptr skips its deleter for a null pointer.
    HeifLibrary::get()->heif_context_free(context);
}

void HeifImageSource::HandleDeleter::operator()(const heif_image_handle *handle) const
{
    HeifLibrary::get()->heif_image_handle_release(handle);
}

bool HeifImageSource::recognises(const QByteArray &data)
{
    const HeifLibrary *heif = HeifLibrary::get();
    // The check is handed a fixed 12 bytes, so shorter data, say 11 bytes, must be turned away
    // first or it would be read past its end.
    if (data.size() < kFileTypeBytes || !heif)
        return false;
    // "Maybe" is the answer for HEIF files whose major brand is the generic one ("mif1").
    const heif_filetype_result type = heif->heif_check_filetype(
        reinterpret_cast<const uint8_t *>(data.constData()), kFileTypeBytes);
    return type == heif_filetype_yes_supported || type == heif_filetype_maybe;
}

std::unique_ptr<HeifImageSource> HeifImageSource::open(const QByteArray &data)
{
    // Only data that recognises() accepted comes here, so the library is loaded.
    const HeifLibrary *heif = HeifLibrary::get();
    std::unique_ptr<heif_context, ContextDeleter> context(heif->heif_context_alloc());
    if (!context)
        return nullptr;
    // The context keeps pointing into these bytes. The QByteArray stored in the source shares the
    // same buffer, so the pointer stays good after the move; a write through m_data could detach
    // it to another buffer.
    if (!succeeded(heif->heif_context_read_from_memory_without_copy(
            context.get(), data.constData(), size_t(data.size()), nullptr)))
        return nullptr;
    heif_image_handle *primary = nullptr;
    if (!succeeded(heif->heif_context_get_primary_image_handle(context.get(), &primary)))
        return nullptr;
    // Declared after the context, as the members are, so that the handle is released before the
    // context it came from.
    std::unique_ptr<const heif_image_handle, HandleDeleter> handle(primary);
    return std::unique_ptr<HeifImageSource>(
        new HeifImageSource(data, std::move(context), std::move(handle)));
}

HeifImageSource::HeifImageSource(QByteArray data,
    std::unique_ptr<heif_context, ContextDeleter> context,
    std::unique_ptr<const heif_image_handle, HandleDeleter> handle)
    : m_data(std::move(data))
    , m_context(std::move(context))
    , m_handle(std::move(handle))
{
}

HeifImageSource::~HeifImageSource() = default;

QSize HeifImageSource::pixelSize() const
{
    // libheif states the size with the container's rotation and mirroring applied.
    const HeifLibrary *heif = HeifLibrary::get();
    return QSize(heif->heif_image_handle_get_width(m_handle.get()),
        heif->heif_image_handle_get_height(m_handle.get()));
}

bool HeifImageSource::mayReorient() const
{
    // The container's rotation and mirroring are not exposed; decoding applies them.
    return true;
}

QImage HeifImageSource::image()
{
    // Null also stands for a failed decode, so after a failure the next call tries again.
    if (m_decoded.isNull())
        m_decoded = decode();
    return m_decoded;
}

QImage HeifImageSource::thumbnail(int maxPixelSize)
{
    // A failed decode passes through: the null image has size 0 by 0, which fittedSize() returns
    // unchanged, and scaling it gives a null image.
    const QImage full = image();
    return full.scaled(
        fittedSize(full.size(), maxPixelSize), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage HeifImageSource::decode() const
{
    const HeifLibrary *heif = HeifLibrary::get();
    // Decides both the layout asked of libheif and the QImage format below; the two must agree on
    // 4 or 3 bytes per pixel.
    const bool hasAlpha = heif->heif_image_handle_has_alpha_channel(m_handle.get());
    heif_image *decoded = nullptr;
    if (!succeeded(heif->heif_decode_image(m_handle.get(), &decoded, heif_colorspace_RGB,
            hasAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr)))
        return QImage();
    const std::unique_ptr<const heif_image, ImageDeleter> image(decoded);
    int stride = 0;
    const uint8_t *pixels
        = heif->heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    if (!pixels)
        return QImage();
    const QImage borrowed(pixels, heif->heif_image_get_width(image.get(), heif_channel_interleaved),
        heif->heif_image_get_height(image.get(), heif_channel_interleaved), stride,
        hasAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // The pixels belong to libheif's image, which is released on return.
    return borrowed.copy();
}
