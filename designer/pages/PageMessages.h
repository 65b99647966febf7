#pragma once
// Messages of the property sheet and its pages.

#include "platform/com/ComBase.h"

// A page asks its sheet to write all pages into all selected objects (lParam the page).
constexpr UINT OSM_APPLYPAGE = 0xFCA;
// To the main window when a sheet closes: refresh the attribute tool bars.
constexpr UINT MFM_UPDATEATTRBARS = 0xFD1;
// The framework's help request to the window that has the focus (lParam the context).
constexpr UINT WM_COMMANDHELP = 0x0365;
// Help contexts of dialogs and pages: this base plus the template id.
constexpr UINT kHelpContextBase = 0x20000;
// To the view's parent for the object bar: an object's name or lock changed (wParam its
// id, lParam 1 for a field in a table cell).
constexpr UINT kObjectBarUpdateItem = 0xFBE;
// To the view: the document's modified flag (wParam BOOL), for what a page's dialog writes
// into the form at once, whether the sheet is applied or not.
constexpr UINT kViewSetModified = 0xFCF;
