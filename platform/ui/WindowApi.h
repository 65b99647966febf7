#pragma once
// Operations on windows by handle, for code that holds only a handle (another library's
// window, the notify window it was given). Every operation answers safely (FALSE, 0 or
// null) for a handle that is not a window.

#include "platform/gdi/Geometry.h"
#include "platform/ui/Handles.h"
#include "platform/com/ComBase.h"

#include <string>

class QWidget;

namespace plat {

enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWNA = 8,
    SW_RESTORE = 9,
};
enum : UINT {
    SWP_NOSIZE = 0x0001,
    SWP_NOMOVE = 0x0002,
    SWP_NOZORDER = 0x0004,
    SWP_NOREDRAW = 0x0008,
    SWP_NOACTIVATE = 0x0010,
    SWP_SHOWWINDOW = 0x0040,
    SWP_HIDEWINDOW = 0x0080,
};
// Z-order places for SetWindowPos.
inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// The handle of any widget (registered on first use) and the widget of a handle.
HWND HandleFromWidget(QWidget* widget);
QWidget* WidgetFromHandle(HWND hwnd);

HWND GetDesktopWindow();
// The application's main window (the frame the shell sets); null before it exists.
void SetMainWindow(HWND hwnd);
HWND GetMainWindow();
HWND GetActiveWindow();

// The parent of a child window, or the owner of a popup.
HWND GetParent(HWND hwnd);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);
BOOL DestroyWindow(HWND hwnd);

HWND GetFocus();
// Gives the keyboard focus; returns the window that had it.
HWND SetFocus(HWND hwnd);

BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
// Returns TRUE when the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

BOOL SetWindowText(HWND hwnd, const std::string& text);
std::string GetWindowText(HWND hwnd);

// The client area, (0, 0, width, height).
BOOL GetClientRect(HWND hwnd, Rect* rect);
// The window's rectangle on the screen.
BOOL GetWindowRect(HWND hwnd, Rect* rect);
BOOL ClientToScreen(HWND hwnd, Point* point);
BOOL ScreenToClient(HWND hwnd, Point* point);
// Position in the parent's client area (a top-level window: on the screen).
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);

// Marks the rectangle (the whole client area for null) for repainting.
BOOL InvalidateRect(HWND hwnd, const Rect* rect, BOOL erase);
// Paints what is marked, now; asked during a paint of the window (or of a window it lies
// in), it marks the whole window for the next update instead and says so on the logging
// category "vellumix.window.repaint".
BOOL UpdateWindow(HWND hwnd);
// Moves the client area's pixels (and child windows) by dx, dy; the uncovered part is
// repainted.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const Rect* scroll = nullptr, const Rect* clip = nullptr);

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

} // namespace plat
