// Zoom in design mode: the steps the zoom tools and the hand tool ask for, a typed percent,
// the zoom table, fitting, the zoom dialog and the zoom step.
#include "designer/view/CVellumixView.h"

#include "designer/model/DesignerHost.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/view/DesignTool.h"
#include "designer/view/ZoomLimits.h"
#include "designer/view/zoom/CVlxResourceSwitch.h"
#include "designer/view/zoom/ZoomPrintCommands.h"
#include "designer/view/zoom/ZoomTable.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

namespace {

// The two steps are reciprocal, 1.5 * 2/3 = 1, so a zoom in followed by a zoom out comes back to
// the starting scale, apart from rounding and the limits.
constexpr double kZoomInStep = 1.5;
constexpr double kZoomOutStep = 2.0 / 3.0;
constexpr int kZoomDialogId = 193;

// The last position a bar scrolls to: its maximum less its page, less one.
int LastScrollPosition(plat::HWND view, int bar)
{
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_RANGE | plat::SIF_PAGE;
    if (!plat::GetScrollInfo(view, bar, &info)) return 0;
    // With nMax 1000 and nPage 200 the result is 1000 - 199 = 801; a page of 0 takes nothing off.
    // The outer max keeps the result from going negative, because PanBy uses it as the upper bound
    // of std::clamp, which must not lie below the lower bound 0.
    return std::max(info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0), 0);
}

} // namespace

// An explicit zoom ends the fit mode first. The limit is tested last, on the zoom that results
// from the calls above; once it is reached, further steps this way are pointless, so the opposite
// zoom tool takes over. The comparison is exact, so a zoom just short of the limit keeps the
// current tool.
void CVellumixView::ZoomIn(plat::Point point)
{
    if (!m_component) return;
    m_fitMode = 0;
    m_component->ZoomAt(kZoomInStep, point.x, point.y);
    ResetView(false, false);
    UpdateFrameExtent(0);
    if (m_zoom == kLargestZoom) OnZoomPrintCommand(kCommandZoomOutTool);
}

void CVellumixView::ZoomOut(plat::Point point)
{
    if (!m_component) return;
    m_fitMode = 0;
    m_component->ZoomAt(kZoomOutStep, point.x, point.y);
    ResetView(false, false);
    UpdateFrameExtent(0);
    if (m_zoom == kSmallestZoom) OnZoomPrintCommand(kCommandZoomInTool);
}

