// The zoom steps and scrolling the tools ask the view for.
#include "designer/view/CVellumixView.h"

#include "designer/view/ZoomLimits.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/ScrollBar.h"

#include <algorithm>
#include <cmath>

namespace {

double ClampZoom(double zoom) { return std::round(std::clamp(zoom, kSmallestZoom, kLargestZoom) * 100) / 100; }

} // namespace

void CVellumixView::ZoomIn(plat::Point) { SetZoom(0, ClampZoom(m_zoom * 1.5)); }

void CVellumixView::ZoomOut(plat::Point) { SetZoom(0, ClampZoom(m_zoom * 2 / 3)); }

void CVellumixView::ZoomToRect(plat::Rect rect)
{
    const plat::Rect client = GetClientRect();
    rect.Normalize();
    if (rect.IsEmpty() || client.IsEmpty()) return;
    const double factor = std::min(double(client.Width()) / rect.Width(), double(client.Height()) / rect.Height());
    SetZoom(0, ClampZoom(m_zoom * factor));
}

void CVellumixView::PanBy(plat::Point* anchor, plat::Point point)
{
    if (!anchor || !m_component) return;
    const plat::Point d = *anchor - point;
    plat::SetScrollPos(GetSafeHwnd(), plat::SB_HORZ, plat::GetScrollPos(GetSafeHwnd(), plat::SB_HORZ) + d.x, TRUE);
    plat::SetScrollPos(GetSafeHwnd(), plat::SB_VERT, plat::GetScrollPos(GetSafeHwnd(), plat::SB_VERT) + d.y, TRUE);
    *anchor = point;
    m_component->UpdateScrollBars(FALSE);
    UpdateFrameExtent(0);
    Invalidate(false);
}
