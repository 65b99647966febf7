#include "platform/ui/WindowApi.h"

#include "platform/ui/HandleTable.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace plat {
namespace {

QWidget* WidgetOf(HWND hwnd) { return HandleTable::Instance().WidgetOf(hwnd); }

QRect ScreenRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

Rect ToRect(const QRect& r) { return Rect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }

HWND& MainWindow()
{
    static HWND main = nullptr;
    return main;
}

} // namespace

HWND HandleFromWidget(QWidget* widget) { return HandleTable::Instance().HandleOf(widget); }
QWidget* WidgetFromHandle(HWND hwnd) { return WidgetOf(hwnd); }

HWND GetDesktopWindow() { return HandleTable::Desktop(); }

void SetMainWindow(HWND hwnd) { MainWindow() = hwnd; }

HWND GetMainWindow()
{
    if (MainWindow() && !IsWindow(MainWindow())) MainWindow() = nullptr;
    return MainWindow();
}

HWND GetActiveWindow() { return HandleTable::Instance().Find(QApplication::activeWindow()); }

HWND GetParent(HWND hwnd)
{
    QWidget* widget = WidgetOf(hwnd);
    return widget ? HandleTable::Instance().RegisteredAncestor(widget) : nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    const Window* window = Window::FromHandle(hwnd);
    return window ? window->GetDlgCtrlID() : 0;
}

HWND GetDlgItem(HWND parent, int id)
{
    for (HWND child : HandleTable::Instance().ChildrenOf(parent)) {
        if (GetDlgCtrlID(child) == id) return child;
    }
    return nullptr;
}

BOOL DestroyWindow(HWND hwnd)
{
    if (Window* window = Window::FromHandle(hwnd)) return window->DestroyWindow() ? 1 : 0;
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    HandleTable::Instance().Unregister(hwnd);
    widget->hide();
    widget->deleteLater();
    return 1;
}

HWND GetFocus() { return HandleTable::Instance().HandleOf(QApplication::focusWidget()); }

HWND SetFocus(HWND hwnd)
{
    const HWND previous = GetFocus();
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return previous;
    if (QWidget* top = widget->window(); top->isVisible() && !top->isActiveWindow()) top->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

BOOL ShowWindow(HWND hwnd, int command)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    const BOOL wasVisible = widget->isVisible() ? 1 : 0;
    switch (command) {
    case SW_HIDE: widget->hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: widget->showMinimized(); break;
    case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: widget->showNormal(); break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
        widget->show();
        break;
    default: widget->show(); break;
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd)
{
    const QWidget* widget = WidgetOf(hwnd);
    return widget && widget->isVisible() ? 1 : 0;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    const BOOL wasDisabled = widget->isEnabled() ? 0 : 1;
    widget->setEnabled(enable != 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    const QWidget* widget = WidgetOf(hwnd);
    return widget && widget->isEnabled() ? 1 : 0;
}

BOOL SetWindowText(HWND hwnd, const std::string& text)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    widget->setWindowTitle(QString::fromStdString(text));
    return 1;
}

std::string GetWindowText(HWND hwnd)
{
    const QWidget* widget = WidgetOf(hwnd);
    return widget ? widget->windowTitle().toStdString() : std::string();
}

BOOL GetClientRect(HWND hwnd, Rect* rect)
{
    if (!rect) return 0;
    if (hwnd == HandleTable::Desktop()) {
        const QRect screen = ScreenRect();
        *rect = Rect(0, 0, screen.width(), screen.height());
        return 1;
    }
    if (const Window* window = Window::FromHandle(hwnd)) {
        *rect = window->ClientArea();
        return 1;
    }
    const QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    *rect = Rect(0, 0, widget->width(), widget->height());
    return 1;
}

BOOL GetWindowRect(HWND hwnd, Rect* rect)
{
    if (!rect) return 0;
    if (hwnd == HandleTable::Desktop()) {
        *rect = ToRect(ScreenRect());
        return 1;
    }
    const QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    *rect = Rect(origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height());
    return 1;
}

BOOL ClientToScreen(HWND hwnd, Point* point)
{
    const QWidget* widget = WidgetOf(hwnd);
    if (!point || (!widget && hwnd != HandleTable::Desktop())) return 0;
    if (!widget) return 1;
    const QPoint global = widget->mapToGlobal(QPoint(point->x, point->y));
    *point = Point(global.x(), global.y());
    return 1;
}

BOOL ScreenToClient(HWND hwnd, Point* point)
{
    const QWidget* widget = WidgetOf(hwnd);
    if (!point || (!widget && hwnd != HandleTable::Desktop())) return 0;
    if (!widget) return 1;
    const QPoint local = widget->mapFromGlobal(QPoint(point->x, point->y));
    *point = Point(local.x(), local.y());
    return 1;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
    if (repaint) widget->update();
    return 1;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    if (!(flags & SWP_NOMOVE)) widget->move(x, y);
    if (!(flags & SWP_NOSIZE)) widget->resize(std::max(0, width), std::max(0, height));
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
            const bool wasVisible = widget->isVisible();
            widget->setWindowFlag(Qt::WindowStaysOnTopHint, insertAfter == HWND_TOPMOST);
            if (wasVisible) widget->show();
        }
        if (insertAfter == HWND_BOTTOM) {
            widget->lower();
        } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) {
            widget->raise();
        } else if (QWidget* below = WidgetOf(insertAfter); below && below->parentWidget() == widget->parentWidget()) {
            widget->stackUnder(below);
        }
    }
    if (flags & SWP_NOACTIVATE) widget->setAttribute(Qt::WA_ShowWithoutActivating);
    if (flags & SWP_SHOWWINDOW) widget->show();
    if (flags & SWP_HIDEWINDOW) widget->hide();
    return 1;
}

BOOL InvalidateRect(HWND hwnd, const Rect* rect, BOOL)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    if (rect) {
        const Rect r = rect->Normalized();
        widget->update(r.left, r.top, r.Width(), r.Height());
    } else {
        widget->update();
    }
    return 1;
}

BOOL UpdateWindow(HWND hwnd)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    if (widget->isVisible()) widget->repaint();
    return 1;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const Rect* scroll, const Rect*)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    if (scroll) {
        const Rect r = scroll->Normalized();
        widget->scroll(dx, dy, QRect(r.left, r.top, r.Width(), r.Height()));
    } else {
        widget->scroll(dx, dy);
    }
    return 1;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs) { return HandleTable::Instance().SetTimer(hwnd, id, elapseMs); }
BOOL KillTimer(HWND hwnd, UINT_PTR id) { return HandleTable::Instance().KillTimer(hwnd, id) ? 1 : 0; }

} // namespace plat
