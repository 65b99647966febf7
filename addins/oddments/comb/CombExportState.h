#pragma once
// What a comb's export reads of its host once instead of on every call: the caller calls
// once to learn the cells, then three times per cell, all on one export data object. Taken
// by the describing call (or the first call on another data object) and dropped after the
// last cell's text. It holds no reference: the data object only names the export it was
// taken for and is never reached through it, and nothing of the host is kept.

#include "objects/api/TextFormat.h"

#include <cstdint>

struct CombExportState {
    const void* data = nullptr; // identity only
    TextFormat format;
    int16_t workingMode = 0;
};
