#pragma once

#include "Imaging/ImageSource.h"

#include <QImageIOHandler>

// PNG, JPEG, GIF, TIFF and whatever else Qt's image plugins read. The header is read once here;
// every decode runs a fresh QImageReader, since a reader reads its device only once.
class RasterImageSource final : public ImageSource {
public:
    // Nothing when no image plugin recognises the data or its header gives no size.
    static std::unique_ptr<RasterImageSource> open(const QByteArray &data);

    QSize pixelSize() const override;
    bool mayReorient() const override;
    QImage image() override;
    QImage thumbnail(int maxPixelSize) override;

private:
    RasterImageSource(
        QByteArray data, QSize storedSize, QImageIOHandler::Transformations transformation);

    enum class Quality { full, fast };

    QImage read(QSize scaledSize, Quality quality) const;
    bool turnsQuarter() const;

    QByteArray m_data;
    QSize m_storedSize; // before the orientation is applied
    QImageIOHandler::Transformations m_transformation;
};
