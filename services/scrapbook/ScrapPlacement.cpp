/*
 * Compares the height-to-width ratios of scrap and destination to find the side that limits the
 * scale, then centres along the other.
 */
#include "services/scrapbook/ScrapPlacement.h"

std::optional<ScrapPlacement> PlaceScrap(const plat::Rect& bounds, const plat::Rect& destination)
{
    // Computed in double, so far-apart edges cannot overflow.
    const double srcW = double(bounds.right) - bounds.left;
    const double srcH = double(bounds.bottom) - bounds.top;
    const int dstW = destination.right - destination.left;
    const int dstH = destination.bottom - destination.top;
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return std::nullopt;

    const double srcRatio = srcH / srcW;
    const double dstRatio = double(dstH) / dstW;
    double scale = 0;
    plat::Point origin{destination.left, destination.top};
    if (srcRatio >= dstRatio) {
        scale = srcH / dstH;
        const int drawnW = static_cast<int>(dstRatio / srcRatio * dstW);
        origin.x += (dstW - drawnW) / 2;
    } else {
        // A 200 by 100 scrap in a 100 by 100 destination gets scale 2 and a drawn height of 50, so
        // the origin moves down 25 and the window extent is 200 by 200.
        scale = srcW / dstW;
        const int drawnH = static_cast<int>(srcRatio / dstRatio * dstH);
        origin.y += (dstH - drawnH) / 2;
    }
    return ScrapPlacement{{static_cast<int32_t>(dstW * scale), static_cast<int32_t>(dstH * scale)},
                          {dstW, dstH},
                          {bounds.left, bounds.top},
                          origin};
}
