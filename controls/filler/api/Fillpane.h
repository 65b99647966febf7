#pragma once
// The fill-in control's contract: its class, type library, dispatch and event interfaces,
// their member identifiers and the private messages its windows exchange. A host creates
// the control by ProgID, places it through IControlWindow and drives it by identifier.

#include "platform/com/ComBase.h"
#include "platform/com/Dispatch.h"
#include "platform/ui/Messages.h"

inline constexpr const char* ProgId_VellumixControl = "VellumixControl.1";
inline constexpr const char* ProgId_FillerPropPage = "FILLPANE.VlxFillerCtrlPropPage.1";

// {42CFB0A8-9758-11D3-9239-0080C846FE20}
inline const CLSID CLSID_VlxFillerCtrl = {0x42CFB0A8, 0x9758, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {42CFB0A5-9758-11D3-9239-0080C846FE20}
inline const GUID LIBID_FILLPANELib = {0x42CFB0A5, 0x9758, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {42CFB0A6-9758-11D3-9239-0080C846FE20}
inline const IID DIID__DVlxFillerCtrl = {0x42CFB0A6, 0x9758, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {42CFB0A7-9758-11D3-9239-0080C846FE20}
inline const IID DIID__DVlxFillerCtrlEvents = {
    0x42CFB0A7, 0x9758, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {42CFB0A9-9758-11D3-9239-0080C846FE20}
inline const CLSID CLSID_VlxFillerCtrlPropPage = {
    0x42CFB0A9, 0x9758, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};

// _DVlxFillerCtrl. Window handles and memory blocks travel as pointer-sized integers.
enum : DISPID {
    DISPID_FILLER_ZOOMSTATUS = 1,
    DISPID_FILLER_HILIGHTFILLAREAS = 2,
    DISPID_FILLER_FILLOUTMODE = 3,
    DISPID_FILLER_WORKINGMODE = 4,
    DISPID_FILLER_CURRENTRECORDSET = 5,
    DISPID_FILLER_SHOWTOOLBAR = 6,
    DISPID_FILLER_HILIGHTCOLOR = 7,
    DISPID_FILLER_MAGNIFICATION = 8,
    DISPID_FILLER_RECORDSETLOCKED = 9,
    DISPID_FILLER_OPENFILE = 10,
    DISPID_FILLER_CLOSEFILE = 11,
    DISPID_FILLER_SETFRAMEWNDHANDLE = 12,
    DISPID_FILLER_OPENFILEEX = 13,
    DISPID_FILLER_MOVENEXT = 14,
    DISPID_FILLER_MOVEPREV = 15,
    DISPID_FILLER_OPENFROMHANDLE = 16,
    DISPID_FILLER_SHOWDATA = 17,
    DISPID_FILLER_SETUPPRINTTUNER = 18,
    DISPID_FILLER_ISEMPTY = 19,
    DISPID_FILLER_PRINT = 20,
    DISPID_FILLER_PRINTPREVIEW = 21,
    DISPID_FILLER_PRINTSETUP = 22,
    DISPID_FILLER_ISPREVIEW = 23,
    DISPID_FILLER_APPENDRECORDSET = 24,
    DISPID_FILLER_INSERTRECORDSET = 25,
    DISPID_FILLER_DUPLICATERECORDSET = 26,
    DISPID_FILLER_DELETECURRENTRECORDSET = 27,
    DISPID_FILLER_DELETEALLRECORDSETS = 28,
    DISPID_FILLER_SEARCH = 29,
    DISPID_FILLER_SEARCHNEXT = 30,
    DISPID_FILLER_SORT = 31,
    DISPID_FILLER_GOTOFIRSTRECORDSET = 32,
    DISPID_FILLER_GOTOPREVIOUSRECORDSET = 33,
    DISPID_FILLER_GOTONEXTRECORDSET = 34,
    DISPID_FILLER_GOTOLASTRECORDSET = 35,
    DISPID_FILLER_GETRECORDSETCOUNT = 36,
    DISPID_FILLER_HASDBFIELD = 37,
    DISPID_FILLER_IMPORTDATA = 38,
    DISPID_FILLER_EXPORTDATA = 39,
    DISPID_FILLER_SAVEFILE = 40,
    DISPID_FILLER_STOPEDIT = 41,
    DISPID_FILLER_ACTIVATE = 42,
    DISPID_FILLER_EXPORTXML = 43,
    DISPID_FILLER_ISLOCKED = 44,
    DISPID_FILLER_ISFILLABLE = 45,
    DISPID_FILLER_UNLOCK = 46,
    DISPID_FILLER_SETUPPROTECTION = 47,
    // () -> BOOL: whether the DataChanged being fired (or the last one) reports a value, row,
    // header or password that really changed; FALSE when it only follows a move of the
    // fill-in focus or a closed fill-in window that left every value as it was.
    DISPID_FILLER_ISREALDATACHANGE = 48,
    // BSTR property: the database indexes of the record sets in the order the control shows
    // them, in decimal, separated by single spaces ("1 0 2": database record set 1 is shown
    // first). A host that closes and reopens the same data puts back what it read before, so
    // that a sort survives; a put that does not name every record set exactly once does
    // nothing. The record set at the current display position is then shown.
    DISPID_FILLER_RECORDSETORDER = 49,
    // IUnknown property, read only: the open form's document (IFileComponent), holding
    // everything filled in so far; null when the control is empty. A host that stores or
    // exports the filled form while the user goes on filling in takes the values from it
    // (after StopEdit, which writes the value being typed) without closing the form, so
    // that the record set, the sort, the page, the zoom and the locks stay as they are.
    DISPID_FILLER_FORMDOCUMENT = 50,
    // BSTR property: where typing goes, "field cell row start end" in decimal, separated by
    // single spaces: the document's focus field (the field, or the table of a cell, and the
    // cell's own field or 0), the table row of a cell (-1 outside a table), and the
    // selection in the field's text box (-1 -1 for a field without one). Empty when no
    // field's fill-in window is open. A host reads it before StopEdit and puts it back
    // afterwards: the put opens that field's fill-in window on the page shown, gives it the
    // keyboard and selects the same characters (as far as the text still reaches). A put
    // that names no field of the page, or while the record set shown is locked or filling
    // is not allowed, does nothing.
    DISPID_FILLER_FILLINFOCUS = 51,
    DISPID_FILLER_BORDERSTYLE = -504,
    DISPID_FILLER_REFRESH = -550,
    DISPID_FILLER_ABOUTBOX = -552,
};

// _DVlxFillerCtrlEvents.
enum : DISPID {
    DISPID_FILLEREVENT_CURRENTRECORDSETCHANGED = 1, // ()
    DISPID_FILLEREVENT_FILECLOSE = 2,               // (IUnknown* the closing document's IFileComponent)
    DISPID_FILLEREVENT_VIEWSTATECHANGED = 3,        // ()
    DISPID_FILLEREVENT_ZOOMCHANGED = 4,             // ()
    DISPID_FILLEREVENT_DATACHANGED = 5,             // ()
};

// Private messages of the control's windows.
inline constexpr UINT FLM_UPDATEUI = 0x13A0; // to the control: refresh every command state
