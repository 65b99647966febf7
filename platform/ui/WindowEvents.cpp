/*
 * An event filter that turns a widget's Qt events into window messages and lets the handler's
 * answer decide whether Qt still gets the input. eventFilter sorts by event type and hands mouse
 * and key events to OnMouse and OnKey; the messages go out through Deliver, which reads
 * m_passToWidget afterwards: still false means the input is consumed, true means the widget gets
 * it too. Size, move, show and activation are only reported, so Qt's own handling follows. A
 * handler may end the window, so the mouse and key paths test the handle again before a further
 * message.
 */
#include "platform/ui/WindowEvents.h"

#include "platform/ui/Cursor.h"
#include "platform/ui/KeyMapping.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/Window.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>

namespace plat {
namespace {

// Relies on each button's messages being numbered down, up, double-click: a right release gives
// WM_RBUTTONDOWN + 1, which is WM_RBUTTONUP. 0 means there is no message, and the event is left to
// Qt.
UINT MouseMessage(QEvent::Type type, Qt::MouseButton button)
{
    // Qt reports no button for a move, so the switch below would return 0 for it.
    if (type == QEvent::MouseMove) return WM_MOUSEMOVE;
    UINT base = 0;
    switch (button) {
    case Qt::LeftButton: base = WM_LBUTTONDOWN; break;
    case Qt::RightButton: base = WM_RBUTTONDOWN; break;
    case Qt::MiddleButton: base = WM_MBUTTONDOWN; break;
    default: return 0;
    }
    switch (type) {
    case QEvent::MouseButtonPress: return base;
    case QEvent::MouseButtonRelease: return base + 1;
    case QEvent::MouseButtonDblClick: return base + 2;
    default: return 0;
    }
}

// Keeps the sign in 16 bits: x = -1 becomes 0xFFFF, so the receiver has to read the words as
// signed.
LPARAM PointParam(QPoint point)
{
    return MAKELPARAM(static_cast<uint16_t>(static_cast<int16_t>(point.x())),
                      static_cast<uint16_t>(static_cast<int16_t>(point.y())));
}

} // namespace

WindowEvents::WindowEvents(Window* window, QWidget* widget) : m_window(window), m_widget(widget)
{
    widget->installEventFilter(this);
    // A scrolling control takes its mouse input on its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->installEventFilter(this);
}

bool WindowEvents::Deliver(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Saved and restored because a handler can cause another message that comes through here; the
    // inner answer must not replace the outer one.
    const bool saved = m_window->m_passToWidget;
    m_window->m_passToWidget = false;
    m_window->SendMessage(message, wParam, lParam);
    const bool pass = m_window->m_passToWidget;
    m_window->m_passToWidget = saved;
    return pass;
}

bool WindowEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_widget || !m_window->GetSafeHwnd()) return false;
    const bool onWidget = watched == m_widget;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return OnMouse(watched, static_cast<QMouseEvent*>(event));
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const UINT flags = MouseKeyFlags(wheel->buttons(), wheel->modifiers());
        const QPoint global = wheel->globalPosition().toPoint();
        // Unlike the other mouse messages, this one carries a screen position. A delta of -120
        // travels as 0xFF88 in the high word.
        return !Deliver(WM_MOUSEWHEEL,
                        MAKEWPARAM(static_cast<uint16_t>(flags),
                                   static_cast<uint16_t>(static_cast<int16_t>(wheel->angleDelta().y()))),
                        PointParam(global));
    }
    case QEvent::KeyPress: return onWidget && OnKey(static_cast<QKeyEvent*>(event), false);
    case QEvent::KeyRelease: return onWidget && OnKey(static_cast<QKeyEvent*>(event), true);
    case QEvent::Resize:
        if (onWidget) {
            const UINT kind = m_widget->isMaximized()   ? SIZE_MAXIMIZED
                              : m_widget->isMinimized() ? SIZE_MINIMIZED
                                                        : SIZE_RESTORED;
            // The bars are placed before the client area is measured, as WM_SIZE reports that area
            // and not the widget's size.
            m_window->LayoutOwnScrollBars();
            const Rect client = m_window->ClientArea();
            Deliver(WM_SIZE, kind,
                    MAKELPARAM(static_cast<uint16_t>(client.Width()), static_cast<uint16_t>(client.Height())));
        }
        return false;
    case QEvent::Move:
        if (onWidget) Deliver(WM_MOVE, 0, PointParam(m_widget->pos()));
        return false;
    case QEvent::Show:
    case QEvent::Hide:
        if (onWidget) Deliver(WM_SHOWWINDOW, event->type() == QEvent::Show ? 1 : 0, 0);
        return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // Qt sends activation to child widgets as well; only the top-level one reports it.
        if (onWidget && m_widget->isWindow())
            Deliver(WM_ACTIVATE, event->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE, 0);
        return false;
    case QEvent::Close:
        if (!onWidget) return false;
        // Closing is the window's decision: WM_CLOSE destroys it unless its handler says no.
        event->ignore();
        Deliver(WM_CLOSE, 0, 0);
        return true;
    default: return false;
    }
}

bool WindowEvents::OnMouse(QObject* watched, QMouseEvent* event)
{
    const UINT message = MouseMessage(event->type(), event->button());
    if (!message) return false;
    QPoint point = event->position().toPoint();
    // Viewport events count from the viewport's corner, while messages count from the widget's:
    // with the viewport at (1, 1), point (5, 5) becomes (6, 6).
    if (watched != m_widget) {
        if (auto* child = qobject_cast<QWidget*>(watched)) point = child->mapTo(m_widget.data(), point);
    }
    // Everything but a release first asks for the cursor; the target is set only for the length of
    // that message.
    if (message != WM_LBUTTONUP && message != WM_RBUTTONUP && message != WM_MBUTTONUP) {
        const HWND hwnd = m_window->GetSafeHwnd();
        detail::SetCursorTarget(qobject_cast<QWidget*>(watched));
        Deliver(WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, static_cast<uint16_t>(message)));
        detail::SetCursorTarget(nullptr);
        if (!m_window->GetSafeHwnd()) return true;
    }
    return !Deliver(message, MouseKeyFlags(event->buttons(), event->modifiers()), PointParam(point));
}

bool WindowEvents::OnKey(QKeyEvent* event, bool release)
{
    const int vk = VirtualKeyFromQt(event->key(), event->modifiers());
    // F10 is a system key even without Alt.
    const bool system = event->modifiers().testFlag(Qt::AltModifier) || vk == VK_F1 + 9;
    const LPARAM lParam = KeyMessageParam(*event, release);
    const UINT message = release ? (system ? WM_SYSKEYUP : WM_KEYUP) : (system ? WM_SYSKEYDOWN : WM_KEYDOWN);
    bool pass = Deliver(message, static_cast<WPARAM>(vk), lParam);
    // X11 gives the Delete key the DEL character, yet it types nothing: it has no WM_CHAR.
    if (!release && !system && event->key() != Qt::Key_Delete && m_window->GetSafeHwnd()) {
        // The characters the key typed, one WM_CHAR per code point.
        for (const char32_t ch : event->text().toUcs4()) {
            if (!m_window->GetSafeHwnd()) break;
            // Deliver stands before the && so that each character is sent even when pass is
            // already false. The widget gets the key only if the key message and all its
            // characters were let through.
            pass = Deliver(WM_CHAR, ch, lParam) && pass;
        }
    }
    return !pass;
}

} // namespace plat
