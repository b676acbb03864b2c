#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>

// One image held in memory, read as the system's image sources read it: the pixel size from the
// file's own header, the whole image, and a thumbnail decoded at reduced size where the codec
// can. Raster formats go through QImageReader, HEIC through libheif, PDF (its first page)
// through QtPdf. Images come out upright: the orientation the file records is applied.
//
// A source belongs to one thread at a time; separate sources may work on any threads at once.
class ImageSource {
public:
    // Nothing when no decoder recognises the data or it holds no image, and nothing for a file
    // that declares a pixel size whose decoding would pass Qt's image allocation limit: a few
    // bytes can declare gigapixels, and such an image counts as undecodable.
    static std::unique_ptr<ImageSource> fromData(const QByteArray &data);

    virtual ~ImageSource() = default;

    // The upright width and height as the file's header states them.
    virtual QSize pixelSize() const = 0;
    // Whether decoding may turn or mirror the stored pixels to show them upright.
    virtual bool mayReorient() const = 0;
    // The whole image at full size; a null image when decoding fails.
    virtual QImage image() = 0;
    // The image scaled down to at most maxPixelSize on its longer side (never enlarged);
    // a null image when decoding fails.
    virtual QImage thumbnail(int maxPixelSize) = 0;

protected:
    static QSize fittedSize(QSize size, int maxPixelSize);

private:
    static std::unique_ptr<ImageSource> open(const QByteArray &data);
    static bool exceedsAllocationLimit(QSize size);
};
