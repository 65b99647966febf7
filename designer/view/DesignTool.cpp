/*
 * Turns raw mouse messages into one drag: the button handlers decide when to call BeginDrag,
 * DragTo and EndDrag, and derived tools override those steps or the two empty hooks for feedback
 * and creation. A drag runs either from press to release or, in click mode, from one click to the
 * next. It lives only as long as the view holds the mouse capture, and a handler that finds the
 * capture gone cancels it. Feedback is exclusive-or, so each shape drawn must be drawn once more
 * from the same points before they are forgotten.
 */
#include "designer/view/DesignTool.h"

#include "common/KeyState.h"
#include "common/ResourceCursors.h"
#include "designer/model/DesignerHost.h"
#include "designer/model/ModelMessages.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/ToolRegistry.h"
#include "designer/view/ViewFeedbackDC.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/Capture.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include <cstdlib>

// The list keeps bare pointers, so a tool has to outlive the lookups made through FindTool. Cursor
// ids run from 500 in code order: zoom in (2) loads 500, the hand (4) loads 502.
CDesignTool::CDesignTool(LONG code) : m_code(code)
{
    ToolList().push_back(this);
    // The zoom and hand tools show the resource library's pictures of what they do; the
    // copy is the tool's own, whatever becomes of the library.
    if (code >= kToolZoomIn && code <= kToolHand) m_cursor = LoadVlxCursor(500 + static_cast<UINT>(code - kToolZoomIn));
}

CDesignTool::~CDesignTool() { plat::DestroyCursor(m_cursor); }

CDesignTool* CDesignTool::FindTool(LONG code)
{
    // Runs before the list is read, so a lookup does not depend on the tools having been built
    // earlier. Should two tools share a code, the one registered first is found.
    ConstructTools();
    const auto& tools = ToolList();
    const auto found = std::find_if(tools.begin(), tools.end(), [code](CDesignTool* t) { return t->m_code == code; });
    return found == tools.end() ? nullptr : *found;
}

bool CDesignTool::ClickMode() { return GetDesignerHost() && GetDesignerHost()->ClickMode(); }

bool CDesignTool::HasCapture(CVellumixView* view)
{
    // The handle is tested before the comparison, since a view without a window would otherwise
    // match the null that GetCapture gives when nobody holds the mouse.
    return view && view->GetSafeHwnd() && plat::GetCapture() == view->GetSafeHwnd();
}

void CDesignTool::Capture(CVellumixView* view) { plat::SetCapture(view->GetSafeHwnd()); }

void CDesignTool::ReleaseTheCapture() { plat::ReleaseCapture(); }

plat::Point CDesignTool::SnappedDocPoint(IFileComponent* document, LONG x, LONG y)
{
    // Conversion comes first because snapping works on document units, not on client pixels.
    document->ClientToDoc(&x, &y);
    document->SnapPoint(&x, &y);
    return {x, y};
}

TrackInfo CDesignTool::CurrentTrackInfo(plat::Size extent) const
{
    TrackInfo info;
    info.x = m_current.x;
    info.y = m_current.y;
    info.cx = extent.cx;
    info.cy = extent.cy;
    return info;
}

void CDesignTool::ShowExtent(CVellumixView* view, const TrackInfo* info)
{
    const plat::HWND parent = plat::GetParent(view->GetSafeHwnd());
    if (!parent) return;
    if (!info) {
        plat::SendMessage(parent, RBM_SHOWEXTENT, 0, 0);
        return;
    }
    // The high word carries the ruler flags and the low word 1 means show: flags 15 give 15 *
    // 65536 + 1 = 983041. SendMessage returns only after the parent has handled the message, so
    // the record may be a local of the caller.
    plat::SendMessage(parent, RBM_SHOWEXTENT, (static_cast<plat::WPARAM>(m_rulerFlags) << 16) + 1,
                      reinterpret_cast<plat::LPARAM>(info));
}

void CDesignTool::ReturnToDefaultTool(CVellumixView* view, IFileComponent* document, bool keepRotate)
{
    int16_t mode = 0;
    document->GetWorkingMode(&mode);
    if (mode != 0) {
        CVellumixView::SetFillInTool(FindTool(kToolFillIn));
        return;
    }
    view->SetCurrentTool(keepRotate && view->Selection().RotateMode() ? kToolRotate : kToolSelect);
}

void CDesignTool::OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    BeginDrag(view, document, point.x, point.y);
}

// A quick second click arrives as a double click instead of a press, so in click mode it has to
// commit just as the second press in BeginDrag does. Otherwise it only cancels a drag that has
// lost the capture.
void CDesignTool::OnLButtonDblClk(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    if (!m_dragging) return;
    if (ClickMode()) EndDrag(view, document, point.x, point.y, TRUE);
    else if (!HasCapture(view)) EndDrag(view, document, point.x, point.y, FALSE);
}

