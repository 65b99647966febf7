/*
 * Serves dispatch calls from a list of members, with a map from identifier to list position.
 * Invoke finds the member, picks a handler by the flags, coerces a copy of the arguments, runs the
 * handler and coerces its answer. Name lookup and type information read the same list, so members
 * should all be added before the table is used. The table holds no object: the caller passes self
 * to each Invoke.
 */
#include "platform/com/DispatchTable.h"

#include "platform/com/DispatchException.h"
#include "platform/com/DispatchTypeInfo.h"

#include <exception>

namespace plat {
namespace {

// Arguments that may not be left out come first; this many must be given.
size_t RequiredCount(const std::vector<DispParam>& params)
{
    // Counts up to the last required parameter, so an optional one before it still needs a place:
    // required, optional, required gives 3.
    size_t required = 0;
    for (size_t i = 0; i < params.size(); ++i)
        if (!params[i].optional) required = i + 1;
    return required;
}

HRESULT Coerce(const Variant& value, uint16_t type, Variant* out)
{
    // A variant parameter takes the value with whatever type it has.
    if (type == VT_VARIANT) {
        *out = value;
        return S_OK;
    }
    if (type & VT_BYREF) {
        // An out-argument needs the caller's storage of that type, or a variant to write into.
        if (value.Type() != type && value.Type() != (VT_VARIANT | VT_BYREF)) return DISP_E_TYPEMISMATCH;
        *out = value;
        return S_OK;
    }
    return value.ChangeType(type, out);
}

void FillException(ExcepInfo* excep, const std::string& source, const std::string& description, HRESULT scode,
                   uint16_t code)
{
    if (!excep) return;
    excep->code = code;
    excep->source = source;
    excep->description = description;
    excep->scode = scode;
}

} // namespace

DispatchTable::DispatchTable(const IID& iid, std::string name) : m_iid(iid), m_name(std::move(name)) {}

void DispatchTable::Add(Member member)
{
    // The replacement keeps the old position, so the indexes in m_byId stay right.
    if (auto it = m_byId.find(member.id); it != m_byId.end()) {
        m_members[it->second] = std::move(member);
        return;
    }
    // The size before the push is the new member's index. The push may move the list, which
    // invalidates pointers returned earlier by Find.
    m_byId.emplace(member.id, m_members.size());
    m_members.push_back(std::move(member));
}

const DispatchTable::Member* DispatchTable::Find(DISPID id) const
{
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : &m_members[it->second];
}

HRESULT DispatchTable::GetIDsOfNames(const char* const* names, UINT count, DISPID* ids) const
{
    if (!names || !ids) return E_POINTER;
    // Fill every slot first, so that an early return leaves no stale identifiers.
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    if (count == 0) return S_OK;
    const Member* found = nullptr;
    for (const Member& member : m_members)
        if (com::SameMemberName(member.name, names[0])) {
            found = &member;
            break;
        }
    if (!found) return DISP_E_UNKNOWNNAME;
    ids[0] = found->id;
    HRESULT hr = S_OK;
    for (UINT i = 1; i < count; ++i) {
        // Parameters are answered by zero-based position, so the second one gets 1. A name not
        // found does not stop the search for the rest.
        for (size_t p = 0; p < found->params.size(); ++p)
            if (!found->params[p].name.empty() && com::SameMemberName(found->params[p].name, names[i]))
                ids[i] = static_cast<DISPID>(p);
        if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

const DispatchTable::Handler* DispatchTable::SelectHandler(const Member& member, uint16_t flags) const
{
    // Tested before the plain put, so a call carrying both flags prefers putRef. Without a putRef
    // handler, put receives the object.
    if (flags & DISPATCH_PROPERTYPUTREF) {
        if (member.putRef) return &member.putRef;
        return member.put ? &member.put : nullptr;
    }
    if (flags & DISPATCH_PROPERTYPUT) return member.put ? &member.put : nullptr;
    // Either flag reaches a method or a getter, so callers need not know which of the two a member
    // is.
    if (flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) {
        if (member.method) return &member.method;
        if (member.get) return &member.get;
    }
    return nullptr;
}

HRESULT DispatchTable::CoerceArguments(const Member& member, std::vector<Variant>& args, UINT* argErr) const
{
    // With three parameters of which only the first is required, one to three arguments pass. For
    // a put, the new value is already taken off.
    if (args.size() < RequiredCount(member.params) || args.size() > member.params.size()) return DISP_E_BADPARAMCOUNT;
    // Pad to full length so handlers can index every declared parameter without checking the size.
    args.resize(member.params.size(), Variant::Missing());
    for (size_t i = 0; i < args.size(); ++i) {
        const DispParam& param = member.params[i];
        HRESULT hr = S_OK;
        // An omitted optional argument stays Missing and is not converted. Others are converted in
        // place, with source and target the same Variant.
        if (args[i].IsMissing()) hr = param.optional ? S_OK : DISP_E_PARAMNOTFOUND;
        else hr = Coerce(args[i], param.type, &args[i]);
        if (FAILED(hr)) {
            if (argErr) *argErr = static_cast<UINT>(i);
            return hr;
        }
    }
    return S_OK;
}

HRESULT DispatchTable::Invoke(void* self, DISPID id, uint16_t flags, DispParams* params, Variant* result,
                              ExcepInfo* excep, UINT* argErr) const
{
    const Member* member = Find(id);
    if (!member) return DISP_E_MEMBERNOTFOUND;
    const Handler* handler = SelectHandler(*member, flags);
    if (!handler) return DISP_E_MEMBERNOTFOUND;
    const bool isPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;

    // Work on a copy, since coercion, padding and the handler all change the list.
    std::vector<Variant> args = params ? params->args : std::vector<Variant>();
    Variant value;
    // The new value is split off so that only index arguments are counted against the parameters.
    // With one index parameter, a put of (2, "x") coerces "x" to the property type, checks (2)
    // alone, then appends the value again for the handler.
    if (isPut) {
        if (args.empty()) return DISP_E_BADPARAMCOUNT;
        const UINT valuePosition = static_cast<UINT>(args.size() - 1);
        const uint16_t valueType = member->type == VT_EMPTY ? uint16_t{VT_VARIANT} : member->type;
        const HRESULT hr = args.back().IsMissing() ? DISP_E_PARAMNOTFOUND : Coerce(args.back(), valueType, &value);
        if (FAILED(hr)) {
            if (argErr) *argErr = valuePosition;
            return hr;
        }
        args.pop_back();
    }
    if (const HRESULT hr = CoerceArguments(*member, args, argErr); FAILED(hr)) return hr;
    if (isPut) args.push_back(std::move(value));

    Variant answer;
    // No exception may leave through the interface call. DispatchException derives from
    // std::exception, so it must be caught first or its own codes would be lost.
    try {
        answer = (*handler)(self, args);
    } catch (const DispatchException& e) {
        FillException(excep, m_name, e.what(), e.Scode(), e.Code());
        return DISP_E_EXCEPTION;
    } catch (const std::exception& e) {
        FillException(excep, m_name, e.what(), E_FAIL, 0);
        return DISP_E_EXCEPTION;
    } catch (...) {
        FillException(excep, m_name, "Unexpected error", E_UNEXPECTED, 0);
        return DISP_E_EXCEPTION;
    }

    if (!result) return S_OK;
    // Clear the result so the caller does not read an old value as the answer.
    if (isPut || member->type == VT_EMPTY) {
        result->Clear();
        return S_OK;
    }
    // A member answering with a value that does not fit its declared type is a fault of
    // the member, reported rather than passed on.
    Variant converted;
    // The handler has already run by now, so its effects remain even when this fails; result is
    // left unchanged.
    if (FAILED(Coerce(answer, member->type, &converted))) return DISP_E_TYPEMISMATCH;
    *result = std::move(converted);
    return S_OK;
}

std::vector<DispMemberInfo> DispatchTable::MemberInfos() const
{
    std::vector<DispMemberInfo> infos;
    infos.reserve(m_members.size());
    for (const Member& member : m_members) {
        DispMemberInfo info;
        info.id = member.id;
        info.name = member.name;
        if (member.method) {
            info.kind = DISPATCH_METHOD;
        } else {
            // The kind is built from the handlers present, so a property without put shows as
            // read-only.
            info.kind = 0;
            if (member.get) info.kind |= DISPATCH_PROPERTYGET;
            if (member.put) info.kind |= DISPATCH_PROPERTYPUT;
            if (member.putRef) info.kind |= DISPATCH_PROPERTYPUTREF;
        }
        info.resultType = member.type;
        for (const DispParam& param : member.params) info.paramTypes.push_back(param.type);
        infos.push_back(std::move(info));
    }
    return infos;
}

HRESULT DispatchTable::GetTypeInfo(UINT index, ITypeInfo** out) const
{
    if (!out) return E_POINTER;
    *out = nullptr;
    // One interface is described, so 0 is the only valid index. Each call builds a new description
    // from copies of the members.
    if (index != 0) return DISP_E_BADINDEX;
    *out = com::DispatchTypeInfo::New(m_iid, m_name, MemberInfos());
    return S_OK;
}

} // namespace plat
