#pragma once
// Paints a picture into a placement rectangle, clipped to a visible rectangle, both in
// device pixels, optionally leaving the pixels of one colour unpainted. The painter's own
// clip stays in force.

#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <optional>

class QImage;
class QPainter;

struct ImagePaint {
    plat::Rect placed;                   // device pixels the whole picture is scaled into
    plat::Rect visible;                  // device pixels that may be painted
    const plat::Rect* source = nullptr;  // part of the picture in pixels; null for all
    std::optional<uint32_t> transparent; // colour (0x00BBGGRR) left unpainted
};

void PaintImage(QPainter& painter, const QImage& image, const ImagePaint& paint);

// A copy of image whose pixels of colorRef are fully transparent.
QImage WithTransparentColor(const QImage& image, uint32_t colorRef);
