#pragma once
// The alignment codes text objects store and the text-editor messages carry, by name.

#include "platform/gdi/Geometry.h"

#include <cstdint>

// TEM_SETHALIGN's codes.
enum class HorizontalAlignment : long { Centre = 0, Left = 1, Right = 2, Justify = 3 };
// TEM_SETVALIGN's codes.
enum class VerticalAlignment : long { Centre = 0, Top = 1, Bottom = 2 };

// A code as its alignment; codes without a name stay themselves and match no name.
constexpr HorizontalAlignment HorizontalAlignmentOf(long code) { return static_cast<HorizontalAlignment>(code); }
constexpr VerticalAlignment VerticalAlignmentOf(long code) { return static_cast<VerticalAlignment>(code); }

// The alignment a right-to-left paragraph lays a line out with: a left-aligned line runs
// from the right edge and a right-aligned one from the left.
constexpr HorizontalAlignment Mirrored(HorizontalAlignment alignment)
{
    switch (alignment) {
    case HorizontalAlignment::Left: return HorizontalAlignment::Right;
    case HorizontalAlignment::Right: return HorizontalAlignment::Left;
    default: return alignment;
    }
}

// The rectangle a line that never wraps is formatted in, for a target whose format
// rectangle would end at right and bottom: the side the line stands against stays, the
// side it runs towards is unbounded (extent), so a line wider than the target is cut by
// the target's clip, never wrapped. Justified lines and unnamed codes keep the target's.
constexpr plat::Rect SingleLineFormat(HorizontalAlignment side, int32_t right, int32_t bottom, int32_t extent)
{
    switch (side) {
    case HorizontalAlignment::Left: return plat::Rect(0, 0, extent, bottom);
    case HorizontalAlignment::Right: return plat::Rect(-extent, 0, right, bottom);
    case HorizontalAlignment::Centre: return plat::Rect(right - extent, 0, extent, bottom);
    default: return plat::Rect(0, 0, right, bottom);
    }
}
