// Loads the CUPS library on first use (see cups_runtime.h why).
#include "platform/cups_runtime.h"

#include <dlfcn.h>

namespace {

const char *const kLibrary = "libcups.so.2";

plat::CupsLibrary load() {
    plat::CupsLibrary lib;
    void *h = dlopen(kLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (h == nullptr)
        return lib;
    bool complete = true;
#define HOARDIX_CUPS_LOOKUP(name)                                                                  \
    lib.name = reinterpret_cast<decltype(lib.name)>(dlsym(h, #name));                              \
    complete = complete && lib.name != nullptr;
    HOARDIX_CUPS_ROUTINES(HOARDIX_CUPS_LOOKUP)
#undef HOARDIX_CUPS_LOOKUP
    if (!complete) {
        // An old library without the routines of today's destinations.
        dlclose(h);
        return plat::CupsLibrary{};
    }
    return lib;
}

} // namespace

const plat::CupsLibrary *plat::cups_library() {
    static const CupsLibrary lib = load();
    return lib.httpConnect2 != nullptr ? &lib : nullptr;
}
