#pragma once
// The combo box's own block: four words, stored as one 16-byte block and exchanged through
// IComboObject as it stands. Words 0 and 3 are kept, copied and stored; nothing reads them.

#include <cstddef>
#include <cstdint>

struct ComboBlock {
    int32_t word0 = 1;
    // 0: the record carries the first repeatedItems items once more before the counted list.
    int32_t itemsOnce = 0;
    int32_t repeatedItems = 0;
    int32_t word3 = 0;
};
static_assert(sizeof(ComboBlock) == 16);
static_assert(offsetof(ComboBlock, repeatedItems) == 8);