// In click mode the release belongs to the click that started the drag, so it must not end it.
void CDesignTool::OnLButtonUp(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    if (!m_dragging) return;
    if (!ClickMode()) EndDrag(view, document, point.x, point.y, TRUE);
    else if (!HasCapture(view)) EndDrag(view, document, point.x, point.y, FALSE);
}

void CDesignTool::OnMouseMove(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    // Another window took the mouse, so the drag is dropped without an object. The flag is tested
    // again below because EndDrag has cleared it by then.
    if (m_dragging && !HasCapture(view)) {
        EndDrag(view, document, point.x, point.y, FALSE);
        view->Invalidate(true);
    }
    if (m_dragging) DragTo(view, document, point.x, point.y);
}

void CDesignTool::OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    if (m_dragging) {
        EndDrag(view, document, point.x, point.y, FALSE);
        return;
    }
    ReturnToDefaultTool(view, document, false);
}

void CDesignTool::OnRButtonUp(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    if (m_dragging && !HasCapture(view)) EndDrag(view, document, point.x, point.y, FALSE);
}

void CDesignTool::OnRButtonDblClk(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point)
{
    OnRButtonUp(view, document, flags, point);
}

BOOL CDesignTool::OnSetCursor(CVellumixView*, IFileComponent*, UINT, UINT)
{
    // The arrow also stands in when the resource library could not give the tool its cursor.
    plat::SetCursor(m_cursor ? m_cursor : plat::LoadStandardCursor(plat::IDC_ARROW));
    return TRUE;
}

// The capture tells a new drag from a running one. In click mode the first press sets
// m_secondClick and the next one, finding it set, commits. That first press also keeps the extent
// of the previous drag for the rulers, while a press-and-hold drag starts from 0 by 0.
void CDesignTool::BeginDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y)
{
    bool keepExtent = false;
    if (!HasCapture(view)) {
        Capture(view);
        m_dragging = true;
        m_secondClick = false;
    }
    if (ClickMode()) {
        if (m_secondClick) {
            EndDrag(view, document, x, y, TRUE);
            return;
        }
        m_secondClick = true;
        keepExtent = true;
    }
    m_current = m_start = SnappedDocPoint(document, x, y);
    if (!keepExtent) m_extent = plat::Size(0, 0);
    const TrackInfo info = CurrentTrackInfo(m_extent);
    ShowExtent(view, &info);
    // Draws a shape of no size, which the first DragTo needs because it erases the shape at the
    // old point.
    DrawDragFeedback(view, document, m_start.x, m_start.y, m_current.x, m_current.y);
}

BOOL CDesignTool::DragTo(CVellumixView* view, IFileComponent* document, LONG x, LONG y)
{
    document->ClientToDoc(&x, &y);
    // Shift replaces snapping by a direction constrained about the start point, with 15 as its
    // step argument; the two are never combined.
    if (m_angleConstraint && IsKeyDown(kShiftKey)) document->ConstrainAngle(&x, &y, 15, m_start.x, m_start.y);
    else document->SnapPoint(&x, &y);
    if (plat::Point(x, y) == m_current) return FALSE;
    const plat::Point old = m_current;
    m_current = {x, y};
    // The stored extent is unsigned but the rulers get signed differences: from (100,100) to
    // (40,130) m_extent is 60 by 30, while the record says 60 by -30.
    m_extent = plat::Size(std::abs(m_start.x - m_current.x), std::abs(m_start.y - m_current.y));
    const TrackInfo info = CurrentTrackInfo(plat::Size(m_start.x - m_current.x, m_start.y - m_current.y));
    ShowExtent(view, &info);
    DrawDragFeedback(view, document, m_start.x, m_start.y, m_current.x, m_current.y);
    DrawDragFeedback(view, document, m_start.x, m_start.y, old.x, old.y);
    return TRUE;
}

// The end point passed in is ignored: the object takes its points from m_start and the m_current
// of the last move. Those same points erase the feedback, and creation comes last, when the drag
// state and the screen are already cleared.
void CDesignTool::EndDrag(CVellumixView* view, IFileComponent* document, LONG, LONG, BOOL commit)
{
    ReleaseTheCapture();
    m_dragging = false;
    m_secondClick = false;
    ShowExtent(view, nullptr);
    DrawDragFeedback(view, document, m_start.x, m_start.y, m_current.x, m_current.y);
    if (commit) CreateDraggedObject(view, document);
}

void CDesignTool::CancelDrag(CVellumixView* view, IFileComponent* document)
{
    if (!m_dragging) return;
    LONG x = m_current.x;
    LONG y = m_current.y;
    // EndDrag takes client pixels like the mouse handlers, so the document point is converted back
    // for overrides that use it.
    document->DocToClient(&x, &y);
    EndDrag(view, document, x, y, FALSE);
    view->Invalidate(true);
}

void CDesignTool::DrawDragFeedback(CVellumixView*, IFileComponent*, LONG, LONG, LONG, LONG) {}

void CDesignTool::CreateDraggedObject(CVellumixView*, IFileComponent*) {}
