#include "designer/model/FeedbackPainters.h"

#include "common/DeviceUnitsScope.h"
#include "common/QorSelectObject.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IRectStyle.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"
#include "services/utility/api/IQorPatternPopup.h"

#include <algorithm>
#include <cstdlib>

COLORREF FeedbackColour(plat::DeviceContext* dc, COLORREF colour)
{
    if (!dc || dc->GetDeviceCaps(plat::BITSPIXEL) <= 8) return kOutlineFeedbackColour ^ 0xFFFFFF;
    auto lighten = [](unsigned c) { return std::min(255u, static_cast<unsigned>(c + (256 - c) * 0.6)); };
    const unsigned r = lighten(colour & 0xFF);
    const unsigned g = lighten((colour >> 8) & 0xFF);
    const unsigned b = lighten((colour >> 16) & 0xFF);
    return (r | (g << 8) | (b << 16)) ^ 0xFFFFFF;
}

namespace {

// The colour a fill shows: the background of a plain fill, else the pattern's foreground.
COLORREF FillShownColour(const FillBlock& fill)
{
    return fill.pattern == kPlainPattern ? static_cast<COLORREF>(fill.background) : fill.foreground;
}

void DrawFeedbackRect(plat::DeviceContext* dc, plat::Rect rect, const RectData& data, bool outlineOnly, bool xorPen)
{
    plat::Size width(data.line.width, data.line.width);
    dc->LPtoDP(&rect);
    dc->LPtoDP(&width);
    rect.Normalize();
    if (outlineOnly) {
        DrawOutlineRects(dc, &rect, 1, xorPen);
        return;
    }
    DeviceUnitsScope pixels(dc);
    if (xorPen) dc->SetROP2(plat::R2_XORPEN);
    // The gaps of a dashed border leave what lies under the feedback untouched.
    dc->SetBkMode(plat::TRANSPARENT);
    plat::Pen pen;
    plat::Brush brush;
    const bool filled = !data.fill.FillsNothing();
    // The border's dash style numbers are the pen styles, "none" included.
    pen.CreatePen(data.line.dashStyle, std::max(1, std::abs(width.cx)), FeedbackColour(dc, data.line.colour));
    if (filled) brush.CreateSolidBrush(FeedbackColour(dc, FillShownColour(data.fill)));
    CQorSelectObject<plat::Pen> selectPen(dc, &pen);
    if (filled) {
        CQorSelectObject<plat::Brush> selectBrush(dc, &brush);
        dc->Rectangle(rect);
    } else {
        CQorSelectObject<plat::GdiObject> hollow(dc, plat::HOLLOW_BRUSH);
        dc->Rectangle(rect);
    }
}

} // namespace

void DrawOutlineRects(plat::DeviceContext* dc, const plat::Rect* rects, size_t count, bool xorPen)
{
    if (!dc || count == 0) return;
    DeviceUnitsScope pixels(dc);
    if (xorPen) dc->SetROP2(plat::R2_XORPEN);
    plat::Pen pen;
    pen.CreatePen(plat::PS_SOLID, 1, kOutlineFeedbackColour);
    CQorSelectObject<plat::Pen> selectPen(dc, &pen);
    CQorSelectObject<plat::GdiObject> hollow(dc, plat::HOLLOW_BRUSH);
    for (size_t i = 0; i < count; ++i) dc->Rectangle(rects[i]);
}

RectData MovedRectData(IRectStyle* style, LONG dx, LONG dy)
{
    RectData data;
    style->GetRectData(&data);
    data.rect.left += dx;
    data.rect.right += dx;
    data.rect.top += dy;
    data.rect.bottom += dy;
    return data;
}

void DrawMoveFeedback(plat::DeviceContext* dc, const RectData& data, bool outlineOnly, bool xorPen)
{
    if (!dc) return;
    const plat::Rect rect(data.rect.left, data.rect.top, data.rect.right, data.rect.bottom);
    DrawFeedbackRect(dc, rect, data, outlineOnly, xorPen);
}

plat::Rect TrackedRect(const plat::Rect& rect, LONG mode, LONG x, LONG y)
{
    plat::Rect r = rect;
    switch (mode) {
    case 1:
        r.left = x;
        r.top = y;
        break;
    case 2:
        r.right = x;
        r.top = y;
        break;
    case 3:
        r.left = x;
        r.bottom = y;
        break;
    case 4:
        r.right = x;
        r.bottom = y;
        break;
    case 5: r.top = y; break;
    case 6: r.bottom = y; break;
    case 7: r.left = x; break;
    case 8: r.right = x; break;
    default: break;
    }
    return r.Normalized();
}

