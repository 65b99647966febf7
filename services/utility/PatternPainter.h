#pragma once
// Painting the fill patterns into a device context: a rectangle with a brush made for
// the call (small previews), or a region with the brushes made once per component (the
// drawing path of every patterned object).

#include "platform/com/ComBase.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Region.h"

#include <memory>
#include <vector>

namespace plat {
class DeviceContext;
}

// An 8 x 8 monochrome pattern brush of table entry index (0..35).
std::unique_ptr<plat::Brush> MakePatternBrush(int index);

// One pattern brush per table entry, in table order, made on first use.
class PatternBrushCache {
public:
    bool IsLoaded() const { return !m_brushes.empty(); }
    void Load();
    // Null before Load or for an index outside the table.
    plat::Brush* At(int index) const;

private:
    std::vector<std::unique_ptr<plat::Brush>> m_brushes;
};

// Key 16 paints nothing; an unknown key gives E_FAIL. The brush origin follows the
// rectangle's top left (logical units, remainder toward zero); colours as passed.
HRESULT FillRectWithPattern(long key, plat::DeviceContext* dc, const plat::Rect& rect, COLORREF foreground,
                            COLORREF background);

// Fills a region (device units) with the key's pattern: key 16 with the background
// colour, nothing over background -2; any other known key with its pattern in the two
// colours, or only its foreground pixels over background -2. The brush origin is
// (originX, originY) reduced to 0..7. Unknown keys draw nothing. Always S_OK.
HRESULT FillRgnWithPattern(plat::DeviceContext* dc, plat::Region* region, long key, COLORREF foreground,
                           COLORREF background, long originX, long originY, PatternBrushCache& brushes);
