/*
 * Limits a point to an area, each axis on its own; points on the right and bottom edges stay put.
 */
#include "designer/model/PageArea.h"

#include <algorithm>

void ClampPointToPage(plat::Point* point, const plat::Rect* area)
{
    if (!point) return;
    const plat::Rect a = area ? *area : GetPageArea();
    point->x = std::max(std::min(point->x, a.right), a.left);
    point->y = std::max(std::min(point->y, a.bottom), a.top);
}
