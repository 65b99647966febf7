/*
 * Answers handle-based window calls in Qt terms: each call looks its handle up in the shared
 * HandleTable and acts on what it finds. A handle may stand for a widget or for a deferred window,
 * a record of rectangle, parent, text and flags with no widget behind it. Most calls try the
 * record first, then the widget, and return 0 when there is neither. Asking to show a deferred
 * window makes its widget, after which the call carries on along the widget path. Moving a
 * deferred window sends the messages its missing widget cannot cause.
 */
#include "platform/ui/WindowApi.h"

#include "platform/ui/HandleTable.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QWidget>

namespace plat {
namespace {

Q_LOGGING_CATEGORY(lcRepaint, "vellumix.window.repaint")

// Whether the widget, or a window it lies in, is inside its own paint now: painting it
// again from there would start the same paint over inside itself, without end when the
// paint asks again.
bool InsidePaint(const QWidget* widget)
{
    // parentWidget also crosses from an owned window to its owner, so a dialog counts as inside a
    // paint of the window that owns it.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->testAttribute(Qt::WA_WState_InPaintEvent)) return true;
    return false;
}

// The widget a window has now; a deferred window's is not made for the asking.
QWidget* WidgetOf(HWND hwnd) { return HandleTable::Instance().WidgetOf(hwnd); }
// Null for a handle without a deferred record; callers use that as the test for taking the widget
// path.
DeferredWindow* Deferred(HWND hwnd) { return HandleTable::Instance().DeferredOf(hwnd); }

// Where a deferred window's client area starts on the screen.
Point ScreenOrigin(const DeferredWindow& deferred)
{
    Point origin(deferred.m_rect.left, deferred.m_rect.top);
    // Recurses through ClientToScreen while the parents are deferred too and ends at the first one
    // with a widget. A child at (10, 20) in a deferred parent at (5, 5), inside a widget whose
    // origin is (100, 100), starts at (115, 125).
    if (deferred.m_parent) ClientToScreen(deferred.m_parent, &origin);
    return origin;
}

// Moves a deferred window and tells it, as its widget's move and resize events would.
void PlaceDeferred(HWND hwnd, int x, int y, int width, int height)
{
    // The caller must already know that the handle is deferred; the record is not checked for null
    // here.
    DeferredWindow* deferred = Deferred(hwnd);
    const Rect old = deferred->m_rect;
    // A negative size becomes zero, so the stored rectangle never has its right edge left of its
    // left one: x 10 with width -5 gives left and right both 10.
    const Rect now(x, y, x + std::max(0, width), y + std::max(0, height));
    // Stored before any message goes out, so a handler that asks for the rectangle sees the new
    // one. From here on only the local copies are used, as a handler may change or drop the
    // record.
    deferred->m_rect = now;
    if (now.left != old.left || now.top != old.top) {
        // Each coordinate is cut to 16 bits with its sign kept in the pattern: x = -3 travels as
        // 0xFFFD, which the receiver must read back as a signed 16-bit value.
        SendMessage(
            hwnd, WM_MOVE, 0,
            MAKELPARAM(static_cast<uint16_t>(static_cast<int16_t>(x)), static_cast<uint16_t>(static_cast<int16_t>(y))));
    }
    // Compares the clamped sizes, so asking for a negative width on a window already zero wide
    // sends nothing.
    if (now.Width() != old.Width() || now.Height() != old.Height()) {
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(static_cast<uint16_t>(now.Width()), static_cast<uint16_t>(now.Height())));
    }
}

QRect ScreenRect()
{
    // With no primary screen the desktop counts as an empty rectangle.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

// Adds the width instead of taking QRect::right(), which is one less: Rect's right and bottom
// edges lie just outside the area. A screen 1920 wide from 0 gives right = 1920, not 1919.
Rect ToRect(const QRect& r) { return Rect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }

HWND& MainWindow()
{
    // One slot for the process, handed out by reference so that the setter and the getter share
    // it.
    static HWND main = nullptr;
    return main;
}

} // namespace

HWND HandleFromWidget(QWidget* widget) { return HandleTable::Instance().HandleOf(widget); }
QWidget* WidgetFromHandle(HWND hwnd)
{
    // A Window object is asked first because its GetWidget makes a deferred widget; a bare
    // widget's handle has no such object and is looked up in the table.
    if (const Window* window = Window::FromHandle(hwnd)) return window->GetWidget();
    return WidgetOf(hwnd);
}

HWND GetDesktopWindow() { return HandleTable::Desktop(); }

void SetMainWindow(HWND hwnd) { MainWindow() = hwnd; }

HWND GetMainWindow()
{
    // The slot is not cleared when the main window goes away, so a stale handle is dropped here at
    // the next query.
    if (MainWindow() && !IsWindow(MainWindow())) MainWindow() = nullptr;
    return MainWindow();
}

HWND GetActiveWindow() { return HandleTable::Instance().Find(QApplication::activeWindow()); }

HWND GetParent(HWND hwnd)
{
    if (const DeferredWindow* deferred = Deferred(hwnd)) return deferred->m_parent;
    QWidget* widget = WidgetOf(hwnd);
    return widget ? HandleTable::Instance().RegisteredAncestor(widget) : nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    const Window* window = Window::FromHandle(hwnd);
    // A bare widget's handle has no id and reports 0, so GetDlgItem with id 0 matches such a child
    // as well.
    return window ? window->GetDlgCtrlID() : 0;
}

HWND GetDlgItem(HWND parent, int id)
{
    for (HWND child : HandleTable::Instance().ChildrenOf(parent)) {
        // With duplicate ids the first child in the table's order wins.
        if (GetDlgCtrlID(child) == id) return child;
    }
    return nullptr;
}

BOOL DestroyWindow(HWND hwnd)
{
    // A Window object runs its own destruction, with its messages; the steps below serve bare
    // widgets.
    if (Window* window = Window::FromHandle(hwnd)) return window->DestroyWindow() ? 1 : 0;
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    // The handle goes at once, but the widget lives until the event loop deletes it, so this can
    // be called from one of the widget's own event handlers.
    HandleTable::Instance().Unregister(hwnd);
    widget->hide();
    widget->deleteLater();
    return 1;
}

HWND GetFocus() { return HandleTable::Instance().HandleOf(QApplication::focusWidget()); }

HWND SetFocus(HWND hwnd)
{
    // Read before anything changes, since the caller gets the window that had the focus before. A
    // deferred window has no widget to focus, so the focus then stays where it is.
    const HWND previous = GetFocus();
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return previous;
    // Qt gives keyboard focus only within the active window; in an inactive one setFocus is merely
    // remembered until activation.
    if (QWidget* top = widget->window(); top->isVisible() && !top->isActiveWindow()) top->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

BOOL ShowWindow(HWND hwnd, int command)
{
    if (DeferredWindow* deferred = Deferred(hwnd)) {
        if (command == SW_HIDE) {
            deferred->m_visible = false;
            return 0;
        }
        // Called for its effect: it makes the widget that the lookup below then finds.
        Window::FromHandle(hwnd)->GetWidget();
    }
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    // The result is the earlier visibility, not success: showing a hidden window returns 0.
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
        // Must come before show, which is when Qt reads it.
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
        widget->show();
        break;
    default: widget->show(); break;
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd)
{
    // A deferred window counts as not visible whatever its record's flag says, and a widget counts
    // as visible only if its ancestors are too.
    const QWidget* widget = WidgetOf(hwnd);
    return widget && widget->isVisible() ? 1 : 0;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    if (DeferredWindow* deferred = Deferred(hwnd)) {
        // Returns whether the window was disabled before, so 0 means it was enabled or that the
        // handle is unknown.
        const BOOL wasDisabled = deferred->m_enabled ? 0 : 1;
        deferred->m_enabled = enable != 0;
        return wasDisabled;
    }
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    const BOOL wasDisabled = widget->isEnabled() ? 0 : 1;
    widget->setEnabled(enable != 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    if (const DeferredWindow* deferred = Deferred(hwnd)) return deferred->m_enabled ? 1 : 0;
    const QWidget* widget = WidgetOf(hwnd);
    return widget && widget->isEnabled() ? 1 : 0;
}

BOOL SetWindowText(HWND hwnd, const std::string& text)
{
    if (DeferredWindow* deferred = Deferred(hwnd)) {
        deferred->m_text = text;
        return 1;
    }
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    widget->setWindowTitle(QString::fromStdString(text));
    return 1;
}

std::string GetWindowText(HWND hwnd)
{
    if (const DeferredWindow* deferred = Deferred(hwnd)) return deferred->m_text;
    const QWidget* widget = WidgetOf(hwnd);
    return widget ? widget->windowTitle().toStdString() : std::string();
}

BOOL GetClientRect(HWND hwnd, Rect* rect)
{
    if (!rect) return 0;
    // The desktop has no widget, so it is answered from the screen before any lookup.
    if (hwnd == HandleTable::Desktop()) {
        const QRect screen = ScreenRect();
        *rect = Rect(0, 0, screen.width(), screen.height());
        return 1;
    }
    // Goes through the Window object so that its own scroll bars are left out; a bare widget's
    // client area is its full size.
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
    if (const DeferredWindow* deferred = Deferred(hwnd)) {
        // A record at (10, 20)-(60, 50) whose parent starts at (100, 100) on the screen gives
        // (110, 120)-(160, 150).
        const Point origin = ScreenOrigin(*deferred);
        *rect = Rect(origin.x, origin.y, origin.x + deferred->m_rect.Width(), origin.y + deferred->m_rect.Height());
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
    // With a null point this branch is skipped, and the check below returns 0.
    if (const DeferredWindow* deferred = Deferred(hwnd); deferred && point) {
        const Point origin = ScreenOrigin(*deferred);
        *point = Point(point->x + origin.x, point->y + origin.y);
        return 1;
    }
    const QWidget* widget = WidgetOf(hwnd);
    if (!point || (!widget && hwnd != HandleTable::Desktop())) return 0;
    // Only the desktop gets here without a widget; its client pixels are screen pixels, so the
    // point stays as it is.
    if (!widget) return 1;
    const QPoint global = widget->mapToGlobal(QPoint(point->x, point->y));
    *point = Point(global.x(), global.y());
    return 1;
}

BOOL ScreenToClient(HWND hwnd, Point* point)
{
    if (const DeferredWindow* deferred = Deferred(hwnd); deferred && point) {
        const Point origin = ScreenOrigin(*deferred);
        *point = Point(point->x - origin.x, point->y - origin.y);
        return 1;
    }
    const QWidget* widget = WidgetOf(hwnd);
    if (!point || (!widget && hwnd != HandleTable::Desktop())) return 0;
    if (!widget) return 1;
    const QPoint local = widget->mapFromGlobal(QPoint(point->x, point->y));
    *point = Point(local.x(), local.y());
    return 1;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    if (Deferred(hwnd)) {
        PlaceDeferred(hwnd, x, y, width, height);
        return 1;
    }
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
    if (repaint) widget->update();
    return 1;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    // A deferred window about to be shown skips this branch, and WidgetFromHandle below makes its
    // widget before it is placed.
    if (DeferredWindow* deferred = Deferred(hwnd); deferred && !(flags & SWP_SHOWWINDOW)) {
        // Without a widget there is no stacking to change.
        const Rect& rect = deferred->m_rect;
        if (flags & SWP_HIDEWINDOW) deferred->m_visible = false;
        const bool move = !(flags & SWP_NOMOVE);
        const bool size = !(flags & SWP_NOSIZE);
        // What a flag excludes is filled in from the record: with SWP_NOSIZE, moving (10, 10)-(60,
        // 40) to (30, 40) gives (30, 40)-(80, 70) and sends WM_MOVE but no WM_SIZE.
        PlaceDeferred(hwnd, move ? x : rect.left, move ? y : rect.top, size ? width : rect.Width(),
                      size ? height : rect.Height());
        return 1;
    }
    QWidget* widget = WidgetFromHandle(hwnd);
    if (!widget) return 0;
    if (!(flags & SWP_NOMOVE)) widget->move(x, y);
    if (!(flags & SWP_NOSIZE)) widget->resize(std::max(0, width), std::max(0, height));
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
            // Changing a window flag makes Qt hide the window, so one that was visible has to be
            // shown again.
            const bool wasVisible = widget->isVisible();
            widget->setWindowFlag(Qt::WindowStaysOnTopHint, insertAfter == HWND_TOPMOST);
            if (wasVisible) widget->show();
        }
        if (insertAfter == HWND_BOTTOM) {
            widget->lower();
        } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) {
            widget->raise();
        } else if (QWidget* below = WidgetOf(insertAfter); below && below->parentWidget() == widget->parentWidget()) {
            // stackUnder works only between siblings, hence the parent check; the window lands
            // directly below insertAfter.
            widget->stackUnder(below);
        }
    }
    if (flags & SWP_NOACTIVATE) widget->setAttribute(Qt::WA_ShowWithoutActivating);
    // Shown only after position, size and stacking are set, so it appears in its final place. If
    // both flags are given, the hide below has the last word.
    if (flags & SWP_SHOWWINDOW) widget->show();
    if (flags & SWP_HIDEWINDOW) widget->hide();
    return 1;
}

BOOL InvalidateRect(HWND hwnd, const Rect* rect, BOOL)
{
    // A window without a widget has nothing on the screen to repaint.
    if (Deferred(hwnd)) return 1;
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    if (rect) {
        const Rect r = rect->Normalized();
        widget->update(r.left, r.top, r.Width(), r.Height());
    } else {
        // Only schedules a paint; requests made before the event loop gets to it are merged.
        widget->update();
    }
    return 1;
}

BOOL UpdateWindow(HWND hwnd)
{
    if (Deferred(hwnd)) return 1;
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    if (!widget->isVisible()) return 1;
    if (InsidePaint(widget)) {
        // The caller's change shows with the next ordinary update instead.
        qCWarning(lcRepaint) << "UpdateWindow during a paint of" << widget << "- deferred to the next update";
        widget->update();
        return 1;
    }
    // Paints before returning, unlike the update calls in InvalidateRect.
    widget->repaint();
    return 1;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const Rect* scroll, const Rect*)
{
    if (Deferred(hwnd)) {
        // No pixels to move; the child windows move with the whole area as they would.
        if (scroll) return 1;
        for (HWND child : HandleTable::Instance().DeferredChildrenOf(hwnd)) {
            // Looked up afresh for each child, because a WM_MOVE handler run for an earlier one
            // may have destroyed it or given it a widget.
            if (const DeferredWindow* deferred = Deferred(child)) {
                const Rect& r = deferred->m_rect;
                // With dy = -20 a child at top 50 goes to 30 and receives WM_MOVE alone, its size
                // being unchanged.
                PlaceDeferred(child, r.left + dx, r.top + dy, r.Width(), r.Height());
            }
        }
        return 1;
    }
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) return 0;
    if (scroll) {
        const Rect r = scroll->Normalized();
        // Given a rectangle, Qt moves only the pixels and leaves child widgets in place; without
        // one the children move too. The deferred branch above follows the same split.
        widget->scroll(dx, dy, QRect(r.left, r.top, r.Width(), r.Height()));
    } else {
        widget->scroll(dx, dy);
    }
    return 1;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs)
{
    return HandleTable::Instance().SetTimer(hwnd, id, elapseMs);
}
BOOL KillTimer(HWND hwnd, UINT_PTR id) { return HandleTable::Instance().KillTimer(hwnd, id) ? 1 : 0; }

} // namespace plat
