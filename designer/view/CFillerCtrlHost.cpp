/*
 * Turns C++ calls into dispatch calls on the filler control, which the control site creates and
 * holds. The property, action and query lists in the header are expanded here into one function
 * per entry, and the calls that take arguments are written out below with their identifiers.
 * Results come back in a Variant that dispcall::Finish turns into the C++ type, together with the
 * call's HRESULT. Create has to succeed before the other operations have a control to reach.
 */
#include "designer/view/CFillerCtrlHost.h"

#include "controls/filler/api/Fillpane.h"
#include "designer/model/DispatchCall.h"

using plat::Variant;

CLSID CFillerCtrlHost::ClassId() { return CLSID_VlxFillerCtrl; }

bool CFillerCtrlHost::Create(const std::string& windowName, DWORD style, const plat::Rect& rect, plat::HWND parent,
                             int id)
{
    return m_site.CreateControl(ClassId(), windowName, style, rect, parent, id);
}

// The entry (1, ZoomStatus, int16_t, VT_I2) becomes GetZoomStatus and SetZoomStatus, both using
// identifier 1; only the property get or put flag tells them apart. The type and the automation
// type of an entry must agree, as both directions convert by them.
#define VLX_DEFINE_PROPERTY(id, Name, Type, vt)                                                             \
    HRESULT CFillerCtrlHost::Get##Name(Type* value)                                                         \
    {                                                                                                       \
        Variant result;                                                                                     \
        return dispcall::Finish(m_site.InvokeHelper(id, DISPATCH_PROPERTYGET, &result), result, vt, value); \
    }                                                                                                       \
    HRESULT CFillerCtrlHost::Set##Name(Type value)                                                          \
    {                                                                                                       \
        return m_site.InvokeHelper(id, DISPATCH_PROPERTYPUT, nullptr, {dispcall::Arg(value, vt)});          \
    }
VLX_FILLER_PROPERTIES(VLX_DEFINE_PROPERTY)
#undef VLX_DEFINE_PROPERTY

#define VLX_DEFINE_ACTION(id, Name) \
    HRESULT CFillerCtrlHost::Name() { return m_site.InvokeHelper(id, DISPATCH_METHOD, nullptr); }
VLX_FILLER_ACTIONS(VLX_DEFINE_ACTION)
#undef VLX_DEFINE_ACTION

#define VLX_DEFINE_QUERY(id, Name, Type, vt)                                                           \
    HRESULT CFillerCtrlHost::Name(Type* value)                                                         \
    {                                                                                                  \
        Variant result;                                                                                \
        return dispcall::Finish(m_site.InvokeHelper(id, DISPATCH_METHOD, &result), result, vt, value); \
    }
VLX_FILLER_QUERIES(VLX_DEFINE_QUERY)
#undef VLX_DEFINE_QUERY

HRESULT CFillerCtrlHost::OpenFile(const std::string& path, BOOL* result)
{
    // There are two answers to check: the HRESULT tells of the dispatch call, and *result carries
    // the control's own BOOL.
    Variant out;
    return dispcall::Finish(m_site.InvokeHelper(10, DISPATCH_METHOD, &out, {Variant::Str(path)}), out, plat::VT_BOOL,
                            result);
}

HRESULT CFillerCtrlHost::SetFrameWndHandle(plat::HWND frame)
{
    // The window handle travels as a pointer-sized integer, so no bits are lost in a 64-bit build.
    return m_site.InvokeHelper(12, DISPATCH_METHOD, nullptr, {Variant::IntPtr(reinterpret_cast<intptr_t>(frame))});
}

HRESULT CFillerCtrlHost::OpenFileEx(IUnknown* source, BOOL* result)
{
    Variant out;
    return dispcall::Finish(m_site.InvokeHelper(13, DISPATCH_METHOD, &out, {Variant::Unknown(source)}), out,
                            plat::VT_BOOL, result);
}

HRESULT CFillerCtrlHost::OpenFromHandle(intptr_t memory, BOOL* result)
{
    // The memory handle is passed on as a plain number; nothing here locks or frees it.
    Variant out;
    return dispcall::Finish(m_site.InvokeHelper(16, DISPATCH_METHOD, &out, {Variant::IntPtr(memory)}), out,
                            plat::VT_BOOL, result);
}

HRESULT CFillerCtrlHost::ExportData(const std::string& path)
{
    // No result is asked for, so unlike SaveFile the HRESULT is all a caller learns.
    return m_site.InvokeHelper(39, DISPATCH_METHOD, nullptr, {Variant::Str(path)});
}

HRESULT CFillerCtrlHost::SaveFile(const std::string& path, BOOL* result)
{
    Variant out;
    return dispcall::Finish(m_site.InvokeHelper(40, DISPATCH_METHOD, &out, {Variant::Str(path)}), out, plat::VT_BOOL,
                            result);
}
