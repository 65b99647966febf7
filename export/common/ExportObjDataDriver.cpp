/*
 * Fetches single properties from a data object through IDispatch::Invoke and turns the answer into
 * the type the caller wants. The typed getters all go through Read, which reports any failure as
 * an empty variant; each getter then checks the type and falls back to its zero value, so callers
 * can't tell a missing property from a zero one.
 */
#include "export/common/ExportObjDataDriver.h"

plat::Variant CExportObjDataDriver::Read(DISPID id, const plat::Variant* index, uint16_t type) const
{
    if (!m_data) return {};
    DispParams params;
    // A null index means a plain property; otherwise the index is the one argument of the get.
    if (index) params.args.push_back(*index);
    plat::Variant result;
    UINT argErr = 0;
    if (FAILED(m_data->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &params, &result, nullptr, &argErr))) return {};
    plat::Variant converted;
    // A result already of the wanted type skips the conversion.
    if (result.Type() == type) return result;
    if (FAILED(result.ChangeType(type, &converted))) return {};
    return converted;
}

LONG CExportObjDataDriver::GetLong(DISPID id) const
{
    const plat::Variant v = Read(id, nullptr, plat::VT_I4);
    return v.Type() == plat::VT_I4 ? v.AsI4() : 0;
}

double CExportObjDataDriver::GetDouble(DISPID id) const
{
    const plat::Variant v = Read(id, nullptr, plat::VT_R8);
    return v.Type() == plat::VT_R8 ? v.AsR8() : 0.0;
}

std::string CExportObjDataDriver::GetString(DISPID id) const
{
    const plat::Variant v = Read(id, nullptr, plat::VT_BSTR);
    return v.Type() == plat::VT_BSTR ? v.AsStr() : std::string();
}

LONG CExportObjDataDriver::GetLongAt(DISPID id, LONG index) const
{
    const plat::Variant i = plat::Variant::I4(index);
    const plat::Variant v = Read(id, &i, plat::VT_I4);
    return v.Type() == plat::VT_I4 ? v.AsI4() : 0;
}

std::string CExportObjDataDriver::GetStringAt(DISPID id, LONG index) const
{
    const plat::Variant i = plat::Variant::I4(index);
    const plat::Variant v = Read(id, &i, plat::VT_BSTR);
    return v.Type() == plat::VT_BSTR ? v.AsStr() : std::string();
}
