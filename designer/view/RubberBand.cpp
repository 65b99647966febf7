/*
 * Runs a rubber band as a modal loop over the view and reports the dragged rectangle. The mouse
 * hook moves the band and ends the loop, the loop's own handler watches for Escape, and both share
 * the locals of TrackRubberBand. Between messages exactly one copy of the band is on the screen,
 * so each change erases the old one by drawing it again.
 */
#include "designer/view/RubberBand.h"

#include "designer/view/CVellumixView.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Capture.h"
#include "platform/ui/VirtualKeys.h"

namespace {

void DrawBand(CVellumixView* view, const plat::Rect& band)
{
    auto dc = view->GetClientDC();
    if (!dc) return;
    plat::Pen pen(plat::PS_DOT, 1, 0xFFFFFF);
    plat::Pen* oldPen = dc->SelectObject(&pen);
    // Exclusive-or with white inverts the pixels, so the same band drawn twice leaves them as they
    // were.
    dc->SetROP2(plat::R2_XORPEN);
    dc->SetBkMode(plat::TRANSPARENT);
    const plat::Rect r = band.Normalized();
    const plat::Point edges[5] = {
        {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
    dc->Polyline(edges, 5);
    // The local pen must be out of the context before it is destroyed.
    dc->SelectObject(oldPen);
}

} // namespace

bool TrackRubberBand(CVellumixView* view, plat::Point start, plat::Rect* result)
{
    if (!view || !view->GetSafeHwnd()) return false;
    plat::Rect band(start.x, start.y, start.x, start.y);
    bool accepted = false;
    plat::SetCapture(view->GetSafeHwnd());
    DrawBand(view, band);
    view->SetMouseHook([&](UINT message, plat::LPARAM lParam) {
        switch (message) {
        case plat::WM_MOUSEMOVE: {
            const plat::Point p(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam));
            // Moves that stay on the same pixel are skipped, which saves an erase and a redraw.
            if (p == plat::Point(band.right, band.bottom)) break;
            DrawBand(view, band);
            band.right = p.x;
            band.bottom = p.y;
            DrawBand(view, band);
            break;
        }
        case plat::WM_LBUTTONUP:
            accepted = true;
            view->EndModalLoop(1);
            break;
        case plat::WM_CAPTURECHANGED:
        case plat::WM_RBUTTONDOWN: view->EndModalLoop(0); break;
        default: break;
        }
    });
    view->RunModalLoop([view](UINT message, plat::WPARAM wParam, plat::LPARAM) {
        if (message == plat::WM_KEYDOWN && wParam == plat::VK_ESCAPE) view->EndModalLoop(0);
    });
    // The hook refers to locals of this function, so it must go before the return. Removing it
    // ahead of the release also keeps the capture change caused here from reaching it.
    view->SetMouseHook({});
    if (plat::GetCapture() == view->GetSafeHwnd()) plat::ReleaseCapture();
    DrawBand(view, band);
    // Written after a cancel too, and not normalised: a drag up or left leaves right below left or
    // bottom above top.
    if (result) *result = band;
    // A plain click fails because both sides are zero, but a straight band counts: 40,40 to 40,90
    // is accepted.
    return accepted && (band.left != band.right || band.top != band.bottom);
}
