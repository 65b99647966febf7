#pragma once
// Where a picture lands in a destination box, in logical length units (1/1270 inch): the
// placement rectangle the picture is scaled into and the visible part of the box.

#include "platform/gdi/Geometry.h"

#include <cstdint>

enum class ImageFit : long {
    Natural = 0, // the picture's own size, from its resolution
    Stretch = 1, // the whole box
    Fit = 2,     // as large as fits with the aspect ratio kept, centred
};

struct ImagePlacement {
    plat::Rect placed;  // the rectangle the whole picture is scaled into
    plat::Rect visible; // the part of the box that is painted
};

// The placement of a picture of width x height pixels at dpiX x dpiY into box. fit is
// the caller's fit mode: 0 natural, 2 fitted, anything else stretched. A resolution
// below 1 counts as 96 dots per inch.
ImagePlacement PlaceImage(const plat::Rect& box, int32_t width, int32_t height, int32_t dpiX, int32_t dpiY, long fit);
