#pragma once

#include "Imaging/PdfRenderer.h"

// The PDF renderer module, loaded on first use rather than at start: QtPdf with its libraries is
// one of the largest parts of what the dynamic loader maps, and only PDF copies need it. The
// module lies in lib/sorrelwick beside the executable's folder (build and install trees alike)
// and is loaded by that absolute path: the programs carry no library search path.
struct PdfLibrary {
    // Loads the module once, on any thread; none when it or one of its functions is missing,
    // which was said in the log.
    static const PdfLibrary *get();

    decltype(&::sorrelwick_pdf_open) open = nullptr;
    decltype(&::sorrelwick_pdf_close) close = nullptr;
    decltype(&::sorrelwick_pdf_page_size) pageSize = nullptr;
    decltype(&::sorrelwick_pdf_render) render = nullptr;
};
