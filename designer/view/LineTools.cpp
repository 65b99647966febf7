/*
 * Draws lines, polylines and polygons with the mouse on top of the shared drag protocol. A line
 * uses the base drag as it is, while the other two collect a vertex per press in m_points and
 * measure angles from the last one. Whatever is on the screen is exclusive-or, so m_points and
 * m_current together must always describe it: each change of either erases the old segments or
 * leaves them as fixed ones. A polygon adds a closing segment from its first vertex to the pointer
 * once there are two vertices.
 */
#include "designer/view/LineTools.h"

#include "common/KeyState.h"
#include "designer/model/FeedbackPainters.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/ViewFeedbackDC.h"
#include "document/api/IFileComponent.h"

namespace {

constexpr uint16_t kPointRulerFlags = 3;

} // namespace

BOOL CLineTool::OnSetCursor(CVellumixView*, IFileComponent*, UINT, UINT)
{
    plat::SetCursor(plat::LoadStandardCursor(plat::IDC_CROSS));
    return TRUE;
}

// To erase a segment the call has to be repeated with the same points and the same measureLines,
// otherwise guides stay behind. The guides run from the moving end to the left and top edges of
// the client area. Without a drawing context nothing is drawn.
void CLineTool::DrawSegment(CVellumixView* view, IFileComponent* document, plat::Point from, plat::Point to,
                            bool measureLines)
{
    ViewFeedbackDC dc(view, document);
    if (!dc) return;
    {
        // The inner block ends the pen's life before the guides are drawn on the same context.
        XorFeedbackPen pen(dc.get());
        dc.get()->MoveTo(from);
        dc.get()->LineTo(to);
    }
    if (!measureLines) return;
    const plat::Rect client = dc.ClientLogical();
    DrawXorGuide(document, dc.get(), to, {client.left, to.y});
    DrawXorGuide(document, dc.get(), to, {to.x, client.top});
}

void CLineTool::BeginDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y)
{
    // Set before the base call, which already sends the flags to the rulers.
    m_rulerFlags = kPointRulerFlags;
    CDesignTool::BeginDrag(view, document, x, y);
}

void CLineTool::DrawDragFeedback(CVellumixView* view, IFileComponent* document, LONG x1, LONG y1, LONG x2, LONG y2)
{
    DrawSegment(view, document, {x1, y1}, {x2, y2}, true);
}

void CLineTool::CreateDraggedObject(CVellumixView* view, IFileComponent*)
{
    view->CreateLineObject(m_start.x, m_start.y, m_current.x, m_current.y);
}

void CPolyLineTool::BeginDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y)
{
    m_rulerFlags = kPointRulerFlags;
    // Only the first press goes through the base. Later ones are handled below, so the base's
    // second-click commit cannot end the polyline in click mode. The list is refilled before the
    // base call because that call draws feedback from the last vertex.
    if (!HasCapture(view)) {
        const plat::Point p = SnappedDocPoint(document, x, y);
        m_points.clear();
        m_points.push_back(p);
        CDesignTool::BeginDrag(view, document, x, y);
        return;
    }
    document->ClientToDoc(&x, &y);
    const plat::Point last = m_points.back();
    if (m_angleConstraint && IsKeyDown(kShiftKey)) document->ConstrainAngle(&x, &y, 15, last.x, last.y);
    else document->SnapPoint(&x, &y);
    // The pointer has not moved since the last vertex, so the press would add a segment of no
    // length.
    if (m_current == last) return;
    // The segment to the new vertex stays drawn; the feedback starts again from it.
    m_points.push_back({x, y});
    m_current = {x, y};
    const TrackInfo info = CurrentTrackInfo(plat::Size(0, 0));
    ShowExtent(view, &info);
    // The closing segment first appears with the second vertex; from then on DragTo moves it
    // along. With more vertices it is already on the screen.
    if (m_points.size() == 2) DrawClosingSegment(view, document, m_current);
    DrawDragFeedback(view, document, m_current.x, m_current.y, m_current.x, m_current.y);
}

BOOL CPolyLineTool::DragTo(CVellumixView* view, IFileComponent* document, LONG x, LONG y)
{
    document->ClientToDoc(&x, &y);
    // The angle is constrained about the last vertex, not the start of the whole drag as in the
    // base.
    const plat::Point last = m_points.empty() ? m_start : m_points.back();
    if (m_angleConstraint && IsKeyDown(kShiftKey)) document->ConstrainAngle(&x, &y, 15, last.x, last.y);
    else document->SnapPoint(&x, &y);
    if (plat::Point(x, y) == m_current) return FALSE;
    const plat::Point old = m_current;
    m_current = {x, y};
    const TrackInfo info = CurrentTrackInfo(plat::Size(0, 0));
    ShowExtent(view, &info);
    DrawDragFeedback(view, document, last.x, last.y, m_current.x, m_current.y);
    DrawDragFeedback(view, document, last.x, last.y, old.x, old.y);
    if (m_points.size() >= 2) {
        DrawClosingSegment(view, document, m_current);
        DrawClosingSegment(view, document, old);
    }
    return TRUE;
}

