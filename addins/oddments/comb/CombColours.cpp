/*
 * Computes a comb's pale colours and their inverted forms for drag images, choosing plain grey
 * where the display has few colours.
 */
#include "addins/oddments/comb/CombColours.h"

#include "platform/gdi/DeviceContext.h"

#include <algorithm>

namespace {

constexpr COLORREF kCombImageGrey = 0x808080;

// Colour depth is bits per pixel times planes, with planes counted as at least one; exactly 8 bits
// still counts as few.
bool CombManyColours(const plat::DeviceContext* dc)
{
    return dc->GetDeviceCaps(plat::BITSPIXEL) * std::max(1, dc->GetDeviceCaps(plat::PLANES)) > 8;
}

} // namespace

COLORREF CombWashColour(COLORREF colour, double share)
{
    COLORREF result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned v = (colour >> shift) & 0xFF;
        // With a share of 0.6, 128 becomes 204.8 and is cut to 204.
        const auto washed = static_cast<unsigned>(v + (256 - v) * share);
        result |= static_cast<COLORREF>(std::min(washed, 255u)) << shift;
    }
    return result;
}

COLORREF CombImageLineColour(const plat::DeviceContext* dc, COLORREF colour)
{
    return (CombManyColours(dc) ? CombWashColour(colour, kCombImageWash) : kCombImageGrey) ^ 0xFFFFFF;
}

FillBlock CombImageFill(const plat::DeviceContext* dc, const FillBlock& fill)
{
    FillBlock image = fill;
    if (!CombManyColours(dc)) {
        image.foreground = kCombImageGrey;
        image.background = 0;
        return image;
    }
    auto shown = [&](COLORREF colour) { return (CombWashColour(colour, kCombImageWash)) ^ 0xFFFFFF; };
    image.foreground = shown(fill.foreground);
    // No fill (-2) washes to white and inverts to 0, which leaves the screen unchanged under
    // exclusive-or.
    image.background = static_cast<int32_t>(shown(static_cast<COLORREF>(fill.background)));
    return image;
}
