#pragma once
// The plane drawing objects are painted on, and the test that tells whether an object's
// rectangle reaches the area being painted.

#include "platform/gdi/Geometry.h"

// The whole drawing plane, used when a caller passes no clip.
inline constexpr plat::Rect kWholePlane{-32767, -32767, 32767, 32767};

// Whether two rectangles, each normalised first, share any point.
constexpr bool Meets(const plat::Rect& a, const plat::Rect& b) { return a.Normalized().Intersects(b.Normalized()); }
