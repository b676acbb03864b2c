#pragma once

#include "Imaging/ImageSource.h"

struct heif_context;
struct heif_image_handle;

// HEIC (and any other HEIF file libheif reads): the primary image. HEVC cannot be decoded at
// reduced size, so the thumbnail is scaled from the full decode, which is kept for it.
class HeifImageSource final : public ImageSource {
public:
    static bool recognises(const QByteArray &data);
    // Nothing when libheif cannot read the file or it has no primary image.
    static std::unique_ptr<HeifImageSource> open(const QByteArray &data);

    ~HeifImageSource() override;

    QSize pixelSize() const override;
    bool mayReorient() const override;
    QImage image() override;
    QImage thumbnail(int maxPixelSize) override;

private:
    struct ContextDeleter {
        void operator()(heif_context *context) const;
    };
    struct HandleDeleter {
        void operator()(const heif_image_handle *handle) const;
    };

    HeifImageSource(QByteArray data, std::unique_ptr<heif_context, ContextDeleter> context,
        std::unique_ptr<const heif_image_handle, HandleDeleter> handle);

    QImage decode() const;

    QByteArray m_data; // libheif reads it in place: it must outlive the context
    std::unique_ptr<heif_context, ContextDeleter> m_context;
    std::unique_ptr<const heif_image_handle, HandleDeleter> m_handle;
    QImage m_decoded;
};
