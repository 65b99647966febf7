#include "export/rtf/RtfDispatchObjectData.h"

#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

namespace richlet {

namespace {

// The property's value coerced to type; an empty value when the get fails.
plat::Variant Get(IDispatch* dispatch, int32_t id, std::vector<plat::Variant> args, uint16_t type)
{
    DispParams params{std::move(args)};
    plat::Variant result;
    if (FAILED(dispatch->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &params, &result, nullptr, nullptr)))
        return {};
    plat::Variant coerced;
    if (FAILED(result.ChangeType(type, &coerced))) return {};
    return coerced;
}

} // namespace

int32_t RtfDispatchObjectData::Long(int32_t id) const
{
    const plat::Variant value = Get(m_dispatch, id, {}, plat::VT_I4);
    return value.Type() == plat::VT_I4 ? value.AsI4() : 0;
}

std::string RtfDispatchObjectData::String(int32_t id) const
{
    const plat::Variant value = Get(m_dispatch, id, {}, plat::VT_BSTR);
    return value.Type() == plat::VT_BSTR ? value.AsStr() : std::string();
}

int32_t RtfDispatchObjectData::IndexedLong(int32_t id, int32_t index) const
{
    const plat::Variant value = Get(m_dispatch, id, {plat::Variant::I4(index)}, plat::VT_I4);
    return value.Type() == plat::VT_I4 ? value.AsI4() : 0;
}

} // namespace richlet
