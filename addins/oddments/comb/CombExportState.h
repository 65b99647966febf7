#pragma once
// What a comb's export reads of its host once instead of on every call: the caller calls
// once to learn the cells, then three times per cell, all on one export data object. Taken
// by the first call on a data object and kept while the calls come on that object; it holds
// the data object (so its identity cannot pass to another) but nothing of the host.

#include "addins/oddments/CExportDataDriver.h"
#include "objects/api/TextFormat.h"
#include "platform/com/ComPtr.h"

#include <cstdint>

struct CombExportState {
    explicit CombExportState(IDispatch* exportData) : data(exportData), driver(exportData) {}

    plat::ComPtr<IDispatch> data;
    CExportDataDriver driver;
    TextFormat format;
    int16_t workingMode = 0;
};
