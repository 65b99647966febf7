#pragma once
// Command identifiers the shell handles itself, and the private messages of the frames.

#include "common/TextEditorMessages.h"
#include "designer/model/ModelMessages.h"
#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"
// The messages the objects send the view and its frame (FVM_ADDUNDO, OBM_ADDITEM,
// OBM_REMOVEITEM, RBM_SHOWEXTENT) are the object model's.
#include "designer/model/ModelMessages.h"

enum : unsigned {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_APP_EXIT = 57665,
    ID_APP_ABOUT = 57664,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_EDIT_SELECT_ALL = 57642,
    ID_FILE_SAVE_AS_TEMPLATE = 32859,
    ID_EDIT_DELETE = 32788,
    ID_ZOOM_BOX = 32886,
    ID_FILL_ZOOM_BOX = 32867,
    ID_FONT_NAME_BOX = 32843,
    ID_FONT_SIZE_BOX = 32844,
    ID_LINE_SPACING_BOX = 32937,
    ID_RECORD_SET_BOX = 32816,
    ID_VIEW_RULERS = 32769,
    ID_VIEW_STATUS_BAR = 32911,
    ID_VIEW_OBJECT_BAR = 32774,
    ID_HIDE_OBJECT_BAR = 32919,
    ID_OBJECT_BAR_DATA_FIELDS = 32940,
    ID_HIGHLIGHT_COLOR = 32813,
    ID_FILL_ZOOM_IN = 32865,
    ID_FILL_ZOOM_OUT = 32866,
    ID_FILL_WHOLE_PAGE = 32863,
    ID_FILL_PAGE_WIDTH = 32864,
    ID_EXPORT_XML = 32936,
};

// Main frame working modes.
enum : int { kModeNone = 0, kModeDesign = 1, kModeFill = 2, kModeOleActive = 3, kModePreview = 4 };

// Menus, accelerators and tool bars of the designer resource library.
enum : unsigned {
    kMenuNoDocument = 100,
    kMenuDocument = 101,
    kMenuFillMode = 104,
    kMenuBars = 117,
    kAcceleratorsMain = 101,
    kAcceleratorsFill = 102,
};

// Private messages between the view, the child frames, their bars and the main frame.
inline constexpr UINT FFM_SETRULERINFO = 0x7E9;     // wParam LONG[6]; lParam 0 both rulers, 1 horizontal, 2 vertical
inline constexpr UINT FFM_REFRESHOBJECTBAR = 0x7F0;
inline constexpr UINT OBM_SELECTITEM = 0x7F6;
inline constexpr UINT OBM_DESELECTITEM = 0x7F7;
inline constexpr UINT FVM_SELECTOBJECT = 0x7F8;
inline constexpr UINT FVM_DESELECTOBJECT = 0x7F9;
inline constexpr UINT OBM_RESORT = 0x7FA;
inline constexpr UINT FVM_SELECTIONMENU = 0x7FB;
inline constexpr UINT FFM_SELECTMENU = 0x7FC;       // wParam 1 fill mode, else design
inline constexpr UINT FVM_MANAGEPAGES = 0x7FF;
inline constexpr UINT FFM_REDRAW = 0xFB8;
inline constexpr UINT FFM_RECORDSETCHANGED = 0xFB9; // current record set, count
inline constexpr UINT FFM_SETZOOM = 0xFBA;          // zoom in percent
inline constexpr UINT FFM_SETPREVIEW = 0xFBB;       // preview flag
inline constexpr UINT FFM_MOUSEPOS = 0xFBC;         // wParam Point* in view client pixels
inline constexpr UINT FFM_SETRECORDSET = 0xFBD;     // record-set index
inline constexpr UINT OBM_UPDATEITEM = 0xFBE;
inline constexpr UINT FFM_SETMODE = 0xFC2;          // working mode; lParam bit 31 asks for delayed showing
inline constexpr UINT OBM_SYNCSELECTION = 0xFC3;
inline constexpr UINT FVM_GOTOPAGE = 0xFC4;
inline constexpr UINT PTM_SETPAGE = 0xFC6;          // current page index, page count
inline constexpr UINT FFM_GETPAGENAME = 0xFC7;      // page index, char buffer of 68 bytes
inline constexpr UINT MFM_SHOWTEXTBAR = 0xFCE;      // BOOL
inline constexpr UINT RBM_SETMOUSEPOS = 0x7F1;      // wParam Point* in screen pixels
inline constexpr UINT FVM_REALIZEPALETTE = 0xFC0;
inline constexpr plat::LPARAM kDelayedShow = static_cast<plat::LPARAM>(0x80000000u);
