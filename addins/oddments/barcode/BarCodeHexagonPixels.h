#pragma once
// The pixels a MaxiCode's hexagons cover, without filling each one through the painter.
// A hexagon's corners land on whole device pixels, so the pixels it covers depend only on
// where its corners lie relative to each other: hexagons of the same shape cover the same
// pattern moved by whole pixels. Each shape is filled once, through the device context's
// own polygon fill on a scratch image, and its pattern kept for every symbol drawn after
// (a form repeats the same few module sizes).

#include "platform/gdi/Geometry.h"
#include "platform/gdi/Region.h"

#include <optional>

// The pixels covered by the hexagons whose device corners are given, six per hexagon,
// when filled under fillMode (ALTERNATE or WINDING). Nothing when two hexagons share a
// pixel: filled together in one call they would not paint the union of their pixels.
std::optional<plat::Region> HexagonPixels(const plat::Point* deviceCorners, size_t hexagonCount, int fillMode);
