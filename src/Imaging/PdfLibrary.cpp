#include "Imaging/PdfLibrary.h"

#include "Platform/Support/Logging.h"

#include <QFileInfo>

#include <dlfcn.h>

#include <optional>

namespace {

constexpr auto kModuleFolder = "/../lib/sorrelwick/";
constexpr auto kModuleName = "libsorrelwick-pdf.so";

// Beside the folder of the running executable, followed through links to the real file, so a
// linked launcher still finds the module of the version it starts.
QByteArray modulePath()
{
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFile::encodeName(QFileInfo(executable).absolutePath() + QLatin1String(kModuleFolder)
        + QLatin1String(kModuleName));
}

template<typename Function>
bool resolve(void *module, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(module, name));
    if (!function)
        qCWarning(lcCapture, "%s has no function %s: PDF pages cannot be read.", kModuleName, name);
    return function != nullptr;
}

std::optional<PdfLibrary> load()
{
    const QByteArray path = modulePath();
    // Never closed: pages may be rendered until the process ends.
    void *module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        qCWarning(lcCapture, "Could not load %s: PDF pages cannot be read (%s).", path.constData(),
            dlerror());
        return std::nullopt;
    }
    PdfLibrary pdf;
    const bool complete = resolve(module, "sorrelwick_pdf_open", pdf.open)
        && resolve(module, "sorrelwick_pdf_close", pdf.close)
        && resolve(module, "sorrelwick_pdf_page_size", pdf.pageSize)
        && resolve(module, "sorrelwick_pdf_render", pdf.render);
    if (!complete)
        return std::nullopt;
    return pdf;
}

} // namespace

const PdfLibrary *PdfLibrary::get()
{
    static const std::optional<PdfLibrary> library = load();
    return library ? &*library : nullptr;
}
