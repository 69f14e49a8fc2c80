#pragma once

#include <zip.h>

#include <string>

// libzip, loaded the first time an archive is made: the program starts without it and
// without the libraries it brings (its cryptography among them), which only sharing a
// show ever needs. The functions of the library this program uses, resolved together.
struct sZipLibrary
{
    decltype(&::zip_open) open = nullptr;
    decltype(&::zip_close) close = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_strerror) strerror = nullptr;
    decltype(&::zip_get_num_entries) getNumEntries = nullptr;
    decltype(&::zip_dir_add) dirAdd = nullptr;
    decltype(&::zip_file_add) fileAdd = nullptr;
    decltype(&::zip_source_file) sourceFile = nullptr;
    decltype(&::zip_source_free) sourceFree = nullptr;
    decltype(&::zip_error_init_with_code) errorInitWithCode = nullptr;
    decltype(&::zip_error_strerror) errorStrerror = nullptr;
    decltype(&::zip_error_fini) errorFini = nullptr;
};

// The library, loaded on the first call (any thread); null when it cannot be loaded or
// lacks a function, with the reason in *why (the same on every later call).
const sZipLibrary* ZipLibrary(std::string* why = nullptr);
