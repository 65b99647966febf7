/*
 * Gives Qt widgets the life and messages of Windows-style windows, with HandleTable linking
 * handle, Window and widget. A window starts through Create, which makes a widget or only records
 * a deferred one, or through Attach, which takes an existing widget. Messages enter at Dispatch
 * and pass through WindowProc to DefWindowProc. The end comes from DestroyWindow or, when Qt
 * destroys the widget first, from WidgetGone; both send WM_DESTROY, then WM_NCDESTROY, and finish
 * with PostNcDestroy, and m_destroying keeps one from starting inside the other.
 */
#include "platform/ui/Window.h"

#include "platform/ui/HandleTable.h"
#include "platform/ui/ModalKeyObserver.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/WindowEvents.h"
#include "platform/ui/WindowWidget.h"

#include <QEventLoop>
#include <QWidget>

#include <vector>

namespace plat {
namespace {

Qt::WindowFlags FlagsFor(DWORD style, DWORD exStyle, bool hasParentWidget)
{
    Qt::WindowFlags flags;
    // A child inside a parent widget is a plain widget whatever its other styles; the frame and
    // topmost flags below matter only to windows that stand alone.
    if ((style & WS_CHILD) && hasParentWidget) return Qt::Widget;
    if (style & WS_POPUP) {
        flags = Qt::Tool | Qt::FramelessWindowHint;
    } else if (style & WS_CHILD) {
        // A child of the desktop: a hidden helper or a window of its own without a frame.
        flags = Qt::Window | Qt::FramelessWindowHint;
    } else {
        flags = Qt::Window;
        // WS_CAPTION is made of two bits, one of them the border bit, so it is compared whole: a
        // border alone does not earn a title bar.
        if ((style & WS_CAPTION) != WS_CAPTION) flags |= Qt::FramelessWindowHint;
    }
    if (exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

void SetUpWidget(QWidget& widget, const Rect& rect, const std::string& title, DWORD style, DWORD exStyle, bool enabled)
{
    widget.setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    widget.setWindowTitle(QString::fromStdString(title));
    widget.setEnabled(enabled);
    if (style & WS_TABSTOP) widget.setFocusPolicy(Qt::TabFocus);
    if (exStyle & WS_EX_TRANSPARENT) widget.setAttribute(Qt::WA_TranslucentBackground);
}

// The window and its child windows, parents before children.
void CollectTree(HWND hwnd, std::vector<HWND>& out)
{
    out.push_back(hwnd);
    for (HWND child : HandleTable::Instance().ChildrenOf(hwnd)) CollectTree(child, out);
}

} // namespace

Window::Window() = default;

Window::~Window()
{
    // By now the derived part of the object is gone, so the messages sent from here reach Window's
    // own handlers. A class that must see its WM_DESTROY has to be destroyed as a window earlier.
    if (m_hwnd) DestroyWindow();
}

Window* Window::FromHandle(HWND hwnd) { return HandleTable::Instance().WindowOf(hwnd); }

QWidget* Window::GetWidget() const
{
    // Asking for the widget is the one request a deferred window cannot answer without it.
    if (HandleTable::Instance().DeferredOf(m_hwnd)) const_cast<Window*>(this)->MakeDeferredWidget();
    return ExistingWidget();
}

// Unlike GetWidget, this never makes a deferred widget and may return null. Code that can do
// without the widget uses it to keep the window deferred.
QWidget* Window::ExistingWidget() const { return HandleTable::Instance().WidgetOf(m_hwnd); }

// Returns true only if the window still exists at the end: WM_CREATE may refuse it with -1, and a
// handler may destroy it.
bool Window::Create(const std::string& windowName, DWORD style, const Rect& rect, HWND parent, int id, DWORD exStyle,
                    void* createParams)
{
    if (m_hwnd) return false;
    HandleTable& table = HandleTable::Instance();
    if (parent && !table.IsValid(parent)) return false;
    if ((style & WS_CHILD) && !parent) return false;

    if (Defers(style, parent)) {
        // A child of the desktop has no parent to ask, as its widget would have none.
        const HWND storedParent = parent == HandleTable::Desktop() ? nullptr : parent;
        m_hwnd = table.RegisterDeferred(this, DeferredWindow{storedParent, rect, style, exStyle, !(style & WS_DISABLED),
                                                             (style & WS_VISIBLE) != 0, windowName});
        m_id = id;
        m_attached = false;
    } else {
        // This window's widget goes into its parent's, which a deferring parent makes now.
        if (table.DeferredOf(parent)) FromHandle(parent)->MakeDeferredWidget();
        QWidget* parentWidget = table.WidgetOf(parent);
        WindowWidget* widget = MakeWidget(parentWidget, FlagsFor(style, exStyle, parentWidget != nullptr));
        SetUpWidget(*widget, rect, windowName, style, exStyle, !(style & WS_DISABLED));
        // Without a handle nothing else refers to the new widget, so it is deleted here.
        if (!Register(widget, id, false)) {
            delete widget;
            return false;
        }
    }

    // This structure lives on the stack; its address is good only while WM_CREATE is being
    // handled.
    CREATESTRUCT create{createParams, parent, id, rect, style, exStyle, windowName};
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow();
        return false;
    }
    // m_hwnd is tested again before each step because the handlers run so far may have destroyed
    // the window. Showing comes last, after WM_CREATE has had the chance to build the contents.
    if (m_hwnd && (style & WS_HSCROLL)) OwnScrollBar(SB_HORZ, true);
    if (m_hwnd && (style & WS_VSCROLL)) OwnScrollBar(SB_VERT, true);
    if (m_hwnd && (style & WS_VISIBLE)) {
        if (QWidget* widget = ExistingWidget()) widget->show();
    }
    return m_hwnd != nullptr;
}

// Only classes that opt in defer, and only children without scroll bars, since a bar needs a
// widget to sit in. A visible child defers just under a parent that is itself deferred, where it
// could not be seen anyway.
bool Window::Defers(DWORD style, HWND parent) const
{
    if (!DefersWidget() || !(style & WS_CHILD) || (style & (WS_POPUP | WS_HSCROLL | WS_VSCROLL))) return false;
    return !(style & WS_VISIBLE) || HandleTable::Instance().DeferredOf(parent) != nullptr;
}

void Window::MakeDeferredWidget()
{
    HandleTable& table = HandleTable::Instance();
    const DeferredWindow* deferred = table.DeferredOf(m_hwnd);
    if (!deferred) return;
    if (table.DeferredOf(deferred->m_parent)) {
        // The parent's widget comes first, and making it makes this window's.
        FromHandle(deferred->m_parent)->MakeDeferredWidget();
        return;
    }
    // A copy, because m_visible is still read after AttachWidget and the children's calls have
    // worked on the table.
    const DeferredWindow state = *deferred;
    QWidget* parentWidget = table.WidgetOf(state.m_parent);
    WindowWidget* widget = MakeWidget(parentWidget, FlagsFor(state.m_style, state.m_exStyle, parentWidget != nullptr));
    SetUpWidget(*widget, state.m_rect, state.m_text, state.m_style, state.m_exStyle, state.m_enabled);
    // The handle stays the same, so handles kept by other code remain good. This must precede the
    // loop over the children: each asks whether its parent is still deferred and would otherwise
    // call back here.
    table.AttachWidget(m_hwnd, widget);
    m_events = std::make_unique<WindowEvents>(this, widget);
    for (HWND child : table.DeferredChildrenOf(m_hwnd)) {
        if (Window* window = table.WindowOf(child)) window->MakeDeferredWidget();
    }
    // Explicitly, both ways: a hidden child stays hidden when its parent is shown.
    widget->setVisible(state.m_visible);
}

// Refuses a widget that already has a handle, so that one widget never answers to two windows.
bool Window::Attach(QWidget* widget, int id)
{
    if (m_hwnd || !widget || HandleTable::Instance().Find(widget)) return false;
    return Register(widget, id, true);
}

bool Window::Register(QWidget* widget, int id, bool attached)
{
    m_hwnd = HandleTable::Instance().Register(widget, this);
    if (!m_hwnd) return false;
    m_id = id;
    m_attached = attached;
    m_events = std::make_unique<WindowEvents>(this, widget);
    return true;
}

bool Window::DestroyWindow()
{
    if (!m_hwnd || m_destroying) return false;
    m_destroying = true;
    HandleTable& table = HandleTable::Instance();
    std::vector<HWND> tree;
    CollectTree(m_hwnd, tree);
    // The whole tree is marked before the first message goes out. A WM_DESTROY handler that calls
    // DestroyWindow on any window of the tree then gets false instead of starting a second
    // teardown.
    for (HWND hwnd : tree) {
        if (Window* window = table.WindowOf(hwnd)) window->m_destroying = true;
    }
    // Every handle is still registered during this pass, so handlers can reach their parents and
    // children. For a parent P with child C the order is WM_DESTROY to P, then C, followed by
    // WM_NCDESTROY to C, then P.
    for (HWND hwnd : tree) plat::SendMessage(hwnd, WM_DESTROY, 0, 0);
    // Children end first; their widgets go with this window's widget.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        if (*it == m_hwnd) continue;
        if (Window* window = table.WindowOf(*it)) {
            window->ReleaseWindow(false);
        } else {
            // A handle without a Window object has nothing to release but its table entry.
            table.Unregister(*it);
        }
    }
    ReleaseWindow(true);
    return true;
}

void Window::ReleaseWindow(bool deleteWidget)
{
    const HWND hwnd = m_hwnd;
    // Sent while the handle is still in the table, as it could not be delivered after Unregister.
    // The widget is looked up before that point for the same reason.
    plat::SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    QWidget* widget = HandleTable::Instance().WidgetOf(hwnd);
    HandleTable::Instance().Unregister(hwnd);
    m_events.reset();
    // deleteLater leaves the widget alive until control returns to an event loop, so it is parted
    // from this window first.
    if (auto* own = dynamic_cast<WindowWidget*>(widget)) own->ReleaseOwner();
    m_hwnd = nullptr;
    m_destroying = false;
    m_attached = false;
    if (deleteWidget && widget) {
        widget->hide();
        // The widget may be in the middle of delivering the event that destroyed it.
        widget->deleteLater();
    }
    PostNcDestroy();
}

// Runs when the widget ends on its own, so unlike ReleaseWindow it deletes no widget. During
// DestroyWindow the flag makes it return at once.
void Window::WidgetGone()
{
    if (!m_hwnd || m_destroying) return;
    const HWND hwnd = m_hwnd;
    m_destroying = true;
    HandleTable& table = HandleTable::Instance();
    plat::SendMessage(hwnd, WM_DESTROY, 0, 0);
    // Deferred children have no widget to go with this one; they end with it here.
    for (HWND child : table.DeferredChildrenOf(hwnd)) {
        if (Window* window = table.WindowOf(child)) window->DestroyWindow();
    }
    plat::SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    table.Unregister(hwnd);
    m_events.reset();
    m_hwnd = nullptr;
    m_destroying = false;
    m_attached = false;
    PostNcDestroy();
}

LRESULT Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) { return WindowProc(message, wParam, lParam); }

LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(message, wParam, lParam);
}

LRESULT Window::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE: DestroyWindow(); return 0;
    case WM_SETCURSOR: {
        const HWND parent = plat::GetParent(m_hwnd);
        // The parent is asked first and does the same with its own parent, so the outermost window
        // decides first. A nonzero answer ends the search.
        if (parent && plat::SendMessage(parent, WM_SETCURSOR, wParam, lParam)) return 1;
        // wParam names the window under the mouse. The check keeps a parent that is asked on
        // behalf of a child from setting its own cursor there.
        if (reinterpret_cast<HWND>(wParam) == m_hwnd && LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT) {
            // A window that made its own widget falls back to the arrow; an attached widget
            // without a class cursor keeps the one it has.
            if (!m_attached) {
                plat::SetCursor(m_classCursor ? m_classCursor : LoadStandardCursor(IDC_ARROW));
            } else if (m_classCursor) {
                plat::SetCursor(m_classCursor);
            }
        }
        m_passToWidget = true;
        return 0;
    }
    default: m_passToWidget = true; return 0;
    }
}

void Window::OnPaint(QPainter&, const Rect&) {}

WindowWidget* Window::MakeWidget(QWidget* parent, Qt::WindowFlags flags)
{
    return new WindowWidget(this, parent, flags);
}

