#pragma once
// The property pages an add-in kind takes: bits the add-in library component reports for
// the kind (the sixth word of its object information). The application, which holds that
// component, sets the source; without one no kind takes a built-in page of its own.

#include "platform/com/ComBase.h"

#include <cstdint>
#include <functional>

using AddInPageBitsSource = std::function<uint32_t(const GUID& server, const GUID& kind)>;
void SetAddInPageBitsSource(AddInPageBitsSource source);
uint32_t AddInPageBits(const GUID& server, const GUID& kind);

// The page of each bit, in the order their appliers run.
struct AddInPageBit {
    uint32_t bit;
    LONG page;
};
inline constexpr AddInPageBit kAddInPageBits[] = {
    {0x80, 4}, {0x100, 3}, {0x10, 7}, {0x20, 8}, {0x40, 6}, {0x01, 11}, {0x02, 10}, {0x04, 9}, {0x08, 12},
};
