/*
 * Opens libheif at run time and fills a table of function pointers, all or nothing. The outcome of
 * the first get() is kept, failure included, so a library that could not be loaded is neither
 * tried nor logged again.
 */
#include "Imaging/HeifLibrary.h"

#include "Platform/Support/Logging.h"

#include <dlfcn.h>

#include <optional>

namespace {

// The library's soname, as the package that provides the headers we build against installs it.
constexpr auto kLibraryName = "libheif.so.1";

// Function is deduced from the table's member, so the untyped address from dlsym takes the
// signature that libheif's header declares.
template<typename Function>
bool resolve(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        qCWarning(lcCapture, "libheif has no function %s: HEIC images cannot be read.", name);
    return function != nullptr;
}

std::optional<HeifLibrary> load()
{
    // Never closed: images may be decoded until the process ends.
    void *library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qCWarning(lcCapture, "Could not load %s: HEIC images cannot be read (%s).", kLibraryName,
            dlerror());
        return std::nullopt;
    }
    HeifLibrary heif;
// One name gives both the symbol to look up and the member to fill, so they cannot drift apart.
// The chain stops at the first missing function, and the log names just that one.
#define SORRELWICK_RESOLVE(name) resolve(library, #name, heif.name)
    const bool complete = SORRELWICK_RESOLVE(heif_check_filetype)
        && SORRELWICK_RESOLVE(heif_context_alloc) && SORRELWICK_RESOLVE(heif_context_free)
        && SORRELWICK_RESOLVE(heif_context_read_from_memory_without_copy)
        && SORRELWICK_RESOLVE(heif_context_get_primary_image_handle)
        && SORRELWICK_RESOLVE(heif_image_handle_release)
        && SORRELWICK_RESOLVE(heif_image_handle_get_width)
        && SORRELWICK_RESOLVE(heif_image_handle_get_height)
        && SORRELWICK_RESOLVE(heif_image_handle_has_alpha_channel)
        && SORRELWICK_RESOLVE(heif_decode_image) && SORRELWICK_RESOLVE(heif_image_release)
        && SORRELWICK_RESOLVE(heif_image_get_plane_readonly)
        && SORRELWICK_RESOLVE(heif_image_get_width) && SORRELWICK_RESOLVE(heif_image_get_height);
#undef SORRELWICK_RESOLVE
    if (!complete)
        return std::nullopt;
    return heif;
}

} // namespace

const HeifLibrary *HeifLibrary::get()
{
    static const std::optional<HeifLibrary> library = load();
    return library ? &*library : nullptr;
}
