#include "designer/model/PageArea.h"

#include <algorithm>

namespace {
plat::Rect& PageAreaStore()
{
    static plat::Rect area;
    return area;
}
} // namespace

void SetPageArea(const plat::Rect& area) { PageAreaStore() = area; }

plat::Rect GetPageArea() { return PageAreaStore(); }

void ClampRectToPage(plat::Rect* rect, bool clip, const plat::Rect* area)
{
    if (!rect) return;
    const plat::Rect a = area ? *area : GetPageArea();
    if (clip) {
        rect->left = std::max(rect->left, a.left);
        rect->top = std::max(rect->top, a.top);
        rect->right = std::min(rect->right, a.right);
        rect->bottom = std::min(rect->bottom, a.bottom);
        return;
    }
    if (rect->right > a.right) rect->Offset(a.right - rect->right, 0);
    if (rect->left < a.left) rect->Offset(a.left - rect->left, 0);
    if (rect->bottom > a.bottom) rect->Offset(0, a.bottom - rect->bottom);
    if (rect->top < a.top) rect->Offset(0, a.top - rect->top);
}

void ClampPointToPage(plat::Point* point, const plat::Rect* area)
{
    if (!point) return;
    const plat::Rect a = area ? *area : GetPageArea();
    point->x = std::max(std::min(point->x, a.right), a.left);
    point->y = std::max(std::min(point->y, a.bottom), a.top);
}
