#include "platform/gdi/ImagePixels.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <algorithm>

namespace plat::image_pixels {

std::optional<Rect> ReachOf(const QImage& image, const std::optional<QRegion>& clip, const Rect& area)
{
    QRect reach = QRect(area.left, area.top, area.Width(), area.Height()) & image.rect();
    if (clip && !reach.isEmpty()) {
        if (clip->rectCount() > 1) {
            // Drawings clipped to several rectangles are kept only where one of them holds
            // all that area can show.
            const QRegion inside = *clip & reach;
            if (inside.rectCount() > 1) return std::nullopt;
            reach = inside.boundingRect();
        } else {
            reach &= clip->boundingRect();
        }
    }
    if (reach.isEmpty()) return Rect();
    return Rect(reach.left(), reach.top(), reach.left() + reach.width(), reach.top() + reach.height());
}

void Read(const QImage& image, const Rect& area, uint32_t* out)
{
    const int width = area.Width();
    for (int y = area.top; y < area.bottom; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        out = std::copy(row + area.left, row + area.left + width, out);
    }
}

void Write(QImage& image, const Rect& area, const uint32_t* pixels)
{
    // Rows from the bits (scanLine would check for sharing once per row); a shared image is
    // detached once here, and the context's painter view of it is made again at its next use.
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int width = area.Width();
    for (int y = area.top; y < area.bottom; ++y, pixels += width)
        std::copy(pixels, pixels + width, reinterpret_cast<uint32_t*>(bits + y * bytesPerLine) + area.left);
}

} // namespace plat::image_pixels
