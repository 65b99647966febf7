// Reading and writing a 32-bit image target's pixels for callers that keep what a drawing
// did to an area and put it back when the same drawing meets the same pixels again.

#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/ImagePixels.h"

namespace plat {

std::optional<GdiContext::PixelReach> GdiContext::ReachOf(const Rect& area) const
{
    if (!CanDrawInPlace() || m_target->image->isNull()) return std::nullopt;
    const QImage& image = *m_target->image;
    const std::optional<Rect> reach = image_pixels::ReachOf(image, m_state->clip, area);
    if (!reach) return std::nullopt;
    return PixelReach{*reach, static_cast<int>(image.format()), image.devicePixelRatio()};
}

void GdiContext::ReadPixels(const Rect& area, uint32_t* out) const { image_pixels::Read(*m_target->image, area, out); }

void GdiContext::WritePixels(const Rect& area, const uint32_t* pixels)
{
    image_pixels::Write(*m_target->image, area, pixels);
    KeepPixels(area);
}

void GdiContext::KeepPixels(const Rect& area)
{
    ReportDamage(QRectF(area.left, area.top, area.Width(), area.Height()));
}

} // namespace plat
