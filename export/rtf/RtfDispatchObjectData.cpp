/*
 * Passes each read of an object's property straight to the driver and keeps no copy of the answer
 * here.
 */
#include "export/rtf/RtfDispatchObjectData.h"

namespace richlet {

int32_t RtfDispatchObjectData::Long(int32_t id) const { return m_driver.GetLong(id); }

std::string RtfDispatchObjectData::String(int32_t id) const { return m_driver.GetString(id); }

int32_t RtfDispatchObjectData::IndexedLong(int32_t id, int32_t index) const { return m_driver.GetLongAt(id, index); }

} // namespace richlet
