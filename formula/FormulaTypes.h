#pragma once
// Node kinds, result codes and evaluation status shared by every formula node.

#include <cstdint>

namespace formula {

// Type codes of the 8-byte node header (type code, subkind).
enum : uint32_t {
    kTypePlaceholder = 0,
    kTypeField = 1,
    kTypeOperator = 2,
    kTypeFunction = 4,
    kTypeVariable = 8,
    kTypeCall = 0x11,
    kTypeConst = 0x20,
    kTypeBlock = 0x1000,
};

// What Evaluate returns.
enum : int {
    kNoResult = 0,
    kScalar = 1, // in the current value
    kList = 2,   // in the current list
};

// The status every node of one evaluation shares.
enum : int32_t {
    kStatusGoOn = 0,
    kStatusReturned = 1,
    kStatusError = 2,
    kStatusNotRunning = 3,
};

// Subkinds are (group << 16) + number.
constexpr uint32_t SubkindGroup(uint32_t subkind) { return subkind >> 16; }
constexpr uint32_t kFunctionGroupAggregate = 7;

// Statement operators, which only a statement block accepts.
enum : uint32_t {
    kSubkindAssignment = 0x10001,
    kSubkindReturn = 0x10002,
    kSubkindIf = 0x40004,
    kSubkindElse = 0x40005,
    kSubkindSwitch = 0x40006,
    kSubkindCase = 0x40007,
};

// Colours (red-green-blue in the colour-reference layout).
enum : uint32_t {
    kColorBlack = 0x000000,
    kColorWhite = 0xFFFFFF,
    kColorRed = 0x0000FF,
    kColorBlue = 0xFF0000,
    kColorDarkGreen = 0x008000,
    kColorGrey = 0x808080,
    kColorMagenta = 0xFF00FF,
};

} // namespace formula
