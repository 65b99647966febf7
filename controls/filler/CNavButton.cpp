/*
 * Draws a small push button and turns mouse messages into a click. A press captures the mouse and
 * starts tracking, moves switch the pressed state as the pointer leaves and returns, and a release
 * over the button sends the command to the parent. Painting combines that state with the separate
 * pressed look, which a caller sets from outside and the mouse handling leaves alone.
 */
#include "controls/filler/CNavButton.h"

#include "controls/filler/NavGlyphs.h"
#include "controls/filler/SysColour.h"
#include "platform/ui/Capture.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <QPainter>

using namespace plat;

void CNavButton::SetPressedLook(bool pressed)
{
    m_pressedLook = pressed;
    Invalidate(false);
    // Asks for the repaint at once instead of waiting for the next paint message.
    UpdateWindow();
}

LRESULT CNavButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const Point point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONDOWN:
        // The mouse is held until the release, so the button looks pressed only while the
        // pointer is over it, as a push button does.
        m_tracking = true;
        SetCapture(GetSafeHwnd());
        SetPressed(true);
        break;
    case WM_MOUSEMOVE:
        if (m_tracking) SetPressed(GetClientRect().PtInRect(point));
        break;
    case WM_LBUTTONUP: {
        if (!m_tracking) break;
        // Decided before the capture is released, because the release can bring WM_CAPTURECHANGED,
        // which clears m_pressed.
        const bool click = m_pressed && GetClientRect().PtInRect(point);
        m_tracking = false;
        ReleaseCapture();
        SetPressed(false);
        // Sent last, so the parent's handler finds the button already released. A disabled button
        // sends nothing.
        if (click && IsWindowEnabled(GetSafeHwnd()))
            plat::SendMessage(GetParent(GetSafeHwnd()), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()),
                              reinterpret_cast<LPARAM>(GetSafeHwnd()));
        break;
    }
    case WM_CAPTURECHANGED:
        // lParam names the window gaining the capture. If it is another one, no release will
        // arrive here, so the press is dropped without a click.
        if (HandleFromParam(lParam) != GetSafeHwnd()) {
            m_tracking = false;
            SetPressed(false);
        }
        break;
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

void CNavButton::SetPressed(bool pressed)
{
    // Mouse moves call this repeatedly; only a real change repaints.
    if (pressed == m_pressed) return;
    m_pressed = pressed;
    Invalidate(false);
}

void CNavButton::OnPaint(QPainter& painter, const Rect&)
{
    const Rect item = GetClientRect();
    const QRect box(item.left, item.top, item.Width(), item.Height());
    painter.fillRect(box, filler::SysColour(COLOR_BTNFACE));
    // For a width of 18 the inset is 4, which leaves 10 x 10 for the glyph. It also serves
    // vertically, so the button has to be square.
    const int inset = (item.Width() - 10) / 2;
    const QRect glyph = box.adjusted(inset, inset, -inset, -inset);
    const bool enabled = IsWindowEnabled(GetSafeHwnd());
    const int index = GetDlgCtrlID() - kFirstId;
    const bool pressed = m_pressed || m_pressedLook;
    const QImage& glyphs = filler::NavGlyphs();
    // Glyphs lie side by side in id order, the enabled row above the disabled one: the third
    // button reads from x = 20. The pressed look takes the enabled row even on a disabled button.
    const QRect source(index * 10, enabled || m_pressedLook ? 0 : 10, 10, 10);
    painter.drawImage(pressed ? glyph.translated(1, 1) : glyph, glyphs, source);
    if (pressed) {
        painter.setPen(filler::SysColour(COLOR_BTNSHADOW));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        return;
    }
    // The bottom and right lines come second, so they own the two corners they share with the top
    // and left lines.
    const auto bevel = [&painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    // A QRect's right and bottom are its last pixels: the lines run along the edges.
    bevel(box, filler::SysColour(COLOR_3DLIGHT), filler::SysColour(COLOR_3DDKSHADOW));
    bevel(box.adjusted(1, 1, -1, -1), filler::SysColour(COLOR_BTNHIGHLIGHT), filler::SysColour(COLOR_BTNSHADOW));
}
