#pragma once

#include <QByteArray>

#include <optional>

class QImage;

// Lossless PNG encoding tuned for speed: clipboard images are stored as soon as they are copied,
// so a little size is traded for much less time (zlib level 1 and the Up filter on every row,
// with bands of rows compressed on separate threads and joined into one stream). Decoding the
// result gives back exactly the image's pixels: 16-bit images stay 16-bit, alpha stays
// unpremultiplied as PNG stores it, greys stay grey. The image's colour profile and pixel density
// are kept.
//
// Stateless; may run on any thread, also on a thread pool's. The bands run on threads of its own.
namespace PngEncoder {

// Nothing for a null image or when the encoder fails.
std::optional<QByteArray> encode(const QImage &image);

} // namespace PngEncoder
