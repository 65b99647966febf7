#pragma once
// The designer's host of the filler control in a child frame: every operation is one
// dispatch call by identifier on the fill-in control (CLSID_VlxFillerCtrl of its contract).
// A property has Get and Set operations; a call that fails returns its failure and leaves
// the type's default.

#include "platform/com/ConnectionPoint.h"
#include "platform/ui/ControlSite.h"

#include <string>

// Properties: identifier, name, C++ type, automation type.
#define VLX_FILLER_PROPERTIES(X)                \
    X(1, ZoomStatus, int16_t, plat::VT_I2)      \
    X(2, HilightFillAreas, BOOL, plat::VT_BOOL) \
    X(3, FillOutMode, BOOL, plat::VT_BOOL)      \
    X(4, WorkingMode, int16_t, plat::VT_I2)     \
    X(5, CurrentRecordSet, LONG, plat::VT_I4)   \
    X(6, ShowToolBar, BOOL, plat::VT_BOOL)      \
    X(-504, BorderStyle, int16_t, plat::VT_I2)  \
    X(7, HilightColor, LONG, plat::VT_I4)       \
    X(8, Magnification, double, plat::VT_R8)    \
    X(9, RecordSetLocked, BOOL, plat::VT_BOOL)

// Methods without arguments or result. clang-format reads the two-argument entries as one
// chain of calls and indents it anew on every run, so the list keeps its own layout.
// clang-format off
#define VLX_FILLER_ACTIONS(X)          \
    X(14, MoveNext)                    \
    X(15, MovePrev)                    \
    X(17, ShowData)                    \
    X(18, SetupPrintTuner)             \
    X(20, Print)                       \
    X(21, PrintPreview)                \
    X(22, PrintSetup)                  \
    X(24, AppendRecordSet)             \
    X(25, InsertRecordSet)             \
    X(26, DuplicateRecordSet)          \
    X(27, DeleteCurrentRecordSet)      \
    X(28, DeleteAllRecordSets)         \
    X(29, Search)                      \
    X(30, SearchNext)                  \
    X(31, Sort)                        \
    X(32, GotoFirstRecordSet)          \
    X(33, GotoPreviousRecordSet)       \
    X(34, GotoNextRecordSet)           \
    X(35, GotoLastRecordSet)           \
    X(38, ImportData)                  \
    X(-550, Refresh)                   \
    X(41, StopEdit)                    \
    X(42, Activate)                    \
    X(43, ExportXML)                   \
    X(46, Unlock)                      \
    X(47, SetupProtection)             \
    X(-552, AboutBox)
// clang-format on

// Methods without arguments that give a result: identifier, name, C++ type, automation type.
#define VLX_FILLER_QUERIES(X)                   \
    X(11, CloseFile, BOOL, plat::VT_BOOL)       \
    X(19, IsEmpty, BOOL, plat::VT_BOOL)         \
    X(23, IsPreview, BOOL, plat::VT_BOOL)       \
    X(36, GetRecordSetCount, LONG, plat::VT_I4) \
    X(37, HasDBField, BOOL, plat::VT_BOOL)      \
    X(44, IsLocked, BOOL, plat::VT_BOOL)        \
    X(45, IsFillable, BOOL, plat::VT_BOOL)

class CFillerCtrlHost {
public:
    static CLSID ClassId();

    bool Create(const std::string& windowName, DWORD style, const plat::Rect& rect, plat::HWND parent, int id);
    void DestroyWindow() { m_site.DestroyControl(); }
    plat::HWND GetSafeHwnd() const { return m_site.GetSafeHwnd(); }
    plat::ControlSite& Site() { return m_site; }

#define VLX_DECLARE_PROPERTY(id, Name, Type, vt) \
    HRESULT Get##Name(Type* value);              \
    HRESULT Set##Name(Type value);
    VLX_FILLER_PROPERTIES(VLX_DECLARE_PROPERTY)
#undef VLX_DECLARE_PROPERTY
#define VLX_DECLARE_ACTION(id, Name) HRESULT Name();
    VLX_FILLER_ACTIONS(VLX_DECLARE_ACTION)
#undef VLX_DECLARE_ACTION
#define VLX_DECLARE_QUERY(id, Name, Type, vt) HRESULT Name(Type* result);
    VLX_FILLER_QUERIES(VLX_DECLARE_QUERY)
#undef VLX_DECLARE_QUERY

    HRESULT OpenFile(const std::string& path, BOOL* result); // 10
    HRESULT SetFrameWndHandle(plat::HWND frame);             // 12
    HRESULT OpenFileEx(IUnknown* source, BOOL* result);      // 13
    HRESULT OpenFromHandle(intptr_t memory, BOOL* result);   // 16
    HRESULT ExportData(const std::string& path);             // 39
    HRESULT SaveFile(const std::string& path, BOOL* result); // 40

private:
    plat::ControlSite m_site;
};
