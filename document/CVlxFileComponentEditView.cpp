// Keeping the in-place edit window of the field being filled in view: the view scrolls so
// that the window is centred, or its left and top edges show when it is too large.

#include "document/CVlxFileComponent.h"

#include "document/ViewScrollBars.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

namespace {

// The scroll position on one axis that shows an edit window at [start, start + size) of
// a client extent, from the current position.
int32_t ScrollToShow(int32_t position, int32_t start, int32_t size, int32_t clientExtent)
{
    if (size < clientExtent) return position + start + size / 2 - clientExtent / 2;
    return position + start;
}

} // namespace

HRESULT CVlxFileComponent::EnsureEditVisible()
{
    if (!m_editWindow || !plat::IsWindow(m_editWindow) || !m_viewWindow || !m_viewWindow->GetSafeHwnd()) return E_FAIL;
    const plat::HWND view = m_viewWindow->GetSafeHwnd();
    plat::Rect edit;
    if (!plat::GetWindowRect(m_editWindow, &edit)) return E_FAIL;
    plat::Point topLeft{edit.left, edit.top};
    plat::ScreenToClient(view, &topLeft);
    const int32_t width = edit.Width();
    const int32_t height = edit.Height();

    const ViewScrollBars bars(m_viewWindow);
    const plat::Size client = bars.ClientSize();
    const bool inside =
        topLeft.x >= 0 && topLeft.y >= 0 && topLeft.x + width <= client.cx && topLeft.y + height <= client.cy;
    if (inside) return E_FAIL;

    const plat::Point before = bars.ScrollPosition();
    bars.ScrollTo(
        {ScrollToShow(before.x, topLeft.x, width, client.cx), ScrollToShow(before.y, topLeft.y, height, client.cy)});
    const plat::Point after = bars.ScrollPosition();
    plat::MoveWindow(m_editWindow, topLeft.x - (after.x - before.x), topLeft.y - (after.y - before.y), width, height,
                     TRUE);
    bars.Invalidate();
    return S_OK;
}
