#pragma once
// A symbol's bars as one region of device pixels. Filling each bar through the device
// context converts its corners and its colour and walks the call chain once per bar (a
// stacked symbol has hundreds); on a 32-bit image the bars' corners are converted in one
// call and their pixels filled in one region, which paints exactly the pixels the bars'
// own fills would.

#include "platform/gdi/Geometry.h"
#include "platform/gdi/Region.h"

#include <functional>
#include <optional>
#include <vector>

namespace plat {
class DeviceContext;
} // namespace plat

// Whether region fills on dc write the image's pixels as the painter and the rectangle
// fills would: a 32-bit image target that is not printing, copying at pixel ratio 1.
bool FillsImageInPlace(const plat::DeviceContext& dc);

// Converts logical points to the device in place. A mapping converts x and y apart, so
// when the points are many and close together each logical coordinate they span is
// converted once, not once per point.
void DevicePoints(const plat::DeviceContext& dc, std::vector<plat::Point>& points);

// The device pixels FillRect fills on dc for each of the logical rectangles.
plat::Region BarPixels(const plat::DeviceContext& dc, const std::vector<plat::Rect>& bars);

// A symbol's bars kept as their region while the symbol stays at the same place and the
// mapping at the same scale (a scrolled viewport moves the region), so that a repaint
// converts nothing.
class BarCodeBarStamp {
public:
    // Where the symbol is: its centre and turn, the top left of the unturned symbol
    // relative to the centre and the size of a module, in logical units.
    struct Place {
        int cx = 0, cy = 0, rotation = 0;
        double left = 0, top = 0, moduleWidth = 0, moduleHeight = 0;
        bool operator==(const Place&) const = default;
    };
    // The bars' device pixels on dc (a target FillsImageInPlace); makeBars runs only when
    // the kept region cannot be used.
    plat::Region& PixelsFor(const plat::DeviceContext& dc, const Place& place,
                            const std::function<std::vector<plat::Rect>()>& makeBars);
    // Forgets the kept region: the symbol's shapes changed.
    void Reset() { m_kept.reset(); }

private:
    // The parts of a mapping that decide where the bars' pixels fall, but for the
    // viewport origin, which only moves them.
    struct Scale {
        int mapMode = 0;
        plat::Point windowOrg;
        plat::Size windowExt, viewportExt;
        bool operator==(const Scale&) const = default;
    };
    struct Kept {
        Place place;
        Scale scale;
        plat::Point viewportOrg;
        plat::Region pixels;
    };
    std::optional<Kept> m_kept;
};
