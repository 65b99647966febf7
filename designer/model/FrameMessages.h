#pragma once
// The main frame's working modes, and the private messages between the view, the child
// frames, their bars and the main frame.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"
// The messages the objects send the view and its frame (FVM_ADDUNDO, OBM_ADDITEM,
// OBM_REMOVEITEM, RBM_SHOWEXTENT) are the object model's.
#include "designer/model/ModelMessages.h"

// Main frame working modes.
enum : int { kModeNone = 0, kModeDesign = 1, kModeFill = 2, kModeOleActive = 3, kModePreview = 4 };

inline constexpr UINT FFM_SETRULERINFO = 0x7E9; // wParam LONG[6]; lParam 0 both rulers, 1 horizontal, 2 vertical
inline constexpr UINT FFM_REFRESHOBJECTBAR = 0x7F0;
inline constexpr UINT OBM_SELECTITEM = 0x7F6;
inline constexpr UINT OBM_DESELECTITEM = 0x7F7;
inline constexpr UINT FVM_SELECTOBJECT = 0x7F8;
inline constexpr UINT FVM_DESELECTOBJECT = 0x7F9;
inline constexpr UINT OBM_RESORT = 0x7FA;
inline constexpr UINT FVM_SELECTIONMENU = 0x7FB;
inline constexpr UINT FFM_SELECTMENU = 0x7FC; // wParam 1 fill mode, else design
inline constexpr UINT FVM_MANAGEPAGES = 0x7FF;
// Deletes the selection unless a field is being edited in place; the object bar sends it
// for the Delete key.
inline constexpr UINT FVM_DELETESELECTION = 0x811;
inline constexpr UINT FFM_REDRAW = 0xFB8;
inline constexpr UINT FFM_RECORDSETCHANGED = 0xFB9; // current record set, count
inline constexpr UINT FFM_SETZOOM = 0xFBA;          // zoom in percent
inline constexpr UINT FFM_SETPREVIEW = 0xFBB;       // preview flag
inline constexpr UINT FFM_MOUSEPOS = 0xFBC;         // wParam Point* in view client pixels
inline constexpr UINT FFM_SETRECORDSET = 0xFBD;     // record-set index
inline constexpr UINT OBM_UPDATEITEM = 0xFBE;
inline constexpr UINT FFM_SETMODE = 0xFC2; // working mode; lParam bit 31 asks for delayed showing
inline constexpr UINT OBM_SYNCSELECTION = 0xFC3;
inline constexpr UINT FVM_GOTOPAGE = 0xFC4;
inline constexpr UINT PTM_SETPAGE = 0xFC6;     // current page index, page count
inline constexpr UINT FFM_GETPAGENAME = 0xFC7; // page index, char buffer of 68 bytes
inline constexpr UINT MFM_SHOWTEXTBAR = 0xFCE; // BOOL
inline constexpr UINT RBM_SETMOUSEPOS = 0x7F1; // wParam Point* in screen pixels
inline constexpr UINT FVM_REALIZEPALETTE = 0xFC0;
inline constexpr plat::LPARAM kDelayedShow = static_cast<plat::LPARAM>(0x80000000u);
