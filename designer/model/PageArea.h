#pragma once
// The page area every move and resize is kept inside: (0, 0, page width, page height) in
// document units, set by the view whenever it lays out a document. Moves of many objects
// clamp each one, so the clamp is inline.

#include "objects/api/IRectMove.h"
#include "platform/gdi/Geometry.h"

#include <algorithm>

inline plat::Rect& PageAreaStore()
{
    static constinit plat::Rect area;
    return area;
}

inline void SetPageArea(const plat::Rect& area) { PageAreaStore() = area; }
inline plat::Rect GetPageArea() { return PageAreaStore(); }

// Keeps rect inside area (the page area when null). Clip mode cuts the edges that stick
// out; move mode shifts the rectangle (ShiftRectInside).
inline void ClampRectToPage(plat::Rect* rect, bool clip, const plat::Rect* area = nullptr)
{
    if (!rect) return;
    const plat::Rect a = area ? *area : PageAreaStore();
    if (clip) {
        rect->left = std::max(rect->left, a.left);
        rect->top = std::max(rect->top, a.top);
        rect->right = std::min(rect->right, a.right);
        rect->bottom = std::min(rect->bottom, a.bottom);
        return;
    }
    ShiftRectInside(rect, a);
}

// Limits the point to the area (the page area when null).
void ClampPointToPage(plat::Point* point, const plat::Rect* area = nullptr);
