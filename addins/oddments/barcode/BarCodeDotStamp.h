#pragma once
// A MaxiCode's hexagons and rings. Filling some 900 hexagons as one path costs far more
// than writing the pixels they cover, so on a 32-bit image target the dots are drawn once
// on a scratch image through the target's own mapping, and the pixels they paint in ink
// and in paper are kept as two regions, from the second draw at the same place and scale
// on (a symbol drawn once, as in print or export, costs nothing more). Later draws fill
// those regions while the symbol's place and the mapping's scale stay the same; a scrolled
// viewport moves them by whole pixels. Other targets (printers, pictures, painters of
// widgets) get the dots drawn.

#include "platform/gdi/Geometry.h"
#include "platform/gdi/Region.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace plat {
class Brush;
class DeviceContext;
} // namespace plat

// The dots in the target's logical units, in drawing order: hexagons first, then the
// rings' discs, each filled in ink or in paper.
struct BarCodeDots {
    struct Disc {
        plat::Rect box;
        bool paper;
    };
    std::vector<plat::Point> hexagonCorners; // six per hexagon
    std::vector<Disc> discs;
};

// Draws the dots through the context, without a pen; on a 32-bit image target the
// hexagons' pixels are written as one region (see BarCodeHexagonPixels.h).
void DrawBarCodeDots(plat::DeviceContext* dc, const BarCodeDots& dots, plat::Brush* ink, plat::Brush* paper);

// What places the dots in logical units: the symbol's centre and turn, the top left of
// the unturned symbol relative to the centre and the size of a module.
struct BarCodeDotsPlace {
    int cx = 0, cy = 0, rotation = 0;
    double left = 0, top = 0, moduleWidth = 0, moduleHeight = 0;
    bool operator==(const BarCodeDotsPlace&) const = default;
};

class BarCodeDotStamp {
public:
    // Draws the dots makeDots gives for that place; makeDots runs only when the kept
    // pixels cannot be used.
    void Draw(plat::DeviceContext* dc, const BarCodeDotsPlace& place, const std::function<BarCodeDots()>& makeDots,
              plat::Brush* ink, plat::Brush* paper);
    // Forgets the kept pixels: the symbol's shapes changed.
    void Reset()
    {
        m_kept.reset();
        m_seen.reset();
    }

private:
    // The parts of a mapping that decide where the dots' pixels fall, but for the
    // viewport origin, which only moves them.
    struct Scale {
        int mapMode = 0;
        plat::Point windowOrg;
        plat::Size windowExt, viewportExt;
        int fillMode = 0;
        bool operator==(const Scale&) const = default;
    };
    struct Kept {
        BarCodeDotsPlace place;
        Scale scale;
        plat::Point viewportOrg;
        plat::Region ink, paper;
    };
    static std::optional<Kept> Make(plat::DeviceContext& dc, const BarCodeDotsPlace& place, const Scale& scale,
                                    const BarCodeDots& dots);

    std::optional<Kept> m_kept;
    std::optional<std::pair<BarCodeDotsPlace, Scale>> m_seen; // the last draw's place and scale
};
