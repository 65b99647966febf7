#pragma once
// The kinds' driver of the export data object: its properties by dispatch identifier, one
// argument per put. Attached without taking over the caller's reference; one driver serves
// all the puts of an export call, reusing its argument list.

#include "objects/api/IExportObjData.h"
#include "platform/com/Dispatch.h"

#include <string>

class CExportDataDriver {
public:
    explicit CExportDataDriver(IDispatch* exportData) : m_dispatch(exportData) {}

    HRESULT SetLong(DISPID id, long value);
    HRESULT SetString(DISPID id, const std::string& value);
    HRESULT SetDouble(DISPID id, double value);
    // Indexed puts (PolyPointX, PolyPointY).
    HRESULT SetIndexedLong(DISPID id, long index, long value);
    long GetLong(DISPID id);
    std::string GetString(DISPID id);

private:
    // Invokes id with the arguments now in m_params.
    HRESULT Invoke(DISPID id, uint16_t flags, plat::Variant* result);
    HRESULT Put(DISPID id, plat::Variant value);

    IDispatch* m_dispatch; // the caller's reference
    DispParams m_params;
};
