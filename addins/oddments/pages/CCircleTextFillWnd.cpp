/*
 * Runs the input and the focus mark of a window laid over a circle text. Prepare has to come
 * first, because it supplies the host, document and record that ToggleValue hands to the option
 * rule. A click and the space bar both reach ToggleValue, but only when the host counts as a
 * fill-in. Focus messages set the flag that OnPaint checks before it draws anything.
 */
#include "addins/oddments/pages/CCircleTextFillWnd.h"

#include "addins/oddments/circletext/CircleTextOption.h"
#include "objects/api/IObjComponent.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QPainter>
#include <QPen>

CCircleTextFillWnd::~CCircleTextFillWnd()
{
    // Destroyed while the object is still of this class, so messages sent meanwhile reach this
    // WindowProc and find its members alive.
    if (GetSafeHwnd()) DestroyWindow();
}

void CCircleTextFillWnd::Prepare(IFileComponent* document, IUnknown* host, const CircleTextRecord& record)
{
    m_document = plat::ComPtr<IFileComponent>(document);
    m_host = host;
    m_record = record;
}

bool CCircleTextFillWnd::HostIsFillIn() const
{
    plat::ComPtr<IObjComponent> core;
    if (m_host) m_host->QueryInterface(IID_IObjComponent, core.PutVoid());
    return IsFillInHost(core.Get());
}

void CCircleTextFillWnd::ToggleValue()
{
    plat::ComPtr<IObjComponent> core;
    if (!m_host || FAILED(m_host->QueryInterface(IID_IObjComponent, core.PutVoid())) || !core) return;
    ToggleCircleText(m_document.Get(), m_host, m_record);
    // The changed picture belongs to the parent, so this window's screen rectangle is converted to
    // the parent's client coordinates and that area is repainted there at once.
    const plat::HWND parent = plat::GetParent(GetSafeHwnd());
    plat::Rect area;
    if (!parent || !plat::GetWindowRect(GetSafeHwnd(), &area)) return;
    plat::Point corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
    plat::ScreenToClient(parent, &corners[0]);
    plat::ScreenToClient(parent, &corners[1]);
    const plat::Rect client{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    plat::InvalidateRect(parent, &client, TRUE);
    plat::UpdateWindow(parent);
}

plat::LRESULT CCircleTextFillWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_LBUTTONDOWN:
        if (HostIsFillIn()) ToggleValue();
        break;
    case plat::WM_SETFOCUS:
    case plat::WM_KILLFOCUS: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        m_focused = message == plat::WM_SETFOCUS;
        Invalidate(true);
        return result;
    }
    case plat::WM_KEYDOWN:
        if (wParam == plat::VK_SPACE) {
            plat::ComPtr<IObjComponent> core;
            if (m_host) m_host->QueryInterface(IID_IObjComponent, core.PutVoid());
            // Without the object interface the key ends here; otherwise a space goes on to the
            // default handling, even after a toggle.
            if (!core) return 0;
            if (IsFillInHost(core.Get())) ToggleValue();
        }
        break;
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

plat::Rect CCircleTextFillWnd::FocusRect() const
{
    plat::Rect rect = GetClientRect();
    plat::ComPtr<IObjComponent> core;
    if (m_host) m_host->QueryInterface(IID_IObjComponent, core.PutVoid());
    const int16_t style = core ? core->GetShadowStyle() : 0;
    // Shadow styles 1 to 4 shrink the mark by the offset on every side: an offset of 5 turns 100
    // by 40 into 90 by 30.
    if (style >= 1 && style <= 4) {
        const int16_t inset = core->GetShadowOffset();
        rect.Deflate(inset, inset);
    }
    return rect;
}

void CCircleTextFillWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    if (!m_focused) return;
    // A widget has no exclusive-or drawing: the focus rectangle is a dotted outline over
    // the object, which repaints when the window goes.
    const plat::Rect r = FocusRect();
    if (r.IsEmpty()) return;
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Qt's outline reaches one pixel past the given width and height, so one is taken off each to
    // keep the right and bottom lines inside.
    painter.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
}
