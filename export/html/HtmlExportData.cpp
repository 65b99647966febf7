/*
 * Funnels the typed reads through one property-get Invoke and a conversion to the asked type. A
 * failed step gives an empty variant, so the accessors need only test the type before they fall
 * back.
 */
#include "export/html/HtmlExportData.h"

namespace html {

plat::Variant ExportData::Get(DISPID id, uint16_t type, std::vector<plat::Variant> index) const
{
    DispParams params{std::move(index)};
    plat::Variant result;
    if (FAILED(m_data->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &params, &result, nullptr, nullptr)))
        return {};
    // An answer of another type still counts if it converts: a number asked for as VT_BSTR comes
    // back as text.
    plat::Variant typed;
    if (FAILED(result.ChangeType(type, &typed))) return {};
    return typed;
}

int32_t ExportData::Long(DISPID id) const
{
    const plat::Variant value = Get(id, plat::VT_I4);
    return value.Type() == plat::VT_I4 ? value.AsI4() : 0;
}

std::string ExportData::String(DISPID id) const
{
    const plat::Variant value = Get(id, plat::VT_BSTR);
    return value.Type() == plat::VT_BSTR ? value.AsStr() : std::string();
}

std::string ExportData::StringAt(DISPID id, int32_t index) const
{
    const plat::Variant value = Get(id, plat::VT_BSTR, {plat::Variant::I4(index)});
    return value.Type() == plat::VT_BSTR ? value.AsStr() : std::string();
}

} // namespace html
