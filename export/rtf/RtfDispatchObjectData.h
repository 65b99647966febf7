#pragma once
// The export data object's properties read through the filters' data-object driver, one
// property get by dispatch identifier per read. It holds no reference: the caller keeps the
// object alive for the call.

#include "export/common/ExportObjDataDriver.h"
#include "export/rtf/RtfObjectData.h"

namespace richlet {

class RtfDispatchObjectData : public RtfObjectData {
public:
    explicit RtfDispatchObjectData(IDispatch* dispatch) : m_driver(dispatch) {}

    int32_t Long(int32_t id) const override;
    std::string String(int32_t id) const override;
    int32_t IndexedLong(int32_t id, int32_t index) const override;

private:
    CExportObjDataDriver m_driver;
};

} // namespace richlet
