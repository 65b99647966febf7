#pragma once
// Reads an export data object's properties by dispatch identifier, as the filter needs
// them. The filter borrows the interface for one call: no reference is added or released.
// A property the object does not answer, or cannot give as the asked type, reads as 0 or "".

#include "platform/com/Dispatch.h"

#include <cstdint>
#include <string>

namespace html {

class ExportData {
public:
    explicit ExportData(IDispatch* data) : m_data(data) {}

    int32_t Long(DISPID id) const;
    std::string String(DISPID id) const;
    std::string StringAt(DISPID id, int32_t index) const;

private:
    plat::Variant Get(DISPID id, uint16_t type, std::vector<plat::Variant> index = {}) const;

    IDispatch* m_data;
};

} // namespace html
