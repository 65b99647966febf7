#include "addins/oddments/pages/CDateDropDown.h"

#include "addins/oddments/pages/CDateFillWnd.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Handles.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QWidget>

#include <algorithm>

CDateDropDown::~CDateDropDown()
{
    if (GetSafeHwnd()) DestroyWindow();
}

bool CDateDropDown::IsShown() const { return GetSafeHwnd() && plat::IsWindowVisible(GetSafeHwnd()); }

void CDateDropDown::Hide()
{
    if (!IsShown()) return;
    plat::ShowWindow(GetSafeHwnd(), plat::SW_HIDE);
    // The owner's drop button comes up again.
    if (m_owner && m_owner->GetSafeHwnd()) m_owner->Invalidate(false);
}

void CDateDropDown::LayOutCalendar()
{
    QWidget* calendar = m_calendar.Widget();
    if (!calendar) return;
    plat::Rect area = GetClientRect();
    area.Deflate(1, 1);
    calendar->setGeometry(area.left, area.top, std::max(0, area.Width()), std::max(0, area.Height()));
}

plat::LRESULT CDateDropDown::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_CREATE: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        QWidget* widget = GetWidget();
        if (!widget || !m_calendar.Create(widget)) return -1;
        // A popup of the window system: a click elsewhere closes it.
        widget->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        return result;
    }
    case plat::WM_SIZE: LayOutCalendar(); break;
    case plat::WM_ACTIVATE:
        if (plat::LOWORD(wParam) == plat::WA_INACTIVE) {
            const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
            Hide();
            return result;
        }
        break;
    case plat::WM_CLOSE: Hide(); return 0;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_RBUTTONDOWN:
    case plat::WM_MBUTTONDOWN:
        // While it is shown the popup takes every press of the screen: one outside it closes
        // it, as a click elsewhere closes any drop-down list.
        if (!GetClientRect().PtInRect({plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)})) {
            Hide();
            return 0;
        }
        break;
    case plat::WM_KEYDOWN:
        // Escape leaves the date as it was and gives the keys back to the field.
        if (wParam == plat::VK_ESCAPE) {
            if (m_owner) m_owner->CloseDropDown();
            else Hide();
            return 0;
        }
        break;
    case plat::WM_DESTROY: m_calendar.Destroy(); break;
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

void CDateDropDown::OnPaint(QPainter& painter, const plat::Rect&)
{
    std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForPainter(&painter);
    if (!dc) return;
    const plat::Rect client = GetClientRect();
    const COLORREF shadow = plat::GetSysColor(plat::COLOR_BTNSHADOW);
    dc->FillSolidRect(client.left, client.top, client.Width(), 1, shadow);
    dc->FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, shadow);
    dc->FillSolidRect(client.left, client.top, 1, client.Height(), shadow);
    dc->FillSolidRect(client.right - 1, client.top, 1, client.Height(), shadow);
}
