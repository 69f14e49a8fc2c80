/*
 * Replaces the global operator new and delete and, where the glibc branch is compiled in, the
 * malloc family, so that heap allocations can be counted. Each replacement gets its memory from
 * the underlying allocator and, on success, passes the size and its own return address to Note,
 * which updates process-wide atomics. The cAllocationCounter methods read and configure those same
 * atomics. Totals only grow, since freeing is not counted, so a measurement is the difference
 * between two readings. To learn where allocations come from, call Arm, run the code, call Disarm
 * and then PrintCallers.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <dlfcn.h>

// Sanitizers bring their own malloc: there only operator new is replaced.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define STAGIO_BENCH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define STAGIO_BENCH_SANITIZED 1
#endif
#endif

#if !defined(STAGIO_BENCH_SANITIZED) && defined(__GLIBC__)
// __GLIBC__ is defined by the C library's own headers, so this test has to stay below the
// includes.
#define STAGIO_BENCH_COUNT_MALLOC 1
#endif

#if defined(STAGIO_BENCH_COUNT_MALLOC)
// glibc's own entry points, so the replaced malloc family can forward to the real allocator.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void __libc_free(void* pointer);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}
#endif

namespace {

// constinit rules out dynamic initialisation: allocations made by other static constructors may
// come first, and a later initialiser would wipe their counts.
constinit std::atomic<std::uint64_t> gAllocations {0};
constinit std::atomic<std::uint64_t> gBytes {0};
constinit std::atomic<bool> gArmed {false};
// 0 switches the large-allocation count off; any other value is an inclusive threshold in bytes.
constinit std::atomic<std::size_t> gLargeSize {0};
constinit std::atomic<std::uint64_t> gLargeAllocations {0};
// Counts the captures asked for since Arm, not the slots filled, so it can exceed kMaxCallers.
constinit std::atomic<int> gCallerCount {0};
constinit std::atomic<void*> gCallers[cAllocationCounter::kMaxCallers] = {};

// Runs inside malloc and operator new, so it must not allocate: that would call it again without
// end. Relaxed atomics are enough because each counter stands alone and orders no other data.
void Note(std::size_t size, void* caller)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(size, std::memory_order_relaxed);
    const std::size_t large = gLargeSize.load(std::memory_order_relaxed);
    // With a threshold of 4096, a request of 4096 bytes is large and one of 4095 is not.
    const bool isLarge = large != 0 && size >= large;
    if (isLarge)
        gLargeAllocations.fetch_add(1, std::memory_order_relaxed);
    // With no threshold set every allocation qualifies for capture; otherwise only the large ones
    // take a slot.
    if (gArmed.load(std::memory_order_relaxed) && (large == 0 || isLarge)) {
        // fetch_add gives each thread its own slot without a lock. Slots from kMaxCallers on are
        // dropped, which keeps the first callers rather than the latest.
        const int slot = gCallerCount.fetch_add(1, std::memory_order_relaxed);
        if (slot < cAllocationCounter::kMaxCallers)
            gCallers[slot].store(caller, std::memory_order_relaxed);
    }
}

// Goes past the replaced malloc straight to glibc. Calling malloc here would count each operator
// new twice, once there and once in NewOrThrow.
void* RawMalloc(std::size_t size)
{
#if defined(STAGIO_BENCH_COUNT_MALLOC)
    return __libc_malloc(size);
#else
    return std::malloc(size);
#endif
}

void* RawAligned(std::size_t alignment, std::size_t size)
{
    // posix_memalign rejects alignments below the size of a pointer, so on a 64-bit system a
    // request for 4 becomes 8.
    if (alignment < sizeof(void*))
        alignment = sizeof(void*);
#if defined(STAGIO_BENCH_COUNT_MALLOC)
    return __libc_memalign(alignment, size);
#else
    void* pointer = nullptr;
    return posix_memalign(&pointer, alignment, size) == 0 ? pointer : nullptr;
#endif
}

void RawFree(void* pointer)
{
#if defined(STAGIO_BENCH_COUNT_MALLOC)
    __libc_free(pointer);
#else
    std::free(pointer);
#endif
}

// operator new: retries through the new-handler, throws when there is none.
void* NewOrThrow(std::size_t size, std::size_t alignment, void* caller)
{
    // malloc(0) may return null, which would be taken for exhaustion below, while operator new
    // must return a non-null pointer. Such a request is counted as one byte.
    if (size == 0)
        size = 1;
    for (;;) {
        // An alignment of 0 stands for the plain forms of operator new.
        void* pointer = alignment ? RawAligned(alignment, size) : RawMalloc(size);
        if (pointer) {
            Note(size, caller);
            return pointer;
        }
        // Fetched again on each round because a handler may install another one. The loop ends
        // only when memory is found, no handler is left, or the handler throws or does not return.
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

// Shares the throwing path, so the new-handler still runs for nothrow requests. Whatever the
// handler throws is caught too, since an exception leaving a noexcept function would end the
// process.
void* NewOrNull(std::size_t size, std::size_t alignment, void* caller) noexcept
{
    try {
        return NewOrThrow(size, alignment, caller);
    } catch (...) {
        return nullptr;
    }
}

} // namespace

// ---- the replaced global allocation functions --------------------------------

#define STAGIO_CALLER __builtin_return_address(0)

// noinline matters for all the counted entry points: STAGIO_CALLER reads the return address of the
// function it stands in, and once inlined that would be the address of the caller's caller.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    return NewOrThrow(size, 0, STAGIO_CALLER);
}
[[gnu::noinline]] void* operator new[](std::size_t size)
{
    return NewOrThrow(size, 0, STAGIO_CALLER);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return NewOrNull(size, 0, STAGIO_CALLER);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return NewOrNull(size, 0, STAGIO_CALLER);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment)
{
    return NewOrThrow(size, std::size_t(alignment), STAGIO_CALLER);
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return NewOrThrow(size, std::size_t(alignment), STAGIO_CALLER);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NewOrNull(size, std::size_t(alignment), STAGIO_CALLER);
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NewOrNull(size, std::size_t(alignment), STAGIO_CALLER);
}

// Every form of delete ends in RawFree, as plain and aligned blocks come from the same allocator
// and are released the same way. Size and alignment arguments are therefore ignored.
void operator delete(void* pointer) noexcept
{
    RawFree(pointer);
}
void operator delete[](void* pointer) noexcept
{
    RawFree(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    RawFree(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    RawFree(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept
{
    RawFree(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept
{
    RawFree(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept
{
    RawFree(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept
{
    RawFree(pointer);
}
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept
{
    RawFree(pointer);
}
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept
{
    RawFree(pointer);
}
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    RawFree(pointer);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    RawFree(pointer);
}

#if defined(STAGIO_BENCH_COUNT_MALLOC)
// The malloc family, replaced for the whole process (Qt's containers allocate here).
extern "C" {

[[gnu::noinline]] void* malloc(std::size_t size) noexcept
{
    void* pointer = __libc_malloc(size);
    if (pointer)
        Note(size, STAGIO_CALLER);
    return pointer;
}

[[gnu::noinline]] void* calloc(std::size_t count, std::size_t size) noexcept
{
    void* pointer = __libc_calloc(count, size);
    // A non-null result means count * size did not overflow, because calloc fails in that case;
    // the product is exact here.
    if (pointer)
        Note(count * size, STAGIO_CALLER);
    return pointer;
}

[[gnu::noinline]] void* realloc(void* pointer, std::size_t size) noexcept
{
    void* result = __libc_realloc(pointer, size);
    // Counts as one allocation of the full new size, even if the block grew in place: going from
    // 100 to 200 bytes adds 200. With size 0 nothing is counted.
    if (result && size)
        Note(size, STAGIO_CALLER);
    return result;
}

void free(void* pointer) noexcept
{
    __libc_free(pointer);
}

[[gnu::noinline]] void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    void* pointer = __libc_memalign(alignment, size);
    if (pointer)
        Note(size, STAGIO_CALLER);
    return pointer;
}

[[gnu::noinline]] void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    void* pointer = __libc_memalign(alignment, size);
    if (pointer)
        Note(size, STAGIO_CALLER);
    return pointer;
}

[[gnu::noinline]] int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept
{
    // The mask test accepts powers of two only: 24 & 23 is 16, so 24 is refused. Errors are
    // returned as codes, and *out is left untouched.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL
    void* pointer = __libc_memalign(alignment, size);
    if (!pointer)
        return 12; // ENOMEM
    Note(size, STAGIO_CALLER);
    *out = pointer;
    return 0;
}

[[gnu::noinline]] void* valloc(std::size_t size) noexcept
{
    void* pointer = __libc_valloc(size);
    if (pointer)
        Note(size, STAGIO_CALLER);
    return pointer;
}

[[gnu::noinline]] void* pvalloc(std::size_t size) noexcept
{
    void* pointer = __libc_pvalloc(size);
    // Records the size asked for, not the whole pages pvalloc rounds it up to.
    if (pointer)
        Note(size, STAGIO_CALLER);
    return pointer;
}

} // extern "C"
#endif

// ---- cAllocationCounter ------------------------------------------------------

std::uint64_t cAllocationCounter::Allocations()
{
    return gAllocations.load(std::memory_order_relaxed);
}

std::uint64_t cAllocationCounter::Bytes()
{
    return gBytes.load(std::memory_order_relaxed);
}

// Leaves the large count as it is, so compare readings taken after the threshold was set.
void cAllocationCounter::SetLargeAllocationSize(std::size_t bytes)
{
    gLargeSize.store(bytes, std::memory_order_relaxed);
}

std::uint64_t cAllocationCounter::LargeAllocations()
{
    return gLargeAllocations.load(std::memory_order_relaxed);
}

bool cAllocationCounter::CountsMalloc()
{
#if defined(STAGIO_BENCH_COUNT_MALLOC)
    return true;
#else
    return false;
#endif
}

const char* cAllocationCounter::Scope()
{
    return CountsMalloc() ? "operator new and malloc" : "operator new only (sanitizer build)";
}

// Expects exact steps: from 100, the new must give 101 and the malloc 102. The counters are
// process-wide, so an allocation by another thread in between makes the test fail; run it before
// starting any.
bool cAllocationCounter::SelfTest()
{
    // Called through volatile pointers so that the compiler cannot drop the pairs.
    void* (*volatile newFunction)(std::size_t) = static_cast<void* (*)(std::size_t)>(&::operator new);
    void (*volatile deleteFunction)(void*) noexcept = static_cast<void (*)(void*) noexcept>(&::operator delete);
    void* (*volatile mallocFunction)(std::size_t) = &std::malloc;
    void (*volatile freeFunction)(void*) = &std::free;

    const std::uint64_t before = Allocations();
    deleteFunction(newFunction(24));
    const bool newSeen = Allocations() == before + 1;
    freeFunction(mallocFunction(24));
    const bool mallocSeen = Allocations() == before + 2;
    return newSeen && (mallocSeen || !CountsMalloc());
}

void cAllocationCounter::Arm()
{
    // Old addresses stay in gCallers; resetting the count is what hides them.
    gCallerCount.store(0, std::memory_order_relaxed);
    gArmed.store(true, std::memory_order_relaxed);
}

void cAllocationCounter::Disarm()
{
    gArmed.store(false, std::memory_order_relaxed);
}

void cAllocationCounter::PrintCallers(std::FILE* out)
{
    int count = gCallerCount.load(std::memory_order_relaxed);
    // After 11 captures the count is 11, but only 8 slots exist.
    if (count > kMaxCallers)
        count = kMaxCallers;
    for (int i = 0; i < count; ++i) {
        void* caller = gCallers[i].load(std::memory_order_relaxed);
        Dl_info info {};
        if (caller && dladdr(caller, &info) && info.dli_fname) {
            // Subtracting the load base gives an offset that stays the same wherever the module is
            // loaded. It is a return address, so it points just after the call.
            const auto offset
                = reinterpret_cast<std::uintptr_t>(caller) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
            std::fprintf(out, "    allocation %d from %s+0x%zx (%s)\n", i + 1, info.dli_fname, std::size_t(offset),
                info.dli_sname ? info.dli_sname : "?");
        } else {
            std::fprintf(out, "    allocation %d from %p\n", i + 1, caller);
        }
    }
}
