#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstring>

// Mesa unloads its OpenGL driver when the display closes; the leak checker at exit
// would then report the blocks only the unloaded driver pointed to, as leaks of an
// unknown module that no suppression can name. A program that drew through Mesa calls
// this before it ends: the drivers loaded by then stay loaded, their blocks reachable.
inline void KeepGlDriversLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
