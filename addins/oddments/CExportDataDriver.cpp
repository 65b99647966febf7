#include "addins/oddments/CExportDataDriver.h"

HRESULT CExportDataDriver::SetLong(DISPID id, long value)
{
    return m_driver.SetProperty(id, plat::Variant::I4(static_cast<int32_t>(value)));
}

HRESULT CExportDataDriver::SetString(DISPID id, const std::string& value)
{
    return m_driver.SetProperty(id, plat::Variant::Str(value));
}

HRESULT CExportDataDriver::SetDouble(DISPID id, double value)
{
    return m_driver.SetProperty(id, plat::Variant::R8(value));
}

HRESULT CExportDataDriver::SetIndexedLong(DISPID id, long index, long value)
{
    return m_driver.Invoke(
        id, DISPATCH_PROPERTYPUT,
        {plat::Variant::I4(static_cast<int32_t>(index)), plat::Variant::I4(static_cast<int32_t>(value))});
}

long CExportDataDriver::GetLong(DISPID id)
{
    plat::Variant result;
    plat::Variant number;
    if (FAILED(m_driver.GetProperty(id, &result)) || FAILED(result.ChangeType(plat::VT_I4, &number))) return 0;
    return number.AsI4();
}

std::string CExportDataDriver::GetString(DISPID id)
{
    plat::Variant result;
    plat::Variant text;
    if (FAILED(m_driver.GetProperty(id, &result)) || FAILED(result.ChangeType(plat::VT_BSTR, &text))) return {};
    return text.AsStr();
}
