#pragma once
// The pixels of a 32-bit image target that callers keep and put back: where a drawing
// confined to an area can change them (the area cut to the image and the clip), and
// reading and writing a rectangle of them row by row. The context answers its public
// pixel calls through these.

#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <optional>

class QImage;
class QRegion;

namespace plat::image_pixels {

// The reach of area on image under clip: nullopt when the clip meets area in more than
// one rectangle; an empty rectangle when nothing of area can show.
std::optional<Rect> ReachOf(const QImage& image, const std::optional<QRegion>& clip, const Rect& area);
void Read(const QImage& image, const Rect& area, uint32_t* out);
void Write(QImage& image, const Rect& area, const uint32_t* pixels);

} // namespace plat::image_pixels
