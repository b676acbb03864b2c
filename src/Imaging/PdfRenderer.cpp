#include "Imaging/PdfRenderer.h"

#include <QBuffer>
#include <QPdfDocument>

#include <memory>

namespace {

struct Document {
    QBuffer buffer; // read by the document: declared first so that it is destroyed last
    QPdfDocument pdf;
};

} // namespace

void *sorrelwick_pdf_open(const QByteArray *data)
{
    auto document = std::make_unique<Document>();
    document->buffer.setData(*data);
    document->buffer.open(QIODevice::ReadOnly);
    // A buffer is random-access with all its bytes present, so the document loads at once.
    document->pdf.load(&document->buffer);
    if (document->pdf.status() != QPdfDocument::Status::Ready || document->pdf.pageCount() < 1)
        return nullptr;
    return document.release();
}

void sorrelwick_pdf_close(void *document)
{
    delete static_cast<Document *>(document);
}

void sorrelwick_pdf_page_size(void *document, QSizeF *size)
{
    *size = static_cast<Document *>(document)->pdf.pagePointSize(0);
}

void sorrelwick_pdf_render(void *document, const QSize *size, QImage *image)
{
    *image = static_cast<Document *>(document)->pdf.render(0, *size);
}
