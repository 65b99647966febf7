#pragma once
// The two blocks every drawing object's record starts with: the 68-byte core block and
// the 20-byte data-binding block. Both are file formats kept byte for byte as written;
// the structures below are their exact images on a little-endian machine.

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "object blocks are stored as memory images");

// Flag bits of ObjectCoreBlock::flags; other bits are kept as loaded.
constexpr uint32_t kObjFlagPrintable = 0x01;
constexpr uint32_t kObjFlagFillable = 0x02;
constexpr uint32_t kObjFlagVisible = 0x10;
constexpr uint32_t kObjFlagShowPrompt = 0x20;
constexpr uint32_t kObjFlagLocked = 0x40;

// Repeat-rule bits: on which repeated pages the object shows.
constexpr int32_t kRepeatFirst = 1;
constexpr int32_t kRepeatLast = 2;
constexpr int32_t kRepeatMiddle = 4;

// Shadow styles: 0 none, then towards the lower left, lower right, upper left, upper right.
constexpr int16_t kShadowNone = 0;
constexpr int16_t kShadowLowerLeft = 1;
constexpr int16_t kShadowLowerRight = 2;
constexpr int16_t kShadowUpperLeft = 3;
constexpr int16_t kShadowUpperRight = 4;

// Record layout version an object writes unless its kind or an add-in sets another.
constexpr int32_t kDefaultDataVersion = 0x10000;

struct ObjectCoreBlock {
    int32_t kind = 0;
    int32_t left = 0; // position in document units (1/1270 inch), not normalised
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t id = 0;
    uint32_t flags = kObjFlagPrintable | kObjFlagVisible;
    uint8_t reserved28[16] = {};       // kept and written back unchanged
    int16_t shadowStyle = kShadowNone; // low half of the shadow word
    int16_t shadowWidthIndex = 4;      // high half: a line-width index 0..27
    uint16_t titleLength = 0;          // bytes, without terminator
    uint16_t descriptionLength = 0;
    uint16_t promptLength = 0;
    uint16_t padding54 = 0;
    int32_t repeatRule = kRepeatFirst | kRepeatLast | kRepeatMiddle;
    int16_t reserved60 = 0; // always written as 0
    uint16_t padding62 = 0;
    int32_t dataVersion = 0; // version of the kind's record that follows
};
static_assert(sizeof(ObjectCoreBlock) == 68);
static_assert(offsetof(ObjectCoreBlock, flags) == 24);
static_assert(offsetof(ObjectCoreBlock, shadowStyle) == 44);
static_assert(offsetof(ObjectCoreBlock, titleLength) == 48);
static_assert(offsetof(ObjectCoreBlock, repeatRule) == 56);
static_assert(offsetof(ObjectCoreBlock, reserved60) == 60);
static_assert(offsetof(ObjectCoreBlock, dataVersion) == 64);

// Value sources of DataBindingBlock::source.
constexpr int32_t kBindTyped = 0;
constexpr int32_t kBindFormula = 1;
constexpr int32_t kBindAutoFill = 2;

struct DataBindingBlock {
    int32_t source = kBindTyped;
    int32_t formulaId = 0;  // with source kBindFormula
    int32_t autoFillId = 0; // with source kBindAutoFill
    int32_t fillIn = 0;     // non-zero: the field takes input at fill-in time
    int32_t word4 = 0;      // kept, copied and written with the block
};
static_assert(sizeof(DataBindingBlock) == 20);