void DrawTrackFeedback(plat::DeviceContext* dc, const RectData& data, LONG mode, LONG x, LONG y, bool outlineOnly,
                       bool xorPen)
{
    if (!dc) return;
    const plat::Rect rect(data.rect.left, data.rect.top, data.rect.right, data.rect.bottom);
    DrawFeedbackRect(dc, TrackedRect(rect.Normalized(), mode, x, y), data, outlineOnly, xorPen);
}

bool FillFeedbackPattern(IFileComponent* document, plat::DeviceContext* dc, plat::Region* region, const FillBlock& fill)
{
    if (!document || !dc || !region || fill.pattern == kPlainPattern) return false;
    IUnknown* utility = document->GetImageComponent();
    plat::ComPtr<IQorPatternPopup> painter;
    if (!utility || FAILED(utility->QueryInterface(IID_IQorPatternPopup, painter.PutVoid())) || !painter) return false;
    // The pattern starts at the shape's own corner, as it does when the object is drawn.
    plat::Rect box;
    region->GetRgnBox(&box);
    plat::Window* view = nullptr;
    plat::Rect client;
    if (SUCCEEDED(document->GetViewWindow(&view)) && view && plat::GetClientRect(view->GetSafeHwnd(), &client)) {
        plat::Region visible;
        visible.CreateRectRgnIndirect(client);
        region->CombineRgn(region, &visible, plat::RGN_AND);
    }
    const bool deep = dc->GetDeviceCaps(plat::BITSPIXEL) > 8;
    const COLORREF foreground = deep ? FeedbackColour(dc, fill.foreground) : kOutlineFeedbackColour;
    const COLORREF background =
        fill.background == kNoBackground || !deep ? 0 : FeedbackColour(dc, static_cast<COLORREF>(fill.background));
    painter->FillRgnWithPattern(dc, region, fill.pattern, foreground, background, box.left, box.top);
    return true;
}

plat::Rect FeedbackBounds(IFileComponent* document, plat::Rect rect, LONG margin)
{
    rect.Normalize();
    rect.Inflate(margin, margin);
    if (document) {
        document->DocToClient(&rect.left, &rect.top);
        document->DocToClient(&rect.right, &rect.bottom);
    }
    rect.Normalize();
    rect.Inflate(1, 1);
    return rect;
}

void UniteBounds(plat::Rect* bounds, const plat::Rect& area)
{
    if (!bounds) return;
    *bounds = bounds->IsEmpty() ? area : plat::Rect::Union(*bounds, area);
}

void DrawXorGuide(IFileComponent* document, plat::DeviceContext* dc, plat::Point from, plat::Point to)
{
    if (!document || !dc || !document->GetMeasureLine()) return;
    plat::Point ends[2] = {from, to};
    dc->LPtoDP(ends, 2);
    DeviceUnitsScope pixels(dc);
    dc->SetROP2(plat::R2_XORPEN);
    const plat::Point d = ends[1] - ends[0];
    if (d.x != 0 && d.y != 0) {
        plat::Pen pen;
        pen.CreatePen(plat::PS_DOT, 1, kOutlineFeedbackColour);
        CQorSelectObject<plat::Pen> selectPen(dc, &pen);
        dc->MoveTo(ends[0]);
        dc->LineTo(ends[1]);
        return;
    }
    // A guide across the view as its dots, three pixels on and three off from its start:
    // each a short solid line the context writes straight into the pixels, where a dotted
    // line through the painter costs far more per track step.
    plat::Pen pen;
    pen.CreatePen(plat::PS_SOLID, 0, kOutlineFeedbackColour);
    CQorSelectObject<plat::Pen> selectPen(dc, &pen);
    const LONG length = std::max(std::abs(d.x), std::abs(d.y));
    const plat::Point step((d.x > 0) - (d.x < 0), (d.y > 0) - (d.y < 0));
    constexpr LONG kDot = 3;
    for (LONG at = 0; at < length; at += 2 * kDot) {
        const LONG run = std::min(kDot, length - at);
        dc->MoveTo(ends[0].x + step.x * at, ends[0].y + step.y * at);
        dc->LineTo(ends[0].x + step.x * (at + run), ends[0].y + step.y * (at + run));
    }
}

void DrawMarker(plat::DeviceContext* dc, LONG x, LONG y)
{
    if (!dc) return;
    plat::Point centre(x, y);
    dc->LPtoDP(&centre);
    DeviceUnitsScope pixels(dc);
    dc->SetROP2(plat::R2_XORPEN);
    plat::Brush brush;
    brush.CreateSolidBrush(0xFFFFFF);
    plat::Pen pen;
    pen.CreatePen(plat::PS_NULL, 1, 0);
    CQorSelectObject<plat::Pen> selectPen(dc, &pen);
    CQorSelectObject<plat::Brush> selectBrush(dc, &brush);
    dc->Rectangle(centre.x - 3, centre.y - 3, centre.x + 4, centre.y + 4);
}
