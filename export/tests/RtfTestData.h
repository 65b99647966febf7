#pragma once
// The RTF writers' tests hand a fake data object over as the filter does.

#include "export/rtf/RtfDispatchObjectData.h"
#include "export/tests/FakeExportData.h"

// The writers read the data object through its property gets.
inline richlet::RtfDispatchObjectData AsRtfData(FakeExportData& data) { return richlet::RtfDispatchObjectData(&data); }
