#include "document/PageBackgroundPainter.h"

#include "services/image/api/IQorImage.h"

#include <algorithm>
#include <cstdint>

namespace {

// The first and one past the last tile index along an axis whose tiles of size step start
// at origin and cover extent, limited to the tiles that overlap [from, to).
struct TileRange {
    int64_t first = 0;
    int64_t end = 0;
};

TileRange TilesOverlapping(int64_t origin, int64_t step, int64_t extent, int64_t from, int64_t to)
{
    const int64_t count = (extent - 1) / step + 1;
    TileRange range{0, count};
    range.first = std::clamp<int64_t>((from - origin) / step, 0, count);
    // Tile i covers [origin + i * step, origin + (i + 1) * step): it overlaps while it
    // starts before `to`.
    range.end = std::clamp<int64_t>((to - origin + step - 1) / step, 0, count);
    return range;
}

} // namespace

void PageBackgroundPainter::Draw(IQorImage& image, plat::DeviceContext& dc, const plat::Rect& area, int32_t placement,
                                 const plat::Rect* clip, const plat::Rect* painted)
{
    if (placement == Stretch || placement == FitAspect) {
        image.DrawImage(&dc, nullptr, &area, clip, placement, 0, nullptr);
        return;
    }
    plat::Rect first;
    image.DrawImage(&dc, nullptr, &area, clip, QOR_FIT_NATURAL, 0, &first);
    if (placement != Tile) return;

    const int64_t tileWidth = int64_t{first.right} - first.left;
    const int64_t tileHeight = int64_t{first.bottom} - first.top;
    if (tileWidth <= 0 || tileHeight <= 0) return;
    const int64_t areaWidth = int64_t{area.right} - area.left;
    const int64_t areaHeight = int64_t{area.bottom} - area.top;
    // Only the tiles that reach into the repainted part are visited, so a small picture
    // on a large page costs no more than the tiles it shows.
    const plat::Rect bounds = painted ? plat::Rect::Intersect(*painted, area) : area;
    if (bounds.IsEmpty()) return;
    const TileRange rows = TilesOverlapping(first.top, tileHeight, areaHeight, bounds.top, bounds.bottom);
    const TileRange columns = TilesOverlapping(first.left, tileWidth, areaWidth, bounds.left, bounds.right);
    for (int64_t row = rows.first; row < rows.end; ++row) {
        for (int64_t column = columns.first; column < columns.end; ++column) {
            if (row == 0 && column == 0) continue;
            plat::Rect tile = first;
            tile.Offset(static_cast<int32_t>(column * tileWidth), static_cast<int32_t>(row * tileHeight));
            if (painted && !tile.Intersects(*painted)) continue;
            image.DrawImage(&dc, nullptr, &tile, clip, QOR_FIT_NATURAL, 0, nullptr);
        }
    }
}
