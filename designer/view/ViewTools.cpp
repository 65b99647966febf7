/*
 * Turns mouse input into calls on the view that zoom or pan it. Zooming is finished within the
 * button press, where TrackRubberBand tells a band from a plain click. Panning is spread over
 * press, moves and release, tied together by the mouse capture, m_dragging and m_anchor.
 */
#include "designer/view/ViewTools.h"

#include "designer/view/CVellumixView.h"
#include "designer/view/RubberBand.h"
#include "designer/view/ZoomLimits.h"
#include "document/api/IFileComponent.h"

namespace {

// A rubber band must be wider and higher than this to zoom to it.
constexpr LONG kSmallestZoomBand = 10;

double CurrentZoom(IFileComponent* document)
{
    int16_t fit = 0;
    double zoom = 1.0;
    double units = 1.0;
    document->GetZoom(&fit, &zoom, &units);
    return zoom;
}

} // namespace

CZoomInTool::CZoomInTool() : CZoomInTool(kToolZoomIn) {}

CZoomInTool::CZoomInTool(LONG code) : CDesignTool(code) { m_rulerFlags = 0; }

void CZoomInTool::OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    // At the largest zoom the press does nothing, and no band is tracked.
    if (CurrentZoom(document) >= kLargestZoom) return;
    plat::Rect band;
    if (!TrackRubberBand(view, point, &band)) {
        view->ZoomIn(point);
        return;
    }
    band.Normalize();
    // Both sides must exceed the limit. A band from 100 to 110 is 10 wide, so it counts as a click
    // at its middle, 105.
    if (band.Width() > kSmallestZoomBand && band.Height() > kSmallestZoomBand) view->ZoomToRect(band);
    else view->ZoomIn({(band.left + band.right) / 2, (band.top + band.bottom) / 2});
}

void CZoomInTool::OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT, plat::Point)
{
    ReturnToDefaultTool(view, document, true);
}

CZoomOutTool::CZoomOutTool() : CZoomInTool(kToolZoomOut) {}

void CZoomOutTool::OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    // The right button is inherited from the zoom in tool, so it leaves this tool too.
    if (CurrentZoom(document) > kSmallestZoom) view->ZoomOut(point);
}

CHandTool::CHandTool() : CDesignTool(kToolHand) { m_rulerFlags = 0; }

void CHandTool::OnLButtonDown(CVellumixView* view, IFileComponent*, UINT, plat::Point point)
{
    Capture(view);
    m_dragging = true;
    m_anchor = point;
}

void CHandTool::OnMouseMove(CVellumixView* view, IFileComponent*, UINT, plat::Point point)
{
    // The capture can be lost without a button release reaching this tool; the drag then ends here
    // instead of panning with no button held.
    if (!HasCapture(view)) m_dragging = false;
    if (m_dragging) view->PanBy(&m_anchor, point);
}

void CHandTool::OnLButtonUp(CVellumixView*, IFileComponent*, UINT, plat::Point)
{
    ReleaseTheCapture();
    m_dragging = false;
}

void CHandTool::EndDrag(CVellumixView*, IFileComponent*, LONG, LONG, BOOL)
{
    // Point and commit flag are ignored: what has been panned stays, even when the drag is
    // abandoned.
    ReleaseTheCapture();
    m_dragging = false;
}

void CHandTool::OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    // During a drag the right button only ends the drag and keeps the tool; the next one leaves
    // it, provided the working mode is 0.
    if (m_dragging) {
        EndDrag(view, document, point.x, point.y, FALSE);
        return;
    }
    int16_t mode = 0;
    document->GetWorkingMode(&mode);
    if (mode == 0) ReturnToDefaultTool(view, document, true);
}
