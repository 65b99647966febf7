// Reading and writing a 32-bit image target's pixels for callers that keep what a drawing
// did to an area and put it back when the same drawing meets the same pixels again.

#include "platform/gdi/GdiInternals.h"

#include <algorithm>

namespace plat {

std::optional<GdiContext::PixelReach> GdiContext::ReachOf(const Rect& area) const
{
    if (!CanDrawInPlace() || m_target->image->isNull()) return std::nullopt;
    const QImage& image = *m_target->image;
    QRect reach = QRect(area.left, area.top, area.Width(), area.Height()) & image.rect();
    if (const std::optional<QRegion>& clip = m_state->clip; clip && !reach.isEmpty()) {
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
    PixelReach answer;
    if (!reach.isEmpty())
        answer.area = Rect(reach.left(), reach.top(), reach.left() + reach.width(), reach.top() + reach.height());
    answer.format = static_cast<int>(image.format());
    answer.pixelRatio = image.devicePixelRatio();
    return answer;
}

void GdiContext::ReadPixels(const Rect& area, uint32_t* out) const
{
    const QImage& image = *m_target->image;
    const int width = area.Width();
    for (int y = area.top; y < area.bottom; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        out = std::copy(row + area.left, row + area.left + width, out);
    }
}

void GdiContext::WritePixels(const Rect& area, const uint32_t* pixels)
{
    QImage& image = *m_target->image;
    // Rows from the bits (scanLine would check for sharing once per row); a shared image is
    // detached once here, and the painter's view of it is made again at its next use.
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int width = area.Width();
    for (int y = area.top; y < area.bottom; ++y, pixels += width)
        std::copy(pixels, pixels + width, reinterpret_cast<uint32_t*>(bits + y * bytesPerLine) + area.left);
    ReportDamage(QRectF(area.left, area.top, area.Width(), area.Height()));
}

void GdiContext::KeepPixels(const Rect& area)
{
    ReportDamage(QRectF(area.left, area.top, area.Width(), area.Height()));
}

} // namespace plat
