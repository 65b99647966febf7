#pragma once
// The edit field's own block: eight words, stored in files as two 16-byte blocks (words 0-3,
// then 4-7) and exchanged through IEditObject as it stands, so every offset binds. Only
// word 3 is read by this system; the others are kept, copied and stored.

#include <cstddef>
#include <cstdint>

struct EditBlock {
    int32_t word0 = 1;
    int32_t word1 = 20;
    int32_t word2 = 0;
    int32_t fillInEditing = 1; // 0: the field opens no editor at fill-in time
    int32_t word4 = 0;
    int32_t word5 = 0;
    int32_t word6 = 0;
    int32_t word7 = 1;
};
static_assert(sizeof(EditBlock) == 32);
static_assert(offsetof(EditBlock, fillInEditing) == 12);

// The two stored blocks.
constexpr size_t kEditBlockPart = 16;
