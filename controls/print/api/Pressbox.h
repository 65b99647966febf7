#pragma once
// The print and preview control's contract: its class, type library, dispatch and event
// interfaces and their member identifiers. A host creates the control by ProgID, places
// it through IControlWindow and draws every page when the control asks for it.

#include "platform/com/ComBase.h"
#include "platform/com/Dispatch.h"

inline constexpr const char* ProgId_PrintXCtrl = "Karvatek.PrintXCtrl";
inline constexpr const char* ProgId_PressboxPropPage = "VlxPrint.PressboxPropPage";

// {26C30D2B-9B37-11D3-A096-444553540000}
inline const CLSID CLSID_PressboxCtrl = {0x26C30D2B, 0x9B37, 0x11D3, {0xA0, 0x96, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// {26C30D28-9B37-11D3-A096-444553540000}
inline const GUID LIBID_PRESSBOXLib = {0x26C30D28, 0x9B37, 0x11D3, {0xA0, 0x96, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// {26C30D29-9B37-11D3-A096-444553540000}
inline const IID DIID__DPressbox = {0x26C30D29, 0x9B37, 0x11D3, {0xA0, 0x96, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// {26C30D2A-9B37-11D3-A096-444553540000}
inline const IID DIID__DPressboxEvents = {0x26C30D2A, 0x9B37, 0x11D3, {0xA0, 0x96, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// {26C30D2C-9B37-11D3-A096-444553540000}
inline const CLSID CLSID_PressboxPropPage = {
    0x26C30D2C, 0x9B37, 0x11D3, {0xA0, 0x96, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// _DPressbox. Window handles and block handles travel as pointer-sized integers.
enum : DISPID {
    DISPID_PRESSBOX_AUTOZOOM_DEFAULT = 0,
    DISPID_PRESSBOX_HWNDVERTSCROLLBAR = 1,
    DISPID_PRESSBOX_HWNDHORZSCROLLBAR = 2,
    DISPID_PRESSBOX_AUTOZOOM = 3,
    DISPID_PRESSBOX_CURPAGE = 4,
    DISPID_PRESSBOX_SINGPAGE = 5,
    DISPID_PRESSBOX_LOCK = 6,
    DISPID_PRESSBOX_MAXPAGE = 7,
    DISPID_PRESSBOX_MINPAGE = 8,
    DISPID_PRESSBOX_ZOOMRATE = 9,
    DISPID_PRESSBOX_CONTINUEPRINTING = 10,
    DISPID_PRESSBOX_DEVMODE = 11,
    DISPID_PRESSBOX_DEVNAMES = 12,
    DISPID_PRESSBOX_CLOSEPRINTPREVIEW = 13,
    DISPID_PRESSBOX_PRINTPREVIEW = 14,
    DISPID_PRESSBOX_PRINT = 15,
    DISPID_PRESSBOX_PRINTDIRECT = 16,
    DISPID_PRESSBOX_SETFITTYPE = 17,
    DISPID_PRESSBOX_ISPREVIEW = 18,
    DISPID_PRESSBOX_ISPRINTDIRECT = 19,
    DISPID_PRESSBOX_GETFROMPAGE = 20,
    DISPID_PRESSBOX_GETTOPAGE = 21,
    DISPID_PRESSBOX_DOPRINTSETUP = 22,
    DISPID_PRESSBOX_GETZOOMSTATUS = 23,
    DISPID_PRESSBOX_PRINTCURRENTPAGE = 24,
    DISPID_PRESSBOX_GETCURREPEAT = 25,
    DISPID_PRESSBOX_CAPTION = -518,
};

// _DPressboxEvents. pDC is a pointer-sized integer holding the plat::DeviceContext* the
// host draws into during the event.
enum : DISPID {
    DISPID_PRESSBOXEVENT_DRAW = 1,            // (pDC)
    DISPID_PRESSBOXEVENT_PREPAREDC = 2,       // (pDC)
    DISPID_PRESSBOXEVENT_PREPAREPRINTING = 3, // ()
    DISPID_PRESSBOXEVENT_BEGINPRINTING = 4,   // (pDC)
    DISPID_PRESSBOXEVENT_ENDPRINTING = 5,     // (pDC)
    DISPID_PRESSBOXEVENT_GETSCROLLBAR = 6,    // declared, never fired
    DISPID_PRESSBOXEVENT_ZOOMCHANGED = 7,     // ()
    DISPID_PRESSBOXEVENT_GETREPEAT = 8,       // (zero-based page, long* repeat)
};

// Zoom states of the preview (GetZoomStatus).
enum : long { PRESSBOX_ZOOM_WHOLEPAGE = 0, PRESSBOX_ZOOM_PAGEWIDTH = 1, PRESSBOX_ZOOM_RATE = 2 };

// MaxPage value for a page count the host does not know: one page prints.
inline constexpr unsigned long PRESSBOX_UNKNOWN_PAGE_COUNT = 0xFFFF;
