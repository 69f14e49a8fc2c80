/*
 * Opens the shared library at run time and fills a table of function pointers by name. The first
 * call of ZipLibrary does this inside a static local; later calls read the same result, failure
 * included, so a failed load is not tried again. Callers get the table only when every name was
 * found.
 */
#include "shows/files/ZipLibrary.h"

#include <dlfcn.h>

namespace {

struct sLoadedZipLibrary
{
    sZipLibrary functions;
    bool loaded = false;
    std::string why;
};

template<typename tFunction>
bool ResolveZipFunction(void* handle, const char* name, tFunction& function, std::string& why)
{
    function = reinterpret_cast<tFunction>(::dlsym(handle, name));
    if (!function)
        why = std::string(STAGIO_LIBZIP_SONAME " has no ") + name;
    return function != nullptr;
}

sLoadedZipLibrary LoadZipLibrary()
{
    sLoadedZipLibrary library;
    // Kept loaded for the rest of the run once it is.
    void* handle = ::dlopen(STAGIO_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        // dlerror may return null, and a std::string must not be built from that.
        library.why = error ? error : STAGIO_LIBZIP_SONAME " could not be loaded";
        return library;
    }
    sZipLibrary& f = library.functions;
    std::string& why = library.why;
    // The chain stops at the first missing name, so why holds that one and the later pointers stay
    // null.
    library.loaded = ResolveZipFunction(handle, "zip_open", f.open, why) && ResolveZipFunction(handle, "zip_close", f.close, why)
        && ResolveZipFunction(handle, "zip_discard", f.discard, why) && ResolveZipFunction(handle, "zip_strerror", f.strerror, why)
        && ResolveZipFunction(handle, "zip_get_num_entries", f.getNumEntries, why)
        && ResolveZipFunction(handle, "zip_dir_add", f.dirAdd, why) && ResolveZipFunction(handle, "zip_file_add", f.fileAdd, why)
        && ResolveZipFunction(handle, "zip_source_file", f.sourceFile, why)
        && ResolveZipFunction(handle, "zip_source_free", f.sourceFree, why)
        && ResolveZipFunction(handle, "zip_error_init_with_code", f.errorInitWithCode, why)
        && ResolveZipFunction(handle, "zip_error_strerror", f.errorStrerror, why)
        && ResolveZipFunction(handle, "zip_error_fini", f.errorFini, why);
    return library;
}

} // namespace

const sZipLibrary* ZipLibrary(std::string* why)
{
    // The language runs this initialiser once; other threads that arrive meanwhile wait for it.
    static const sLoadedZipLibrary library = LoadZipLibrary();
    if (why)
        *why = library.why;
    return library.loaded ? &library.functions : nullptr;
}