// Normalizing lets the rectangle be dragged in any direction. An empty rectangle or client area
// returns before the fit mode changes, which also keeps the divisions below from dividing by zero.
void CVellumixView::ZoomToRect(plat::Rect rect)
{
    if (!m_component) return;
    rect.Normalize();
    const plat::Rect client = GetClientRect();
    if (rect.IsEmpty() || client.IsEmpty()) return;
    m_fitMode = 0;
    // The smaller ratio wins so that the whole rectangle fits: a client of 800 by 600 and a
    // rectangle of 200 by 100 give min(6, 4) = 4. The factor multiplies the current zoom and is
    // not a zoom of its own.
    const double factor = std::min(double(client.Height()) / rect.Height(), double(client.Width()) / rect.Width());
    m_component->ZoomAt(factor, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    ResetView(false, false);
    UpdateFrameExtent(0);
    if (m_zoom == kLargestZoom) OnZoomPrintCommand(kCommandZoomOutTool);
}

// The content follows the pointer, so the bars move the opposite way: at position 100, a pointer
// going from 50 to 40 scrolls to 110. The anchor advances even when clamping stops the scroll, so
// that turning back at an edge moves the content at once.
void CVellumixView::PanBy(plat::Point* anchor, plat::Point point)
{
    if (!anchor || !m_component) return;
    const plat::HWND view = GetSafeHwnd();
    const plat::Point old(plat::GetScrollPos(view, plat::SB_HORZ), plat::GetScrollPos(view, plat::SB_VERT));
    const plat::Point moved(std::clamp(old.x + anchor->x - point.x, 0, LastScrollPosition(view, plat::SB_HORZ)),
                            std::clamp(old.y + anchor->y - point.y, 0, LastScrollPosition(view, plat::SB_VERT)));
    *anchor = point;
    if (moved == old) return;
    plat::SetScrollPos(view, plat::SB_HORZ, moved.x, TRUE);
    plat::SetScrollPos(view, plat::SB_VERT, moved.y, TRUE);
    UpdateFrameExtent(0);
    ScrollClient(old.x - moved.x, old.y - moved.y);
}

void CVellumixView::ScrollClient(int, int)
{
    // The back buffer holds the feedback drawn on it, so it is rendered anew for the new
    // position rather than shifted on the screen.
    Invalidate(true);
    // Painting now, instead of whenever the queue runs dry, keeps the page in step with the hand
    // during a drag.
    UpdateWindow();
}

bool CVellumixView::SetZoomPercent(int percent)
{
    // Both ends are accepted, and only a percent outside them gives false. The return below is
    // true although nothing changes, so true means a valid number, not a changed zoom.
    if (percent < 10 || percent > 800) return false;
    if (m_workingMode != 0 || !m_component) return true;
    EndEditing();
    m_fitMode = 0;
    m_component->SetZoom(0, percent / 100.0);
    ResetView(false, true);
    UpdateFrameExtent(0);
    Invalidate(true);
    return true;
}

void CVellumixView::OnZoomTableCommand(double factor)
{
    if (!m_component) return;
    EndEditing();
    m_fitMode = 0;
    m_component->SetZoom(0, factor);
    ResetView(false, true);
    UpdateFrameExtent(0);
    Invalidate(true);
}

void CVellumixView::OnFitCommand(int16_t fitMode)
{
    // Editing ends even when the requested fit mode is already on, because this comes before the
    // test for it.
    EndEditing();
    if (!m_component || m_fitMode == fitMode) return;
    m_fitMode = fitMode;
    ResetView(true, true);
    UpdateFrameExtent(0);
    Invalidate(true);
    if (CurrentToolId() == kToolZoomIn || CurrentToolId() == kToolZoomOut) SetCurrentTool(kToolSelect);
}

void CVellumixView::OnZoomDialog()
{
    CVlxResourceSwitch resources;
    const bool prepared = resources.LoadDialog(kZoomDialogId);
    if (m_workingMode != 0) {
        CFillerCtrlHost* filler = FillerControl();
        double old = 0;
        if (!filler || filler->GetMagnification(&old) != S_OK) return;
        unsigned percent = static_cast<unsigned>(ZoomPercent(old));
        if (prepared && resources.DoModalZoom(GetSafeHwnd(), &percent) == plat::IDOK && percent / 100.0 != old)
            filler->SetMagnification(percent / 100.0);
        return;
    }
    if (!m_component) return;
    EndEditing();
    // The fit mode ends even when the dialog is cancelled.
    m_fitMode = 0;
    // This turns the scale now on view into an explicit zoom, so that leaving the fit mode does
    // not itself change the size, even on cancel.
    m_component->SetZoom(0, m_zoom);
    unsigned percent = static_cast<unsigned>(ZoomPercent(m_zoom));
    if (!prepared || resources.DoModalZoom(GetSafeHwnd(), &percent) != plat::IDOK) {
        ResetView(false, true);
        return;
    }
    const plat::Rect client = GetClientRect();
    // ZoomAt takes a factor relative to the current zoom: from m_zoom 0.5, a typed 150 gives 1.5 /
    // 0.5 = 3. The middle of the client area is the fixed point.
    m_component->ZoomAt(percent / 100.0 / m_zoom, client.Width() / 2, client.Height() / 2);
    ResetView(false, true);
    UpdateFrameExtent(0);
    Invalidate(true);
}

void CVellumixView::OnZoomStep()
{
    EndEditing();
    // With raised tool-bar buttons the zoom button drops down its menu from the main frame.
    if (const DesignerHost* host = GetDesignerHost(); host && !host->FlatToolBars()) return;
    if (m_workingMode != 0) {
        CFillerCtrlHost* filler = FillerControl();
        double magnification = 0;
        if (filler && filler->GetMagnification(&magnification) == S_OK)
            filler->SetMagnification(NextZoomStep(magnification));
        return;
    }
    if (!m_component) return;
    m_fitMode = 0;
    // No SetZoom goes to the component here. The step is written to m_zoom alone and ResetView
    // gets true as its first argument, as in OnFitCommand, where a member of the view also changes
    // first.
    m_zoom = NextZoomStep(m_zoom);
    ResetView(true, true);
    UpdateFrameExtent(0);
    Invalidate(true);
}

void CVellumixView::MoveObjectsWithHorzGuide(LONG from, LONG to) { MoveObjectsWithGuide(from, to, true); }

void CVellumixView::MoveObjectsWithVertGuide(LONG from, LONG to) { MoveObjectsWithGuide(from, to, false); }
