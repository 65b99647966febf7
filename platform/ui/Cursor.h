#pragma once
// Mouse cursors: the standard shapes and cursors made from pictures (the resource library
// makes its cursors with CreateCursorFrom). SetCursor shows a cursor over the window that
// is answering WM_SETCURSOR, else over the capture window, else over the window under
// the mouse.

#include "platform/gdi/Geometry.h"
#include "platform/ui/Handles.h"
#include "platform/com/ComBase.h"

class QCursor;
class QWidget;

namespace plat {

struct CursorShape;
using HCURSOR = const CursorShape*;

enum : int {
    IDC_ARROW = 32512,
    IDC_IBEAM = 32513,
    IDC_WAIT = 32514,
    IDC_CROSS = 32515,
    IDC_UPARROW = 32516,
    IDC_SIZENWSE = 32642,
    IDC_SIZENESW = 32643,
    IDC_SIZEWE = 32644,
    IDC_SIZENS = 32645,
    IDC_SIZEALL = 32646,
    IDC_NO = 32648,
    IDC_HAND = 32649,
    IDC_APPSTARTING = 32650,
    IDC_HELP = 32651,
};

// A standard cursor (shared, never destroyed); null for an unknown id.
HCURSOR LoadStandardCursor(int id);
// A cursor of the caller's own; destroy it with DestroyCursor.
HCURSOR CreateCursorFrom(const QCursor& cursor);
BOOL DestroyCursor(HCURSOR cursor);

// Shows the cursor and returns the one shown before; a null cursor hides it.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL GetCursorPos(Point* point);

// The Qt cursor of a handle (the arrow for null).
QCursor ToQCursor(HCURSOR cursor);

namespace detail {
// The window answering WM_SETCURSOR while its handler runs (null afterwards).
void SetCursorTarget(QWidget* widget);
} // namespace detail

} // namespace plat
