#pragma once
// The kinds' driver of the export data object: its properties by dispatch identifier, one
// argument per put. Attached without taking over the caller's reference.

#include "objects/api/IExportObjData.h"
#include "platform/com/Dispatch.h"

#include <string>

class CExportDataDriver {
public:
    explicit CExportDataDriver(IDispatch* exportData) : m_driver(exportData) {}

    HRESULT SetLong(DISPID id, long value);
    HRESULT SetString(DISPID id, const std::string& value);
    HRESULT SetDouble(DISPID id, double value);
    // Indexed puts (PolyPointX, PolyPointY).
    HRESULT SetIndexedLong(DISPID id, long index, long value);
    long GetLong(DISPID id);
    std::string GetString(DISPID id);

private:
    plat::DispatchDriver m_driver;
};
