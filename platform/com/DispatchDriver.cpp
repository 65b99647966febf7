/*
 * Binds to an object and makes its member calls. Call, GetProperty, SetProperty and InvokeByName
 * all end in Invoke, which packs the arguments and forwards to the held IDispatch; with nothing
 * bound they return E_POINTER.
 */
#include "platform/com/Dispatch.h"

#include "platform/com/Runtime.h"

namespace plat {

HRESULT DispatchDriver::CreateDispatch(const char* progId)
{
    // Let go of the old object first, so a failed creation does not leave the driver bound to it.
    m_dispatch.Reset();
    return com::CreateInstanceByProgId(progId, IID_IDispatch, m_dispatch.PutVoid());
}

HRESULT DispatchDriver::Invoke(DISPID id, uint16_t flags, std::initializer_list<Variant> args, Variant* result,
                               ExcepInfo* excep)
{
    if (!m_dispatch) return E_POINTER;
    DispParams params{std::vector<Variant>(args)};
    // Gives the member a result slot to write even when the caller wants no result.
    Variant ignored;
    UINT argErr = 0;
    return m_dispatch->Invoke(id, GUID_NULL, 0, flags, &params, result ? result : &ignored, excep, &argErr);
}

HRESULT DispatchDriver::Call(DISPID id, std::initializer_list<Variant> args, Variant* result)
{
    return Invoke(id, DISPATCH_METHOD, args, result);
}

HRESULT DispatchDriver::GetProperty(DISPID id, Variant* result) { return Invoke(id, DISPATCH_PROPERTYGET, {}, result); }

HRESULT DispatchDriver::SetProperty(DISPID id, const Variant& value)
{
    // Object values go by reference; a string or number is a plain put.
    const uint16_t flags =
        (value.Type() == VT_DISPATCH || value.Type() == VT_UNKNOWN) ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    return Invoke(id, flags, {value});
}

HRESULT DispatchDriver::IdOfName(const char* name, DISPID* out)
{
    if (!out) return E_POINTER;
    *out = DISPID_UNKNOWN;
    if (!m_dispatch) return E_POINTER;
    if (!name) return E_INVALIDARG;
    return m_dispatch->GetIDsOfNames(GUID_NULL, &name, 1, 0, out);
}

HRESULT DispatchDriver::InvokeByName(const char* name, uint16_t flags, std::initializer_list<Variant> args,
                                     Variant* result, ExcepInfo* excep)
{
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = IdOfName(name, &id);
    // A failed lookup ends here, leaving result and excep untouched.
    if (FAILED(hr)) return hr;
    return Invoke(id, flags, args, result, excep);
}

} // namespace plat
