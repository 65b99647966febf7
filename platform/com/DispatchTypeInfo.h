#pragma once
// Type information built from a member list: what a dispatch table, an event set or a class
// describes of itself to a host.

#include "platform/com/Dispatch.h"
#include "platform/com/Object.h"

#include <string>
#include <vector>

namespace plat::com {

class DispatchTypeInfo : public ObjectBase, public ITypeInfo {
public:
    // Returns an object holding one reference.
    static DispatchTypeInfo* New(const GUID& guid, std::string name, std::vector<DispMemberInfo> members);

    VLX_IUNKNOWN_METHODS
    HRESULT GetGuid(GUID* out) override;
    HRESULT GetName(char** out) override;
    HRESULT GetMemberCount(UINT* out) override;
    HRESULT GetMember(UINT index, DispMemberInfo* out) override;
    HRESULT GetIDsOfNames(const char* const* names, UINT count, DISPID* ids) override;

protected:
    void* FindInterface(REFIID iid) override;

private:
    DispatchTypeInfo(const GUID& guid, std::string name, std::vector<DispMemberInfo> members);

    GUID m_guid;
    std::string m_name;
    std::vector<DispMemberInfo> m_members;
};

// Compares member names as automation does: without regard to ASCII case.
bool SameMemberName(const std::string& a, const char* b);

} // namespace plat::com
