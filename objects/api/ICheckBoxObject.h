#pragma once
// ICheckBoxObject: the check box's own block and its fill-in actions. The block below is
// both the buffer the interface exchanges and, in three pieces, the object's record.

#include "objects/api/RectBlocks.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComBase.h"

#include <cstddef>
#include <cstdint>

// Mark styles.
constexpr int32_t kCheckMarkCross = 0;
constexpr int32_t kCheckMarkTick = 1;

struct CheckBoxBlock {
    int32_t markStyle = kCheckMarkCross;
    int32_t boxSize = 120; // width and height of the square, units
    int32_t onValue = 1;
    int32_t offValue = 0;
    int16_t shadowStyle = 2;      // the object core's shadow positions, 0 none
    int16_t shadowWidthIndex = 4; // a line-width index
    char groupName[32] = {};      // zero-terminated; empty: no group
    LineStyleBlock line;
    FillBlock fill{0xFFFFFF, 0xFFFFFF, 0};
};
static_assert(sizeof(CheckBoxBlock) == 80);
static_assert(offsetof(CheckBoxBlock, groupName) == 20);
static_assert(offsetof(CheckBoxBlock, line) == 52);
static_assert(offsetof(CheckBoxBlock, fill) == 68);

struct ICheckBoxObject : IUnknown {
    virtual HRESULT GetCheckBoxData(void* out80) = 0;      // 3: CheckBoxBlock
    virtual HRESULT SetCheckBoxData(const void* in80) = 0; // 4
    virtual HRESULT OpenCheckWindow() = 0;                 // 5: E_FAIL in design mode
    virtual HRESULT ToggleValue() = 0;                     // 6
};
