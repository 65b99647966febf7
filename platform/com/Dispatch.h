#pragma once
// Automation: IDispatch, its call record, type information and the client-side driver.

#include "platform/com/ComBase.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"

#include <initializer_list>
#include <string>
#include <vector>

// Invoke flags.
constexpr uint16_t DISPATCH_METHOD = 0x1;
constexpr uint16_t DISPATCH_PROPERTYGET = 0x2;
constexpr uint16_t DISPATCH_PROPERTYPUT = 0x4;
constexpr uint16_t DISPATCH_PROPERTYPUTREF = 0x8;

// Stock dispatch identifiers.
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_PROPERTYPUT = -3;
constexpr DISPID DISPID_BACKCOLOR = -501;
constexpr DISPID DISPID_FORECOLOR = -513;
constexpr DISPID DISPID_FONT = -512;
constexpr DISPID DISPID_ENABLED = -514;
constexpr DISPID DISPID_HWND = -515;
constexpr DISPID DISPID_BORDERSTYLE = -504;
constexpr DISPID DISPID_APPEARANCE = -520;
constexpr DISPID DISPID_ABOUTBOX = -552;
constexpr DISPID DISPID_REFRESH = -550;
constexpr DISPID DISPID_CLICK = -600;
constexpr DISPID DISPID_DBLCLICK = -601;

// Arguments in call order (first argument first); named arguments are not used here. A
// property put passes the new value as the last argument, after any index arguments.
struct DispParams {
    std::vector<plat::Variant> args;
};

struct ExcepInfo {
    uint16_t code = 0;
    std::string source;
    std::string description;
    HRESULT scode = S_OK;
};

// What a member looks like, for type information and for name lookup.
struct DispMemberInfo {
    DISPID id = DISPID_UNKNOWN;
    std::string name;
    uint16_t kind = DISPATCH_METHOD; // DISPATCH_METHOD, or DISPATCH_PROPERTYGET|PUT for a property
    uint16_t resultType = plat::VT_EMPTY;
    std::vector<uint16_t> paramTypes;
};

// Type information of one dispatch (or dual) interface or event set.
struct ITypeInfo : IUnknown {
    virtual HRESULT GetGuid(GUID* out) = 0;
    virtual HRESULT GetName(char** out) = 0; // task memory, the caller frees
    virtual HRESULT GetMemberCount(UINT* out) = 0;
    virtual HRESULT GetMember(UINT index, DispMemberInfo* out) = 0;
    virtual HRESULT GetIDsOfNames(const char* const* names, UINT count, DISPID* ids) = 0;
};

extern const IID IID_ITypeInfo;

// argErr, when a call fails on one argument, is that argument's position in DispParams::args.
struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** out) = 0;
    virtual HRESULT GetIDsOfNames(REFIID iid, const char* const* names, UINT count, LCID lcid, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, uint16_t flags, DispParams* params, plat::Variant* result,
                           ExcepInfo* excep, UINT* argErr) = 0;
};

namespace plat {

// Client side of a dispatch interface, in the manner of the class library's driver:
// holds one IDispatch and calls its members by identifier or name.
class DispatchDriver {
public:
    DispatchDriver() = default;
    explicit DispatchDriver(IDispatch* dispatch) : m_dispatch(dispatch) {}

    // Creates the object by ProgID and binds to its IDispatch.
    HRESULT CreateDispatch(const char* progId);
    void Attach(IDispatch* dispatch) { m_dispatch = ComPtr<IDispatch>(dispatch); }
    void Release() { m_dispatch.Reset(); }
    IDispatch* Get() const { return m_dispatch.Get(); }
    explicit operator bool() const { return static_cast<bool>(m_dispatch); }

    HRESULT Invoke(DISPID id, uint16_t flags, std::initializer_list<Variant> args, Variant* result = nullptr,
                   ExcepInfo* excep = nullptr);
    HRESULT Call(DISPID id, std::initializer_list<Variant> args, Variant* result = nullptr);
    HRESULT GetProperty(DISPID id, Variant* result);
    HRESULT SetProperty(DISPID id, const Variant& value);
    HRESULT IdOfName(const char* name, DISPID* out);
    // Invokes the member called name (looked up each time).
    HRESULT InvokeByName(const char* name, uint16_t flags, std::initializer_list<Variant> args,
                         Variant* result = nullptr, ExcepInfo* excep = nullptr);

private:
    ComPtr<IDispatch> m_dispatch;
};

} // namespace plat

// IDispatch's describing half for an object that names none of its members (an event sink, a
// property bag filled by number): no type information, no names. Invoke stays the class's own.
#define VLX_IDISPATCH_WITHOUT_NAMES                                             \
    HRESULT GetTypeInfoCount(UINT* count) override                              \
    {                                                                           \
        if (!count) return E_POINTER;                                           \
        *count = 0;                                                             \
        return S_OK;                                                            \
    }                                                                           \
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; } \
    HRESULT GetIDsOfNames(REFIID, const char* const*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
