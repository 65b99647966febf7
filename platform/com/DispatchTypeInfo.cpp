/*
 * Answers type-information queries from a GUID, a name and a member list that are fixed at
 * construction, so the getters only read. Index lookup and name lookup share one vector, whose
 * order decides each member's index and which of two equally named members is found.
 */
#include "platform/com/DispatchTypeInfo.h"

#include "platform/com/TaskMemory.h"

#include <strings.h>

const IID IID_ITypeInfo = GuidFromString("{00020401-0000-0000-C000-000000000046}");

namespace plat::com {

// A null b matches nothing; it is tested first because strcasecmp would read through it.
bool SameMemberName(const std::string& a, const char* b) { return b && strcasecmp(a.c_str(), b) == 0; }

DispatchTypeInfo* DispatchTypeInfo::New(const GUID& guid, std::string name, std::vector<DispMemberInfo> members)
{
    return new DispatchTypeInfo(guid, std::move(name), std::move(members));
}

DispatchTypeInfo::DispatchTypeInfo(const GUID& guid, std::string name, std::vector<DispMemberInfo> members)
    : m_guid(guid), m_name(std::move(name)), m_members(std::move(members))
{
}

void* DispatchTypeInfo::FindInterface(REFIID iid)
{
    if (iid == IID_IUnknown || iid == IID_ITypeInfo) return static_cast<ITypeInfo*>(this);
    return nullptr;
}

HRESULT DispatchTypeInfo::GetGuid(GUID* out)
{
    if (!out) return E_POINTER;
    *out = m_guid;
    return S_OK;
}

HRESULT DispatchTypeInfo::GetName(char** out)
{
    if (!out) return E_POINTER;
    *out = TaskStrDup(m_name);
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT DispatchTypeInfo::GetMemberCount(UINT* out)
{
    if (!out) return E_POINTER;
    *out = static_cast<UINT>(m_members.size());
    return S_OK;
}

HRESULT DispatchTypeInfo::GetMember(UINT index, DispMemberInfo* out)
{
    if (!out) return E_POINTER;
    if (index >= m_members.size()) return DISP_E_BADINDEX;
    *out = m_members[index];
    return S_OK;
}

HRESULT DispatchTypeInfo::GetIDsOfNames(const char* const* names, UINT count, DISPID* ids)
{
    if (!names || !ids) return E_POINTER;
    if (count == 0) return S_OK;
    // Ids start as unknown so a partial failure shows which name was resolved: asking for "Open"
    // and "Path" when Open has id 5 leaves {5, DISPID_UNKNOWN} and returns DISP_E_UNKNOWNNAME.
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    for (const DispMemberInfo& member : m_members)
        if (SameMemberName(member.name, names[0])) {
            ids[0] = member.id;
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME; // parameter names are not described here
        }
    return DISP_E_UNKNOWNNAME;
}

} // namespace plat::com
