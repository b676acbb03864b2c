#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>

// The entry points of the PDF renderer module, which holds everything of QtPdf the application
// uses. It is a module of its own, loaded on first use (PdfLibrary), so that QtPdf and its
// libraries are not mapped at every start. Plain C names, so the loader finds them with dlsym;
// the types are Qt's, which the module and the application share.
extern "C" {
// The document in data (the document keeps its own reference to the bytes); none when QtPdf
// cannot load it or it has no page.
void *sorrelwick_pdf_open(const QByteArray *data);
void sorrelwick_pdf_close(void *document);
// The first page's size in points.
void sorrelwick_pdf_page_size(void *document, QSizeF *size);
// The first page rendered at size.
void sorrelwick_pdf_render(void *document, const QSize *size, QImage *image);
}
