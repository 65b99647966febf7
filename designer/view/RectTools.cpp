/*
 * Previews a dragged rectangle, ellipse or table in exclusive-or, and at the end hands the two
 * dragged corners to a creation function of the view. A second drawing with the same coordinates
 * takes the first off the screen, so each preview must depend on its arguments alone. The corners
 * come as dragged, so x2 may be less than x1, and the painters that need ordered edges normalise
 * them first.
 */
#include "designer/view/RectTools.h"

#include "designer/model/FeedbackPainters.h"
#include "designer/view/ViewFeedbackDC.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/GdiObjects.h"

#include <cstdlib>

namespace {

// Preview cells of the table tool: rows of 300 and columns of 1200 units, at least one each.
constexpr LONG kPreviewRowHeight = 300;
constexpr LONG kPreviewColumnWidth = 1200;

void DrawLine(plat::DeviceContext* dc, LONG x1, LONG y1, LONG x2, LONG y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

void DrawOutline(plat::DeviceContext* dc, const plat::Rect& r)
{
    // The first corner is repeated at the end because a polyline does not close itself.
    const plat::Point corners[5] = {
        {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
    dc->Polyline(corners, 5);
}

} // namespace

BOOL CRectTool::OnSetCursor(CVellumixView*, IFileComponent*, UINT, UINT)
{
    plat::SetCursor(plat::LoadStandardCursor(plat::IDC_CROSS));
    return TRUE;
}

void CRectTool::DrawRectMeasureLines(IFileComponent* document, plat::DeviceContext* dc, const plat::Rect& client,
                                     plat::Rect r)
{
    // Ordered edges give the same guides whichever way the drag went: for 100,50 to 300,200 they
    // run left at y 50 and y 200, and up at x 100 and x 300.
    r.Normalize();
    DrawXorGuide(document, dc, {r.left, r.top}, {client.left, r.top});
    DrawXorGuide(document, dc, {r.left, r.top}, {r.left, client.top});
    DrawXorGuide(document, dc, {r.left, r.bottom}, {client.left, r.bottom});
    DrawXorGuide(document, dc, {r.right, r.top}, {r.right, client.top});
}

void CRectTool::DrawDragFeedback(CVellumixView* view, IFileComponent* document, LONG x1, LONG y1, LONG x2, LONG y2)
{
    ViewFeedbackDC dc(view, document);
    if (!dc) return;
    {
        // The pen's scope ends before the guides, which DrawXorGuide draws without being given a
        // pen.
        XorFeedbackPen pen(dc.get());
        DrawOutline(dc.get(), {x1, y1, x2, y2});
    }
    DrawRectMeasureLines(document, dc.get(), dc.ClientLogical(), {x1, y1, x2, y2});
}

void CRectTool::CreateDraggedObject(CVellumixView* view, IFileComponent*)
{
    (view->*m_create)(m_start.x, m_start.y, m_current.x, m_current.y);
}

void CEllipseTool::DrawDragFeedback(CVellumixView* view, IFileComponent* document, LONG x1, LONG y1, LONG x2, LONG y2)
{
    ViewFeedbackDC dc(view, document);
    if (!dc) return;
    const plat::Rect r = plat::Rect(x1, y1, x2, y2).Normalized();
    {
        XorFeedbackPen dotted(dc.get(), plat::PS_DOT);
        DrawOutline(dc.get(), r);
    }
    const plat::Rect client = dc.ClientLogical();
    // These guides use the corners as dragged, so the pair from x1,y1 stays with the press point
    // even when the pointer moves up or left of it.
    DrawXorGuide(document, dc.get(), {x1, y1}, {client.left, y1});
    DrawXorGuide(document, dc.get(), {x1, y1}, {x1, client.top});
    DrawXorGuide(document, dc.get(), {x1, y2}, {client.left, y2});
    DrawXorGuide(document, dc.get(), {x2, y1}, {x2, client.top});
    XorFeedbackPen pen(dc.get());
    // A hollow brush keeps the ellipse's inside out of the exclusive-or; the old brush goes back
    // before the context is given up.
    plat::GdiObject* oldBrush = dc.get()->SelectGdiObject(plat::GetStockObject(plat::HOLLOW_BRUSH));
    dc.get()->Ellipse(r);
    dc.get()->SelectGdiObject(oldBrush);
}

void CTableTool::DrawDragFeedback(CVellumixView* view, IFileComponent* document, LONG x1, LONG y1, LONG x2, LONG y2)
{
    ViewFeedbackDC dc(view, document);
    if (!dc) return;
    const plat::Rect r = plat::Rect(x1, y1, x2, y2).Normalized();
    {
        XorFeedbackPen pen(dc.get());
        // At least one row and one column keeps the steps below from dividing by zero. A height of
        // 1000 gives 3 rows of 333 units, a width of 3000 gives 2 columns of 1500.
        const LONG rows = std::max<LONG>(1, std::abs(r.Height()) / kPreviewRowHeight);
        const LONG columns = std::max<LONG>(1, std::abs(r.Width()) / kPreviewColumnWidth);
        const LONG rowStep = r.Height() / rows;
        const LONG columnStep = r.Width() / columns;
        for (LONG i = 0; i < rows; ++i) DrawLine(dc.get(), r.left, r.top + i * rowStep, r.right, r.top + i * rowStep);
        // The closing edge is drawn at the true bottom, not at a multiple of the step: with 3 rows
        // of 333 the multiples would end at 999 instead of 1000.
        DrawLine(dc.get(), r.left, r.bottom, r.right, r.bottom);
        for (LONG j = 0; j < columns; ++j)
            DrawLine(dc.get(), r.left + j * columnStep, r.top, r.left + j * columnStep, r.bottom);
        DrawLine(dc.get(), r.right, r.top, r.right, r.bottom);
    }
    DrawRectMeasureLines(document, dc.get(), dc.ClientLogical(), r);
}
