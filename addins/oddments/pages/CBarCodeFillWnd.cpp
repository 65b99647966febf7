/*
 * Runs the fill-in window over a bar code field: it tracks the keyboard focus, draws a focus
 * rectangle while it has it, and asks for a value on a click or the space bar. The window's two
 * texts seed the dialog and are refreshed from it, while an accepted value also goes to the host's
 * component.
 */
#include "addins/oddments/pages/CBarCodeFillWnd.h"

#include "addins/oddments/barcode/BarCodeRecord.h"
#include "objects/api/IObjComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

namespace {

constexpr plat::WPARAM kBarCodeSpaceBar = 32;

} // namespace

CBarCodeFillWnd::~CBarCodeFillWnd()
{
    // Done in this destructor because the members are still alive here while the window goes away.
    if (GetSafeHwnd()) DestroyWindow();
}

plat::LRESULT CBarCodeFillWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_SETFOCUS: {
        // Default handling comes first, then the flag changes and a repaint is requested, so that
        // OnPaint draws or drops the focus rectangle.
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        m_focused = true;
        Invalidate();
        return result;
    }
    case plat::WM_KILLFOCUS: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        m_focused = false;
        Invalidate();
        return result;
    }
    case plat::WM_LBUTTONDOWN: AskForValue(); break;
    case plat::WM_KEYDOWN:
        if (wParam == kBarCodeSpaceBar) AskForValue();
        break;
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

void CBarCodeFillWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    if (!m_focused) return;
    std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForPainter(&painter);
    if (dc) dc->DrawFocusRect(GetClientRect());
}

void CBarCodeFillWnd::AskForValue()
{
    m_input.m_data = m_data;
    m_input.m_humanReadable = m_humanReadable;
    if (m_input.DoModal(GetSafeHwnd()) == plat::IDOK) {
        plat::ComPtr<IObjComponent> component;
        // Without a host, or when it does not offer the interface, component stays null and only
        // the window's own texts change.
        if (m_host) m_host->QueryInterface(IID_IObjComponent, component.PutVoid());
        if (component)
            component->SetFieldValue(JoinBarCodeFieldValue({m_input.m_data, m_input.m_humanReadable}).c_str());
        if (plat::HWND parent = plat::GetParent(GetSafeHwnd())) {
            plat::Rect under;
            plat::GetWindowRect(GetSafeHwnd(), &under);
            // The window rectangle is in screen coordinates, but the parent invalidates in its
            // client coordinates, so both corners are converted before the area beneath this
            // window is repainted.
            plat::Point corners[2] = {under.TopLeft(), {under.right, under.bottom}};
            plat::ScreenToClient(parent, &corners[0]);
            plat::ScreenToClient(parent, &corners[1]);
            const plat::Rect area{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
            plat::InvalidateRect(parent, &area, TRUE);
        }
    }
    // After a cancel the dialog still holds the texts loaded above, so this copy changes nothing
    // then.
    m_data = m_input.m_data;
    m_humanReadable = m_input.m_humanReadable;
}
