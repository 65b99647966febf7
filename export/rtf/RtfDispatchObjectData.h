#pragma once
// The export data object's properties read through its IDispatch, one property get by
// dispatch identifier per read. It holds no reference: the caller keeps the object alive
// for the call.

#include "export/rtf/RtfObjectData.h"

struct IDispatch;

namespace richlet {

class RtfDispatchObjectData : public RtfObjectData {
public:
    explicit RtfDispatchObjectData(IDispatch* dispatch) : m_dispatch(dispatch) {}

    int32_t Long(int32_t id) const override;
    std::string String(int32_t id) const override;
    int32_t IndexedLong(int32_t id, int32_t index) const override;

private:
    IDispatch* m_dispatch;
};

} // namespace richlet
