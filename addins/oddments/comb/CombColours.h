#pragma once
// The colours a comb draws its drag images and fill-out display with.

#include "objects/api/RectBlocks.h"
#include "platform/com/ComBase.h"

namespace plat {
class DeviceContext;
}

inline constexpr double kCombImageWash = 0.6;
inline constexpr double kCombFillOutWash = 0.75;

// Each of red, green and blue moved towards white by share: v + (256 - v) x share,
// truncated and capped at 255. The high byte is dropped, so no fill (-2) comes out white.
COLORREF CombWashColour(COLORREF colour, double share);
// The colour of a line in a drag image: washed (grey on 8-bit displays), then inverted for
// the exclusive-or drawing.
COLORREF CombImageLineColour(const plat::DeviceContext* dc, COLORREF colour);
// The fill of a drag image.
FillBlock CombImageFill(const plat::DeviceContext* dc, const FillBlock& fill);