void CPolyLineTool::DrawDragFeedback(CVellumixView* view, IFileComponent* document, LONG, LONG, LONG x2, LONG y2)
{
    // The start passed in is ignored, which is why callers may pass zeros. The vertex list
    // therefore must not change between drawing a feedback and erasing it.
    const plat::Point from = m_points.empty() ? m_start : m_points.back();
    DrawSegment(view, document, from, {x2, y2}, true);
}

void CPolyLineTool::OnLButtonDblClk(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    if (m_dragging) EndDrag(view, document, point.x, point.y, TRUE);
}

// Releases between the vertices do not end the drag; only a lost capture does, and then without an
// object.
void CPolyLineTool::OnLButtonUp(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    if (m_dragging && !HasCapture(view)) EndDrag(view, document, point.x, point.y, FALSE);
}

// Takes back one vertex. With A, B and the pointer at P it erases B-P, A-B and the closing segment
// A-P, removes B and draws A-P as the new feedback. With A alone it erases A-P and ends the drag.
void CPolyLineTool::OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point)
{
    if (!HasCapture(view) || !m_dragging) {
        CDesignTool::OnRButtonDown(view, document, flags, point);
        return;
    }
    const plat::Point last = m_points.back();
    DrawDragFeedback(view, document, last.x, last.y, m_current.x, m_current.y);
    if (m_points.size() >= 2) {
        const plat::Point before = m_points[m_points.size() - 2];
        // The fixed segment went on the screen as the feedback of its drag, measure lines included.
        DrawSegment(view, document, before, last, true);
        // The closing segment goes only when a single vertex remains. With more it stays, as it
        // joins the first vertex to the pointer and neither has changed.
        if (m_points.size() == 2) DrawClosingSegment(view, document, m_current);
    }
    m_points.pop_back();
    if (!m_points.empty()) {
        // The pointer's feedback now starts at the new last vertex.
        DrawDragFeedback(view, document, 0, 0, m_current.x, m_current.y);
        return;
    }
    // The last vertex went: the measure lines of the feedback are gone with it.
    ReleaseTheCapture();
    // The drag is closed by hand because EndDrag would draw the feedback once more, and being
    // already erased it would reappear.
    m_dragging = false;
    m_secondClick = false;
    ShowExtent(view, nullptr);
}

void CPolyLineTool::EndDrag(CVellumixView* view, IFileComponent* document, LONG, LONG, BOOL commit)
{
    if (!m_dragging) return;
    ReleaseTheCapture();
    m_dragging = false;
    m_secondClick = false;
    ShowExtent(view, nullptr);
    DrawDragFeedback(view, document, 0, 0, m_current.x, m_current.y);
    if (commit) CreateDraggedObject(view, document);
}

// The pointer's position is not added to the list at the end, so the object consists of the
// pressed vertices only.
void CPolyLineTool::CreateDraggedObject(CVellumixView* view, IFileComponent*) { view->CreatePolyLineObject(&m_points); }

void CPolygonTool::DrawClosingSegment(CVellumixView* view, IFileComponent* document, plat::Point to)
{
    // No measure lines here: DrawDragFeedback already draws them at the same point, and a second
    // time would erase them.
    if (!m_points.empty()) DrawSegment(view, document, m_points.front(), to, false);
}

void CPolygonTool::EndDrag(CVellumixView* view, IFileComponent* document, LONG, LONG, BOOL commit)
{
    if (!m_dragging) return;
    ReleaseTheCapture();
    m_dragging = false;
    m_secondClick = false;
    DrawDragFeedback(view, document, 0, 0, m_current.x, m_current.y);
    // The same test for two vertices as in DragTo, so that a closing segment is erased only if one
    // was drawn.
    if (m_points.size() >= 2) DrawClosingSegment(view, document, m_current);
    if (commit) CreateDraggedObject(view, document);
    ShowExtent(view, nullptr);
}

void CPolygonTool::CreateDraggedObject(CVellumixView* view, IFileComponent*) { view->CreatePolygonObject(&m_points); }
