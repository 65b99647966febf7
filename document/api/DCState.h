#pragma once
// The mapping of a device context as it was before one of the document's Prepare methods
// changed it. The caller owns the record; each Prepare method fills the members it
// changes and only its own Restore method reads them back.

#include <cstdint>

struct DCState {
    int32_t mapMode = 0;
    int32_t windowExtCx = 0;
    int32_t windowExtCy = 0;
    int32_t viewportExtCx = 0;
    int32_t viewportExtCy = 0;
    int32_t viewportOrgX = 0;
    int32_t viewportOrgY = 0;
    int32_t windowOrgX = 0;
    int32_t windowOrgY = 0;
};
static_assert(sizeof(DCState) == 36, "DCState is nine 32-bit values");
