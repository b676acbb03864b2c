#include "Platform/PdfImageSource.h"

std::unique_ptr<PdfImageSource> PdfImageSource::open(const QByteArray &data)
{
    std::unique_ptr<PdfImageSource> source(new PdfImageSource(data));
    if (source->m_document.status() != QPdfDocument::Status::Ready
        || source->m_document.pageCount() < 1)
        return nullptr;
    return source;
}

bool PdfImageSource::recognises(const QByteArray &data)
{
    return data.startsWith("%PDF-");
}

PdfImageSource::PdfImageSource(const QByteArray &data)
{
    m_buffer.setData(data);
    m_buffer.open(QIODevice::ReadOnly);
    // A buffer is random-access with all its bytes present, so the document loads at once.
    m_document.load(&m_buffer);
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
    return m_document.render(0, pageSize());
}

QImage PdfImageSource::thumbnail(int maxPixelSize)
{
    return m_document.render(0, fittedSize(pageSize(), maxPixelSize));
}

QSize PdfImageSource::pageSize() const
{
    // One point is one pixel at 72 pixels per inch.
    return m_document.pagePointSize(0).toSize();
}