LRESULT Window::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return plat::SendMessage(m_hwnd, message, wParam, lParam);
}

BOOL Window::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return plat::PostMessage(m_hwnd, message, wParam, lParam);
}

// Blocks until EndModalLoop and returns its result. It returns -1 if this window is already
// running a loop, or if the loop ended some other way, such as the application quitting.
int Window::RunModalLoop(const std::function<void(UINT, WPARAM, LPARAM)>& keyObserver)
{
    if (m_modalLoop) return -1;
    QEventLoop loop;
    m_modalLoop = &loop;
    m_modalEnded = false;
    std::unique_ptr<ModalKeyObserver> observer;
    if (keyObserver) observer = std::make_unique<ModalKeyObserver>(keyObserver);
    loop.exec();
    // The observer goes as soon as the loop ends, so keyObserver is not called after this method
    // returns.
    observer.reset();
    m_modalLoop = nullptr;
    return m_modalEnded ? m_modalResult : -1;
}

void Window::EndModalLoop(int result)
{
    if (!m_modalLoop) return;
    m_modalResult = result;
    m_modalEnded = true;
    // exit only asks the loop to stop; the code that called EndModalLoop runs on first. A second
    // call before the loop has returned replaces the result.
    m_modalLoop->exit(result);
}

void Window::BeginModalState()
{
    if (!m_disableDuringModalState || !m_hwnd) return;
    // The window's own setting, not one it takes over from a disabled parent.
    const DeferredWindow* deferred = HandleTable::Instance().DeferredOf(m_hwnd);
    const QWidget* widget = ExistingWidget();
    // Qt sets WA_ForceDisabled on a widget that was itself disabled, whereas isEnabled() is also
    // false under a disabled parent.
    m_enableAfterModalState = deferred ? deferred->m_enabled : widget && !widget->testAttribute(Qt::WA_ForceDisabled);
    EnableWindow(m_hwnd, FALSE);
}

