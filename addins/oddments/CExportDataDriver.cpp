#include "addins/oddments/CExportDataDriver.h"

#include <utility>

HRESULT CExportDataDriver::Invoke(DISPID id, uint16_t flags, plat::Variant* result)
{
    if (!m_dispatch) return E_POINTER;
    plat::Variant ignored;
    UINT argErr = 0;
    return m_dispatch->Invoke(id, GUID_NULL, 0, flags, &m_params, result ? result : &ignored, nullptr, &argErr);
}

HRESULT CExportDataDriver::Put(DISPID id, plat::Variant value)
{
    m_params.args.resize(1);
    m_params.args[0] = std::move(value);
    return Invoke(id, DISPATCH_PROPERTYPUT, nullptr);
}

HRESULT CExportDataDriver::SetLong(DISPID id, long value)
{
    return Put(id, plat::Variant::I4(static_cast<int32_t>(value)));
}

HRESULT CExportDataDriver::SetString(DISPID id, const std::string& value)
{
    return Put(id, plat::Variant::Str(value));
}

HRESULT CExportDataDriver::SetDouble(DISPID id, double value)
{
    return Put(id, plat::Variant::R8(value));
}

HRESULT CExportDataDriver::SetIndexedLong(DISPID id, long index, long value)
{
    m_params.args.resize(2);
    m_params.args[0] = plat::Variant::I4(static_cast<int32_t>(index));
    m_params.args[1] = plat::Variant::I4(static_cast<int32_t>(value));
    return Invoke(id, DISPATCH_PROPERTYPUT, nullptr);
}

long CExportDataDriver::GetLong(DISPID id)
{
    m_params.args.clear();
    plat::Variant result;
    plat::Variant number;
    if (FAILED(Invoke(id, DISPATCH_PROPERTYGET, &result)) || FAILED(result.ChangeType(plat::VT_I4, &number))) return 0;
    return number.AsI4();
}

std::string CExportDataDriver::GetString(DISPID id)
{
    m_params.args.clear();
    plat::Variant result;
    plat::Variant text;
    if (FAILED(Invoke(id, DISPATCH_PROPERTYGET, &result)) || FAILED(result.ChangeType(plat::VT_BSTR, &text))) return {};
    return text.AsStr();
}
