#include "platform/core/AllocatorTuning.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plat {
namespace {

std::once_flag& TuningOnce()
{
    static std::once_flag once;
    return once;
}

void ApplyTuning(bool tuned)
{
#if defined(__GLIBC__)
    // The largest block the allocator still takes from its heap (its own ceiling on 64-bit),
    // and the free memory at the heap's top that stays with the process. Untuned, both are
    // the allocator's starting values.
    constexpr int kHeapBlockLimit = 32 * 1024 * 1024;
    constexpr int kKeptFreeTop = 128 * 1024 * 1024;
    constexpr int kUntuned = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, tuned ? kHeapBlockLimit : kUntuned);
    mallopt(M_TRIM_THRESHOLD, tuned ? kKeptFreeTop : kUntuned);
#else
    (void)tuned;
#endif
}

} // namespace

void TuneAllocator()
{
    std::call_once(TuningOnce(), [] { ApplyTuning(true); });
}

void SetAllocatorTuning(bool tuned)
{
    std::call_once(TuningOnce(), [] {});
    ApplyTuning(tuned);
}

} // namespace plat