void Window::EndModalState()
{
    // A window that was disabled before the modal state stays disabled. Clearing the flag makes a
    // second call do nothing.
    if (m_enableAfterModalState && m_hwnd) EnableWindow(m_hwnd, TRUE);
    m_enableAfterModalState = false;
}

HWND Window::GetScrollBarCtrl(int) const { return nullptr; }

ScrollBar* Window::OwnScrollBar(int bar, bool create)
{
    // SB_HORZ and SB_VERT, 0 and 1, index m_ownBars directly, so other values must stop here.
    if (bar != SB_HORZ && bar != SB_VERT) return nullptr;
    std::unique_ptr<ScrollBar>& own = m_ownBars[bar];
    // A bar whose window has been destroyed is dropped, so that a new one can be made in its
    // place.
    if (own && !own->GetSafeHwnd()) own.reset();
    if (!own && create && m_hwnd) {
        own = std::make_unique<ScrollBar>();
        // The bar starts with an empty rectangle; LayoutOwnScrollBars gives it its place.
        if (!own->Create(WS_CHILD | WS_VISIBLE | (bar == SB_VERT ? SBS_VERT : SBS_HORZ), Rect(), m_hwnd, 0)) {
            own.reset();
            return nullptr;
        }
        own->SetNotifyWindow(m_hwnd);
        LayoutOwnScrollBars();
    }
    return own.get();
}

// Vertical goes to the right edge and horizontal to the bottom, each shortened when the other
// shows so that they do not overlap. In a 200 by 100 window with 16 pixel bars, the vertical one
// is at x 184 with height 84 and the horizontal one at y 84 with width 184.
void Window::LayoutOwnScrollBars()
{
    const QWidget* widget = ExistingWidget();
    if (!widget) return;
    const bool vertical =
        m_ownBars[SB_VERT] && m_ownBars[SB_VERT]->GetSafeHwnd() && IsWindowVisible(m_ownBars[SB_VERT]->GetSafeHwnd());
    const bool horizontal =
        m_ownBars[SB_HORZ] && m_ownBars[SB_HORZ]->GetSafeHwnd() && IsWindowVisible(m_ownBars[SB_HORZ]->GetSafeHwnd());
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = GetSystemMetrics(SM_CYHSCROLL);
    const int width = widget->width();
    const int height = widget->height();
    if (vertical) MoveWindow(m_ownBars[SB_VERT]->GetSafeHwnd(), width - cx, 0, cx, height - (horizontal ? cy : 0), 1);
    if (horizontal) MoveWindow(m_ownBars[SB_HORZ]->GetSafeHwnd(), 0, height - cy, width - (vertical ? cx : 0), cy, 1);
}

// A deferred window answers from its recorded rectangle, so asking for the size does not make the
// widget. Otherwise visible own bars come off the widget's size: 200 by 100 with both 16 pixel
// bars leaves 184 by 84.
Rect Window::ClientArea() const
{
    if (const DeferredWindow* deferred = HandleTable::Instance().DeferredOf(m_hwnd)) {
        return Rect(0, 0, std::max(0, deferred->m_rect.Width()), std::max(0, deferred->m_rect.Height()));
    }
    const QWidget* widget = ExistingWidget();
    if (!widget) return {};
    Rect area(0, 0, widget->width(), widget->height());
    if (m_ownBars[SB_VERT] && IsWindowVisible(m_ownBars[SB_VERT]->GetSafeHwnd()))
        area.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (m_ownBars[SB_HORZ] && IsWindowVisible(m_ownBars[SB_HORZ]->GetSafeHwnd()))
        area.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A window smaller than its bars would come out negative; it reports an empty area instead.
    area.right = std::max(area.right, 0);
    area.bottom = std::max(area.bottom, 0);
    return area;
}

Rect Window::GetClientRect() const
{
    Rect rect;
    plat::GetClientRect(m_hwnd, &rect);
    return rect;
}

void Window::Invalidate(bool erase) { plat::InvalidateRect(m_hwnd, nullptr, erase); }
void Window::UpdateWindow() { plat::UpdateWindow(m_hwnd); }
HWND Window::SetFocus() { return plat::SetFocus(m_hwnd); }
UINT_PTR Window::SetTimer(UINT_PTR id, UINT elapseMs) { return HandleTable::Instance().SetTimer(m_hwnd, id, elapseMs); }
BOOL Window::KillTimer(UINT_PTR id) { return HandleTable::Instance().KillTimer(m_hwnd, id); }

} // namespace plat
