#pragma once
// The base of every window the components create: a C++ object that owns a widget between
// Create (or Attach) and DestroyWindow, as the components expect of their window classes.
// The same object can create and destroy its window many times. Input, focus, size,
// timer and capture events arrive as the classic messages through WindowProc; a derived
// class switches on the message and calls DefWindowProc for the rest. Painting comes
// through OnPaint.
//
// A class may defer its widget (DefersWidget): a child window created hidden then has a
// handle and answers messages and the handle functions without any widget, and gets its
// widget (and its children theirs) only when it is shown or its widget is asked for.

#include "platform/gdi/Geometry.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Messages.h"

#include <QtCore/qnamespace.h>

#include <functional>
#include <memory>
#include <string>

class QEvent;
class QEventLoop;
class QPainter;
class QWidget;

namespace plat {

class ScrollBar;
class WindowWidget;

// Window styles.
enum : DWORD {
    WS_OVERLAPPED = 0x00000000,
    WS_TABSTOP = 0x00010000,
    WS_GROUP = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_HSCROLL = 0x00100000,
    WS_VSCROLL = 0x00200000,
    WS_BORDER = 0x00800000,
    WS_CAPTION = 0x00C00000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_CLIPSIBLINGS = 0x04000000,
    WS_DISABLED = 0x08000000,
    WS_VISIBLE = 0x10000000,
    WS_CHILD = 0x40000000,
    WS_POPUP = 0x80000000,
};
enum : DWORD { WS_EX_TOPMOST = 0x00000008, WS_EX_TRANSPARENT = 0x00000020, WS_EX_TOOLWINDOW = 0x00000080 };

// What WM_CREATE's lParam points at.
struct CREATESTRUCT {
    void* createParams = nullptr;
    HWND parent = nullptr;
    int id = 0;
    Rect rect;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string windowName;
};

class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window: a child (WS_CHILD, rect in the parent's client pixels), a popup
    // (WS_POPUP, screen pixels, owned by the parent) or a top-level window. WM_CREATE is
    // sent before the window is shown; its handler refuses creation by returning -1.
    bool Create(const std::string& windowName, DWORD style, const Rect& rect, HWND parent, int id = 0,
                DWORD exStyle = 0, void* createParams = nullptr);
    // Makes an existing widget this window (a Qt control, a main window): it gets a
    // handle, its input and focus events pass through WindowProc first and reach the
    // widget itself only through DefWindowProc. The window system owns it from now on.
    bool Attach(QWidget* widget, int id = 0);

    // Destroys the window: WM_DESTROY to it and to its child windows, then WM_NCDESTROY
    // and PostNcDestroy. The object stays usable (and may Create again).
    bool DestroyWindow();

    HWND GetSafeHwnd() const { return m_hwnd; }
    // The window's widget; a window that deferred it makes it now.
    QWidget* GetWidget() const;
    int GetDlgCtrlID() const { return m_id; }
    // The window object of a handle, or null (a stale handle, a bare widget's handle).
    static Window* FromHandle(HWND hwnd);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Runs a nested event loop until EndModalLoop; -1 when the application quits first.
    // The observer sees every key message dispatched in the process while the loop runs.
    int RunModalLoop(const std::function<void(UINT message, WPARAM, LPARAM)>& keyObserver = {});
    void EndModalLoop(int result);
    bool ContinueModal() const { return m_modalLoop != nullptr; }

    // Convenience over the free functions for this window.
    Rect GetClientRect() const;
    void Invalidate(bool erase = true);
    void UpdateWindow();
    HWND SetFocus();
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    BOOL KillTimer(UINT_PTR id);
    // The scroll-bar control that stands in for this window's own bar (SB_HORZ, SB_VERT),
    // or null when the window uses its own bars.
    virtual HWND GetScrollBarCtrl(int bar) const;
    // The window's own bar, made on first use (shown along the right or bottom edge).
    ScrollBar* OwnScrollBar(int bar, bool create);
    // Places the window's own bars along its edges (after a size change or show/hide).
    void LayoutOwnScrollBars();
    // The client area: the widget less the window's own bars that are shown.
    Rect ClientArea() const;

    // The cursor DefWindowProc shows over the client area (the arrow unless set).
    void SetClassCursor(HCURSOR cursor) { m_classCursor = cursor; }

    // A modal run of the window's top-level window begins, and the last one of them ends
    // (runs over the same top-level window nest into one state). By default a window that
    // asked with DisableDuringModalState takes no input for the state and then gets back
    // the enabled state it had.
    virtual void BeginModalState();
    virtual void EndModalState();

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The standard handling: WM_CLOSE destroys the window, WM_SETCURSOR asks the parent
    // and otherwise shows the window's cursor, input of an attached widget goes on to it.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Painting of a created window; the update rectangle is in client pixels.
    virtual void OnPaint(QPainter& painter, const Rect& update);
    // After the window is gone (WM_NCDESTROY); an object that owns itself deletes itself here.
    virtual void PostNcDestroy() {}
    // The widget Create makes; a control that paints and takes input itself makes its own.
    virtual WindowWidget* MakeWidget(QWidget* parent, Qt::WindowFlags flags);
    // True when the class works without a widget until it is shown: a child window
    // (WS_CHILD, not WS_POPUP, without WS_HSCROLL or WS_VSCROLL) created without
    // WS_VISIBLE, or under a parent that has no widget yet, then has none. Its class must
    // not need a widget before it is shown: painting and input come only once it is.
    virtual bool DefersWidget() const { return false; }
    // Asks for the default modal-state handling above.
    void DisableDuringModalState() { m_disableDuringModalState = true; }

private:
    friend class WindowEvents;
    friend class WindowWidget;
    friend class HandleTable;
    friend LRESULT plat::SendMessage(HWND, UINT, WPARAM, LPARAM);
    friend void plat::SendMessageEach(HWND, UINT, std::span<const LONG>, LPARAM);

    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    bool Register(QWidget* widget, int id, bool attached);
    bool Defers(DWORD style, HWND parent) const;
    // Makes the widget of a deferred window (its parent's first) and its children's.
    void MakeDeferredWidget();
    // The widget if the window has one, never making it.
    QWidget* ExistingWidget() const;
    void ReleaseWindow(bool deleteWidget);
    void WidgetGone();

    HWND m_hwnd = nullptr;
    int m_id = 0;
    bool m_attached = false;
    bool m_destroying = false;
    bool m_passToWidget = false;
    std::unique_ptr<class WindowEvents> m_events;
    HCURSOR m_classCursor = nullptr;
    std::unique_ptr<ScrollBar> m_ownBars[2];
    QEventLoop* m_modalLoop = nullptr;
    int m_modalResult = 0;
    bool m_modalEnded = false;
    bool m_disableDuringModalState = false;
    bool m_enableAfterModalState = false;
};

} // namespace plat
