#pragma once
// The server side of a dispatch interface: members by identifier and name, each bound to a
// handler. Invoke checks the argument count, coerces arguments to the declared types, and
// turns an exception thrown by a member into DISP_E_EXCEPTION. One table usually serves
// every instance of a class (handlers receive the object); see DispatchMap for the typed
// way to build one.

#include "platform/com/Dispatch.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat {

struct DispParam {
    DispParam() = default;
    DispParam(uint16_t type, bool optional = false, std::string name = {})
        : type(type), optional(optional), name(std::move(name))
    {
    }

    uint16_t type = VT_VARIANT; // what the member receives; VT_BYREF|t for an argument it writes
    bool optional = false;      // may be left out: the member then sees Variant::Missing()
    std::string name;           // for lookups by name; may be empty
};

class DispatchTable {
public:
    // Receives the coerced arguments: a method's arguments, a property's index arguments,
    // and for a put the new value last.
    using Handler = std::function<Variant(void* self, std::vector<Variant>& args)>;

    struct Member {
        DISPID id = DISPID_UNKNOWN;
        std::string name;
        uint16_t type = VT_EMPTY;      // a method's result (VT_EMPTY: none) or a property's value
        std::vector<DispParam> params; // a method's arguments or a property's index arguments
        Handler method;                // set for a method
        Handler get, put, putRef;      // set for a property (any of them may be missing)
    };

    DispatchTable(const IID& iid, std::string name);

    // Adds a member, replacing one with the same identifier.
    void Add(Member member);
    const Member* Find(DISPID id) const;
    const std::vector<Member>& Members() const { return m_members; }
    const IID& Iid() const { return m_iid; }
    const std::string& Name() const { return m_name; }

    // The first name is a member, any further names are its parameters (answered with their
    // positions). DISP_E_UNKNOWNNAME, with DISPID_UNKNOWN in the slot, for any name not found.
    HRESULT GetIDsOfNames(const char* const* names, UINT count, DISPID* ids) const;
    HRESULT Invoke(void* self, DISPID id, uint16_t flags, DispParams* params, Variant* result, ExcepInfo* excep,
                   UINT* argErr) const;
    HRESULT GetTypeInfo(UINT index, ITypeInfo** out) const;
    std::vector<DispMemberInfo> MemberInfos() const;

private:
    const Handler* SelectHandler(const Member& member, uint16_t flags) const;
    HRESULT CoerceArguments(const Member& member, std::vector<Variant>& args, UINT* argErr) const;

    IID m_iid;
    std::string m_name;
    std::vector<Member> m_members;
    std::unordered_map<DISPID, size_t> m_byId;
};

} // namespace plat
