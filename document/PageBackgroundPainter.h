#pragma once
// Draws a background picture into its rectangle by the background's placement: stretched,
// fitted keeping the aspect ratio, tiled, or once at natural size from the top-left corner.

#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>

struct IQorImage;
namespace plat {
class DeviceContext;
}

class PageBackgroundPainter {
public:
    enum Placement : int32_t { Stretch = 1, FitAspect = 2, Tile = 3 };

    // area: the picture rectangle in the context's logical units. clip: the device-pixel
    // clip handed to the picture, or null. painted: the logical rectangle that is being
    // repainted; tiles outside it are skipped (null: every tile is drawn).
    static void Draw(IQorImage& image, plat::DeviceContext& dc, const plat::Rect& area, int32_t placement,
                     const plat::Rect* clip, const plat::Rect* painted);
};
