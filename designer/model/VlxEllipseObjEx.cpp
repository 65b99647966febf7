/*
 * Draws an ellipse while it is moved or resized and decides which property pages it takes. Both
 * feedback methods read the object's rectangle data, work out the new rectangle and pass it to
 * DrawEllipseFeedback, which draws in device units. They then add the touched area to the caller's
 * bounds and append measure lines, where the caller asked for these.
 */
#include "designer/model/VlxEllipseObjEx.h"

#include "common/DeviceUnitsScope.h"
#include "common/QorSelectObject.h"
#include "designer/model/FeedbackPainters.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/PageAppliers.h"
#include "objects/api/IRectStyle.h"
#include "platform/gdi/Region.h"

#include <algorithm>
#include <cstdlib>

VLX_IMPLEMENT_SERIAL(CVlxEllipseObjEx, &CVlxRectObjEx::ClassRecord(), 1)

void CVlxEllipseObjEx::DrawEllipseFeedback(plat::DeviceContext* dc, const plat::Rect& rect, const RectData& data,
                                           bool fill, bool xorPen)
{
    plat::Rect r = rect;
    plat::Size width(data.line.width, data.line.width);
    // The rectangle and the pen width are converted while the logical mapping is still in force,
    // because the scope below switches the device context to pixels. Normalizing follows, as the
    // mapping can turn the axes over.
    dc->LPtoDP(&r);
    dc->LPtoDP(&width);
    r.Normalize();
    const bool outline = OutlineMode();
    DeviceUnitsScope pixels(dc);
    if (xorPen) dc->SetROP2(plat::R2_XORPEN);
    // The gaps of a dashed outline leave what lies under the feedback untouched.
    dc->SetBkMode(plat::TRANSPARENT);
    // The border's dash style numbers are the pen styles, "none" included.
    plat::Pen pen;
    // Outline mode ignores the object's own line and uses a solid pen one pixel wide. Otherwise
    // the converted width is kept to at least 1, so that a thin line does not vanish at a small
    // zoom.
    if (outline) pen.CreatePen(plat::PS_SOLID, 1, kOutlineFeedbackColour);
    else pen.CreatePen(data.line.dashStyle, std::max(1, std::abs(width.cx)), FeedbackColour(dc, data.line.colour));
    CQorSelectObject<plat::Pen> selectPen(dc, &pen);
    const bool filled = fill && !outline && !data.fill.FillsNothing();
    plat::Region area;
    // Once the pattern painter has filled the region, the ellipse is drawn with a hollow brush, so
    // that the border is added without covering the pattern. If the painter declines, the solid
    // fill below takes over.
    if (filled && area.CreateEllipticRgnIndirect(r) && FillFeedbackPattern(Document(), dc, &area, data.fill)) {
        CQorSelectObject<plat::GdiObject> hollow(dc, plat::HOLLOW_BRUSH);
        dc->Ellipse(r);
        return;
    }
    if (filled) {
        plat::Brush brush;
        // A plain fill shows its background colour; another pattern that was not painted above is
        // reduced to its foreground colour.
        const COLORREF shown =
            data.fill.pattern == kPlainPattern ? static_cast<COLORREF>(data.fill.background) : data.fill.foreground;
        brush.CreateSolidBrush(FeedbackColour(dc, shown));
        CQorSelectObject<plat::Brush> selectBrush(dc, &brush);
        dc->Ellipse(r);
        return;
    }
    CQorSelectObject<plat::GdiObject> hollow(dc, plat::HOLLOW_BRUSH);
    dc->Ellipse(r);
}

void CVlxEllipseObjEx::DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                                       VlxMeasureLineList* lines)
{
    const auto style = QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle);
    if (!style || !dc) return;
    RectData data;
    style->GetRectData(&data);
    plat::Rect moved(data.rect.left, data.rect.top, data.rect.right, data.rect.bottom);
    moved.Offset(dx, dy);
    DrawEllipseFeedback(dc, moved, data, true, xorPen);
    moved.Normalize();
    // The margin leaves room for the half of the line that lies outside the rectangle, and is at
    // least 40: a line width of 100 gives 51, a width of 20 gives 40.
    if (!OutlineMode() && bounds)
        UniteBounds(bounds, FeedbackBounds(Document(), moved, std::max<LONG>(data.line.width / 2 + 1, 40)));
    if (lines) {
        lines->items.push_back({kMeasureVertical, moved.left, moved.bottom});
        lines->items.push_back({kMeasureVertical, moved.right, moved.bottom});
        lines->items.push_back({kMeasureHorizontal, moved.right, moved.top});
        lines->items.push_back({kMeasureHorizontal, moved.right, moved.bottom});
    }
}

void CVlxEllipseObjEx::DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                                          VlxMeasureLineList* lines)
{
    const auto style = QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle);
    if (!style || !dc) return;
    RectData data;
    style->GetRectData(&data);
    const plat::Rect rect(data.rect.left, data.rect.top, data.rect.right, data.rect.bottom);
    const plat::Rect tracked = TrackedRect(rect, hit, x, y);
    // Resizing draws the border alone and always with the XOR pen, whereas a move shows the fill
    // and lets the caller choose.
    DrawEllipseFeedback(dc, tracked, data, false, true);
    if (!OutlineMode() && bounds)
        UniteBounds(bounds, FeedbackBounds(Document(), tracked, std::max<LONG>(data.line.width / 2 + 1, 40)));
    if (!lines) return;
    // Lines appear just for the axes that the handle changes: the corners 1 to 4 get both pairs, 7
    // and 8 the left and right sides, 5 and 6 the top and bottom.
    if ((hit >= 1 && hit <= 4) || hit == 7 || hit == 8) {
        lines->items.push_back({kMeasureVertical, tracked.left, tracked.bottom});
        lines->items.push_back({kMeasureVertical, tracked.right, tracked.bottom});
    }
    if (hit >= 1 && hit <= 6) {
        lines->items.push_back({kMeasureHorizontal, tracked.right, tracked.top});
        lines->items.push_back({kMeasureHorizontal, tracked.right, tracked.bottom});
    }
}

BOOL CVlxEllipseObjEx::UsesPageSet(const VlxPageEntry* entry, BOOL single)
{
    // The border pattern page is refused before the base class is asked, so its answer cannot
    // bring the page back.
    if (!entry || entry->group == 1 || entry->page == kPageBorderPattern) return FALSE;
    if (entry->page == kPageBackground) return TRUE;
    return CVlxRectObjEx::UsesPageSet(entry, single);
}

LONG CVlxEllipseObjEx::ApplyPages(CVlxPropertySheet* sheet, BOOL single)
{
    ApplyBackgroundPage(sheet, m_object);
    ApplyRectPositionPage(sheet, m_object);
    // The call passes over CVlxRectObjEx on purpose of the page choice above: its ApplyPages does
    // not run for an ellipse, and the two pages wanted are applied here.
    CVlxObjBaseEx::ApplyPages(sheet, single);
    return 1;
}
