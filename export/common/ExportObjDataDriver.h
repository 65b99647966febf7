#pragma once
// CExportObjDataDriver: how a filter reads the export data object a drawing object hands it.
// One property get by dispatch identifier per call; indexed properties take a 32-bit index.
// The driver borrows the interface: it neither adds nor releases a reference. A property the
// object does not answer reads as 0, 0.0 or "".

#include "platform/com/Dispatch.h"

#include <string>

class CExportObjDataDriver {
public:
    explicit CExportObjDataDriver(IDispatch* data) : m_data(data) {}

    IDispatch* Get() const { return m_data; }
    explicit operator bool() const { return m_data != nullptr; }

    LONG GetLong(DISPID id) const;
    double GetDouble(DISPID id) const;
    std::string GetString(DISPID id) const;
    LONG GetLongAt(DISPID id, LONG index) const;
    std::string GetStringAt(DISPID id, LONG index) const;

private:
    plat::Variant Read(DISPID id, const plat::Variant* index, uint16_t type) const;

    IDispatch* m_data;
};
