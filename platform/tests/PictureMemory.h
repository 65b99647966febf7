#pragma once
// What decoding a picture costs in memory: the picture budget set for a test, a run-length
// bitmap of a chosen size, and the most heap memory a piece of code holds at once, counted
// through the address sanitizer's allocation hooks (tests run under it; elsewhere the
// measure is unavailable and its tests skip).

#include "platform/registry/Registry.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc)(const volatile void*, size_t),
                                              void (*free)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

namespace pictest {

// The budget setting ("PictureMemoryLimit", megabytes) for the holder's lifetime.
class ScopedPictureLimit {
public:
    explicit ScopedPictureLimit(uint32_t megabytes) { Options()->SetDword("PictureMemoryLimit", megabytes); }
    ~ScopedPictureLimit() { Options()->DeleteValue("PictureMemoryLimit"); }
    ScopedPictureLimit(const ScopedPictureLimit&) = delete;
    ScopedPictureLimit& operator=(const ScopedPictureLimit&) = delete;

private:
    static std::unique_ptr<plat::RegistryKey> Options()
    {
        return plat::RegistryKey::Create(plat::Hive::CurrentUser, "SOFTWARE\\Karvatek Inc\\Vellumix\\Options");
    }
};

// An 8-bit run-length bitmap file of side x side pixels: each row a run of 255 pixels of
// index 7 and a line end; 256 grey colours.
inline std::vector<uint8_t> RunLengthBitmap(int32_t side)
{
    constexpr uint32_t kBitsAt = 14 + 40 + 256 * 4;
    std::vector<uint8_t> bits;
    for (int32_t y = 0; y < side; ++y) bits.insert(bits.end(), {255, 7, 0, 0});
    bits.insert(bits.end(), {0, 1});
    std::vector<uint8_t> file(kBitsAt + bits.size(), 0);
    auto put32 = [&file](size_t at, uint32_t value) { std::memcpy(&file[at], &value, 4); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, kBitsAt);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(side));
    put32(22, static_cast<uint32_t>(side));
    file[26] = 1;
    file[28] = 8;
    put32(30, 1); // BI_RLE8
    put32(34, static_cast<uint32_t>(bits.size()));
    put32(46, 256);
    for (uint32_t i = 0; i < 256; ++i) std::memset(&file[54 + 4 * i], static_cast<int>(i), 3);
    std::memcpy(&file[kBitsAt], bits.data(), bits.size());
    return file;
}

// The most heap bytes held at once, beyond what was held at the start, while it lives.
class PeakAllocation {
public:
    static bool Available()
    {
#if defined(__SANITIZE_ADDRESS__)
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&Allocated, &Freed) != 0;
        return installed;
#else
        return false;
#endif
    }

    PeakAllocation()
    {
        Current() = 0;
        Peak() = 0;
        Counting() = Available();
    }
    ~PeakAllocation() { Counting() = false; }
    PeakAllocation(const PeakAllocation&) = delete;
    PeakAllocation& operator=(const PeakAllocation&) = delete;

    uint64_t Bytes() const { return static_cast<uint64_t>(std::max<int64_t>(Peak().load(), 0)); }

private:
    static std::atomic<int64_t>& Current()
    {
        static std::atomic<int64_t> value{0};
        return value;
    }
    static std::atomic<int64_t>& Peak()
    {
        static std::atomic<int64_t> value{0};
        return value;
    }
    static std::atomic<bool>& Counting()
    {
        static std::atomic<bool> value{false};
        return value;
    }
#if defined(__SANITIZE_ADDRESS__)
    static void Allocated(const volatile void*, size_t size)
    {
        if (!Counting()) return;
        const int64_t now = Current() += static_cast<int64_t>(size);
        for (int64_t peak = Peak(); now > peak && !Peak().compare_exchange_weak(peak, now);) {}
    }
    static void Freed(const volatile void* p)
    {
        if (Counting() && p) Current() -= static_cast<int64_t>(__sanitizer_get_allocated_size(p));
    }
#endif
};

} // namespace pictest
