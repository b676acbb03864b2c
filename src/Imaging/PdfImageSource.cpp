/*
 * Passes each request to the PDF module with the document pointer that open() obtained and the
 * destructor gives back. No rendering is kept, so each image() or thumbnail() call draws the page
 * again.
 */
#include "Imaging/PdfImageSource.h"

#include "Imaging/PdfLibrary.h"

std::unique_ptr<PdfImageSource> PdfImageSource::open(const QByteArray &data)
{
    const PdfLibrary *library = PdfLibrary::get();
    if (!library)
        return nullptr;
    void *document = library->open(&data);
    if (!document)
        return nullptr;
    return std::unique_ptr<PdfImageSource>(new PdfImageSource(*library, document));
}

bool PdfImageSource::recognises(const QByteArray &data)
{
    return data.startsWith("%PDF-");
}

PdfImageSource::PdfImageSource(const PdfLibrary &library, void *document)
    : m_library(library)
    , m_document(document)
{
}

PdfImageSource::~PdfImageSource()
{
    m_library.close(m_document);
}

QSize PdfImageSource::pixelSize() const
{
    return pageSize();
}

bool PdfImageSource::mayReorient() const
{
    return false;
}

QImage PdfImageSource::image()
{
    return render(pageSize());
}

QImage PdfImageSource::thumbnail(int maxPixelSize)
{
    // A page of 595 by 842 fitted to 421 is rendered at 298 by 421.
    return render(fittedSize(pageSize(), maxPixelSize));
}

QSize PdfImageSource::pageSize() const
{
    QSizeF points;
    // Fractions of a point are rounded to the nearest pixel: 595.28 by 841.89 becomes 595 by 842.
    m_library.pageSize(m_document, &points);
    // One point is one pixel at 72 pixels per inch.
    return points.toSize();
}

QImage PdfImageSource::render(QSize size) const
{
    QImage image;
    m_library.render(m_document, &size, &image);
    return image;
}
