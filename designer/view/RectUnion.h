#pragma once
// Unions of rectangles edge by edge, as the selection and the undo records gather bounds and
// repaint areas. Unlike plat::Rect::Union, a rectangle without width or height (a straight
// line's) still counts.

#include "platform/gdi/Geometry.h"

#include <algorithm>
#include <limits>

inline constexpr plat::Rect Enclosing(const plat::Rect& a, const plat::Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Encloses nothing yet: enclosing it with a rectangle gives that rectangle.
inline constexpr plat::Rect kEnclosingNothing{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                                              std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
