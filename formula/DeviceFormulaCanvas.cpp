/*
 * Measures and draws through the device context it refers to, which must outlive the canvas.
 * Widths and line height follow the font selected there at the time of the call.
 */
#include "formula/DeviceFormulaCanvas.h"

#include "platform/gdi/DeviceContext.h"

namespace formula {

int32_t DeviceFormulaCanvas::TextWidth(std::string_view text)
{
    return m_dc.GetTextExtent(text.data(), int(text.size())).cx;
}

int32_t DeviceFormulaCanvas::CharWidth(unsigned char code)
{
    // Passing code as both first and last asks for a range of one character, so a single int holds
    // the answer.
    int width = 0;
    m_dc.GetCharWidth(code, code, &width);
    return width;
}

int32_t DeviceFormulaCanvas::FontLineHeight()
{
    plat::TextMetric metrics{};
    m_dc.GetTextMetrics(&metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

void DeviceFormulaCanvas::DrawText(const plat::Rect& rect, std::string_view text, uint32_t textColor,
                                   uint32_t backColor)
{
    const COLORREF oldText = m_dc.SetTextColor(textColor);
    const COLORREF oldBack = m_dc.SetBkColor(backColor);
    // DrawText takes a pointer it may write through, so it gets a copy of the caller's const
    // rectangle.
    plat::Rect box = rect;
    // Without DT_NOPREFIX an ampersand would be taken as an underline mark instead of being drawn.
    m_dc.DrawText(text.data(), int(text.size()), &box, plat::DT_NOPREFIX);
    m_dc.SetTextColor(oldText);
    m_dc.SetBkColor(oldBack);
}

void DeviceFormulaCanvas::Polyline(const plat::Point* points, int count) { m_dc.Polyline(points, count); }

} // namespace formula
