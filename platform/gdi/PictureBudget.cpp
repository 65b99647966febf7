#include "platform/gdi/PictureBudget.h"

#include "platform/registry/Registry.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace plat {

namespace {

constexpr const char* kLimitValue = "PictureMemoryLimit";
constexpr uint64_t kMegabyte = uint64_t{1} << 20;

uint64_t LimitFromSettings()
{
    const auto options = RegistryKey::Open(Hive::CurrentUser, kOptionsKey);
    const auto megabytes = options ? options->GetDword(kLimitValue) : std::nullopt;
    return (megabytes && *megabytes != 0 ? *megabytes : kDefaultPictureMemoryLimitMB) * kMegabyte;
}

std::string Megabytes(uint64_t bytes) { return std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB"; }

} // namespace

uint64_t PictureMemoryLimit()
{
    // Pictures are decoded while painting: the setting is read again only after a
    // registry write.
    static std::mutex mutex;
    static uint64_t generation = 0;
    static uint64_t limit = 0;
    std::lock_guard lock(mutex);
    const uint64_t now = RegistryGeneration();
    if (limit == 0 || generation != now) {
        limit = LimitFromSettings();
        generation = now;
    }
    return limit;
}

uint64_t DecodedPictureBytes(int64_t width, int64_t height, int bitCount)
{
    // A negative side is a direction (top-down rows), not a smaller picture.
    const uint64_t w = static_cast<uint64_t>(std::abs(width));
    const uint64_t h = static_cast<uint64_t>(std::abs(height));
    const uint64_t bits = static_cast<uint64_t>(std::clamp(bitCount, 1, 64));
    // Dimensions come from 32-bit fields, so neither product overflows.
    const uint64_t storedRows = (w * bits + 31) / 32 * 4 * h;
    return storedRows + w * h * 4;
}

std::string PictureOverBudget(int64_t width, int64_t height, int bitCount)
{
    const uint64_t needed = DecodedPictureBytes(width, height, bitCount);
    const uint64_t limit = PictureMemoryLimit();
    if (needed <= limit) return {};
    return "picture too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels need " +
           Megabytes(needed) + ", more than the " + Megabytes(limit) + " a picture may take";
}

} // namespace plat
