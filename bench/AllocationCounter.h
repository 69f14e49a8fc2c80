#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Counts the heap allocations of the whole process. Linking AllocationCounter.cpp
// into an executable replaces every form of the global operator new and delete
// (plain, array, nothrow, aligned) and, in builds without a sanitizer on glibc,
// the malloc family too, so allocations made by Qt containers (which use malloc)
// are seen as well. Sanitizer builds keep their own malloc and count operator new only.
class cAllocationCounter
{
public:
    // Allocations so far: every successful operator new and every malloc, calloc,
    // realloc to a non-zero size, memalign, posix_memalign and aligned_alloc.
    static std::uint64_t Allocations();
    static std::uint64_t Bytes();
    // Allocations of at least the given size (0, the default, counts none), for
    // benchmarks that must allocate no buffers while small objects come and go. While
    // a size is set, Arm keeps the callers of those allocations only.
    static void SetLargeAllocationSize(std::size_t bytes);
    static std::uint64_t LargeAllocations();

    // True when the malloc family is counted, not only operator new.
    static bool CountsMalloc();
    // "operator new and malloc" or "operator new only (sanitizer build)".
    static const char* Scope();

    // Checks that an operator new and (when counted) a malloc made here are seen;
    // a counter that sees nothing would make every zero meaningless.
    static bool SelfTest();

    // While armed, the return addresses of the first kMaxCallers allocations are
    // kept, so a failing benchmark can say where its allocations came from.
    static constexpr int kMaxCallers = 8;
    static void Arm();
    static void Disarm();
    // Prints the kept callers as module+offset (for addr2line) and symbol, one a line.
    static void PrintCallers(std::FILE* out);
};
