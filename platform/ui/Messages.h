#pragma once
// Window messages between the libraries of one process: the standard messages the
// components exchange and the private range (WM_USER and up) that each receiving window
// names. Sent messages run the handler at once and return its result; posted messages
// arrive after the event loop turns. A message to a handle that is no longer a window
// is dropped: SendMessage answers 0 and PostMessage FALSE.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

#include <span>

namespace plat {

enum : UINT {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ERASEBKGND = 0x0014,
    WM_SHOWWINDOW = 0x0018,
    WM_SETTINGCHANGE = 0x001A,
    WM_SETCURSOR = 0x0020,
    WM_GETMINMAXINFO = 0x0024,
    WM_SETFONT = 0x0030,
    WM_NOTIFY = 0x004E,
    WM_NCDESTROY = 0x0082,
    WM_NCHITTEST = 0x0084,
    WM_NCACTIVATE = 0x0086,
    WM_NCMOUSEMOVE = 0x00A0,
    WM_NCLBUTTONDOWN = 0x00A1,
    WM_NCRBUTTONDOWN = 0x00A4,
    WM_NCMBUTTONDOWN = 0x00A7,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_HSCROLL = 0x0114,
    WM_VSCROLL = 0x0115,
    WM_SYSTIMER = 0x0118,
    WM_ENTERIDLE = 0x0121,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSEWHEEL = 0x020A,
    WM_CAPTURECHANGED = 0x0215,
    WM_MDIACTIVATE = 0x0222,
    WM_CUT = 0x0300,
    WM_COPY = 0x0301,
    WM_PASTE = 0x0302,
    WM_CLEAR = 0x0303,
    WM_UNDO = 0x0304,
    WM_QUERYNEWPALETTE = 0x030F,
    // A frame's status-bar message: wParam a string id (lParam 0), or 0 with lParam the text.
    WM_SETMESSAGESTRING = 0x0362,
    WM_INITIALUPDATE = 0x0364,
    WM_COMMANDHELP = 0x0365,
    WM_HELPHITTEST = 0x0366,
    WM_KICKIDLE = 0x036A,
    WM_USER = 0x0400,
    WM_APP = 0x8000,
};

// Key flags of mouse messages (wParam).
enum : UINT { MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08, MK_MBUTTON = 0x10 };

// Hit-test codes (low word of WM_SETCURSOR's lParam).
enum : int { HTNOWHERE = 0, HTCLIENT = 1 };

// WM_SIZE kinds.
enum : UINT { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// WM_ACTIVATE states.
enum : UINT { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

// Notification codes carried in the high word of WM_COMMAND's wParam.
enum : UINT {
    BN_CLICKED = 0,
    CBN_SELCHANGE = 1,
    CBN_DBLCLK = 2,
    CBN_SETFOCUS = 3,
    CBN_KILLFOCUS = 4,
    CBN_EDITCHANGE = 5,
    CBN_DROPDOWN = 7,
    CBN_CLOSEUP = 8,
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
    EN_CHANGE = 0x0300,
    EN_UPDATE = 0x0400,
};

// The header every WM_NOTIFY block starts with (lParam points at it).
struct NMHDR {
    HWND hwndFrom = nullptr;
    uintptr_t idFrom = 0;
    UINT code = 0;
};

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// SendMessage once for each value, in order, as its wParam (an item notice for many items).
// The window is looked up again only after windows were registered or ended, so a handler
// that ends it drops the rest as SendMessage would.
void SendMessageEach(HWND hwnd, UINT message, std::span<const LONG> wParams, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL IsWindow(HWND hwnd);

// Lets waiting events run once (the message pump of abort procedures and progress
// loops). FALSE when the application is shutting down.
BOOL PumpWaitingMessages();

} // namespace plat
