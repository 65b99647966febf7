/*
 * Turns mouse messages into rotation tracks on the view's selection, which holds the tracking
 * state; the tool itself only remembers whether the next press ends a drag. A press on the
 * selection starts a rotation, and a press elsewhere selects what lies there or goes back to the
 * select tool. In click mode a drag runs from one press to the next and releases are ignored;
 * otherwise the release ends it. A right press or a lost capture abandons the track.
 */
#include "designer/view/SelectionTools.h"

#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"

namespace {

// A hit object is enough whatever the code; without one, just the listed codes count, so -1, the
// value the caller starts from, starts nothing.
bool StartsRotationTrack(CVlxObjectBase* hit, LONG code)
{
    return hit || code == -2 || code == 0 || code == -100 || code == -101 || code == -102;
}

} // namespace

void CRotateTool::OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    CSelection& selection = view->Selection();
    if (ClickMode() && m_secondClick) {
        EndDrag(view, document, point.x, point.y, TRUE);
        return;
    }
    LONG x = point.x;
    LONG y = point.y;
    // The selection's hit test takes document coordinates, while tracking takes the client point,
    // so the converted values stay in x and y and point is left as it was.
    document->ClientToDoc(&x, &y);
    LONG code = -1;
    CVlxObjectBase* hit = selection.HitTestRotate(x, y, &code);
    if (StartsRotationTrack(hit, code)) {
        selection.SetHitCode(code);
        selection.BeginRotateTrack(point.x, point.y);
        // Armed only when the track really began; otherwise the next press would be taken for the
        // end of a drag that never started.
        if (ClickMode() && selection.IsTracking()) m_secondClick = true;
        return;
    }
    selection.RemoveAll(TRUE);
    view->SendMessage(OBM_SYNCSELECTION, 0, 0);
    LONG objectCode = -1;
    CVlxObjectBase* under = view->HitTestObject(point.x, point.y, &objectCode);
    if (!under) {
        view->SetCurrentTool(kToolSelect);
        return;
    }
    // A point shape is selected with this tool still current; any other object hands over to the
    // select tool.
    if (under->IsPointShape()) {
        selection.Add(under, TRUE);
    } else {
        selection.Add(under, FALSE);
        view->SetCurrentTool(kToolSelect);
    }
    view->SendMessage(OBM_SELECTITEM, static_cast<plat::WPARAM>(under->Core()->GetId()), 0);
    selection.UpdateAttributeBars();
    selection.SetHitCode(0);
    selection.SetTrackingCursor();
    selection.BeginTrack(point.x, point.y);
    if (ClickMode() && selection.IsTracking()) m_secondClick = true;
}

void CRotateTool::OnLButtonUp(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    if (!ClickMode()) EndDrag(view, document, point.x, point.y, TRUE);
}

void CRotateTool::EndDrag(CVellumixView* view, IFileComponent*, LONG x, LONG y, BOOL)
{
    // Cleared before the checks, so the next press starts afresh even when there is no track left
    // to end.
    m_secondClick = false;
    CSelection& selection = view->Selection();
    if (selection.IsTracking() && HasCapture(view)) selection.EndRotateTrack(x, y, TRUE);
}

void CRotateTool::OnMouseMove(CVellumixView* view, IFileComponent*, UINT, plat::Point point)
{
    CSelection& selection = view->Selection();
    // Losing the capture is noticed at the next mouse move: the track ends without being committed
    // and the view is repainted.
    if (selection.IsTracking() && !HasCapture(view)) {
        selection.EndRotateTrack(point.x, point.y, FALSE);
        m_secondClick = false;
        view->Invalidate(true);
        return;
    }
    if (selection.IsTracking()) selection.TrackRotate(point.x, point.y);
}

void CRotateTool::OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    // During a track the right button cancels and opens no menu.
    CSelection& selection = view->Selection();
    if (selection.IsTracking() && HasCapture(view)) {
        selection.EndRotateTrack(point.x, point.y, FALSE);
        m_secondClick = false;
        return;
    }
    LONG x = point.x;
    LONG y = point.y;
    document->ClientToDoc(&x, &y);
    LONG code = -1;
    CVlxObjectBase* hit = selection.HitTestRotate(x, y, &code);
    if (hit && code >= 0 && hit->GetExtension()) hit->GetExtension()->ShowContextMenu();
    else if (code == -2) selection.ShowContextMenu();
}

BOOL CRotateTool::OnSetCursor(CVellumixView* view, IFileComponent*, UINT, UINT)
{
    if (!view->Selection().UpdateCursor()) plat::SetCursor(plat::LoadStandardCursor(plat::IDC_ARROW));
    return TRUE;
}
