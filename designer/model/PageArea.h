#pragma once
// The page area every move and resize is kept inside: (0, 0, page width, page height) in
// document units, set by the view whenever it lays out a document.

#include "platform/gdi/Geometry.h"

void SetPageArea(const plat::Rect& area);
plat::Rect GetPageArea();

// Keeps rect inside area (the page area when null). Clip mode cuts the edges that stick
// out; move mode shifts the rectangle, so one larger than the area ends on its left and
// top edges.
void ClampRectToPage(plat::Rect* rect, bool clip, const plat::Rect* area = nullptr);
// Limits the point to the area (the page area when null).
void ClampPointToPage(plat::Point* point, const plat::Rect* area = nullptr);
