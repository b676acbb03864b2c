#pragma once

#include "Platform/ImageSource.h"

#include <QBuffer>
#include <QPdfDocument>

// A PDF's first page, rendered at 72 pixels per inch as the image; the thumbnail is rendered
// at its own size rather than scaled from the full page.
class PdfImageSource final : public ImageSource {
public:
    static bool recognises(const QByteArray &data);
    // Nothing when QtPdf cannot load the document or it has no page.
    static std::unique_ptr<PdfImageSource> open(const QByteArray &data);

    QSize pixelSize() const override;
    bool mayReorient() const override;
    QImage image() override;
    QImage thumbnail(int maxPixelSize) override;

private:
    explicit PdfImageSource(const QByteArray &data);

    QSize pageSize() const;

    QBuffer m_buffer; // read by the document: declared first so that it is destroyed last
    QPdfDocument m_document;
};
