#pragma once

#include "Imaging/ImageSource.h"

#include <QByteArray>

struct PdfLibrary;

// A PDF's first page, rendered at 72 pixels per inch as the image; the thumbnail is rendered
// at its own size rather than scaled from the full page. Rendered by the PDF renderer module.
class PdfImageSource final : public ImageSource {
public:
    static bool recognises(const QByteArray &data);
    // Nothing when the module is missing, or QtPdf cannot load the document or it has no page.
    static std::unique_ptr<PdfImageSource> open(const QByteArray &data);
    ~PdfImageSource() override;

    QSize pixelSize() const override;
    bool mayReorient() const override;
    QImage image() override;
    QImage thumbnail(int maxPixelSize) override;

private:
    PdfImageSource(const PdfLibrary &library, void *document);

    QSize pageSize() const;
    QImage render(QSize size) const;

    const PdfLibrary &m_library;
    void *m_document;
};
