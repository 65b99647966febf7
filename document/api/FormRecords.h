#pragma once
// Fixed-layout records of the form document that cross the document interface and live
// in the file header (little-endian, byte for byte as stored).

#include "platform/com/ComBase.h"

#include <cstdint>

// A protection password: the text padded with zero bytes; 14 characters have no
// terminator. All zero bytes mean that no password is set.
struct PasswordRecord {
    char text[14] = {};
};
static_assert(sizeof(PasswordRecord) == 14);

// The page set-up block (64 bytes) of every header generation.
struct DocSetupBlock {
    int32_t version = 0x25000; // document version; the writer puts the header version here
    int16_t unit = 0;          // 0 centimetres, 1 inches
    int16_t unitHigh = 0;      // kept as loaded
    int32_t paperWidth = 0;    // portrait orientation, length units
    int32_t paperHeight = 0;
    int32_t reserved640[4] = {640, 640, 640, 640}; // kept and stored unchanged
    int16_t orientation = 1;                       // 1 portrait, 2 landscape
    int16_t orientationHigh = 0;                   // kept as loaded
    int32_t paperCode = 0;                         // printer driver paper number
    int32_t password1Empty = 1;
    int32_t repeatMaxima[3] = {}; // maxima of the repeat count computation
    int32_t password2Empty = 1;
    int32_t field60 = 0; // kept
};
static_assert(sizeof(DocSetupBlock) == 64);

// The grid block as stored (24 bytes): spacings in thousandths of a length unit.
struct GridBlock {
    int32_t spacingX = 0;
    int32_t spacingY = 0;
    int32_t snapX = 1;
    int32_t snapY = 1;
    int32_t colour = 0xC0C0C0;
    int32_t visible = 0;
};
static_assert(sizeof(GridBlock) == 24);

// Header version carried by every header this component writes.
constexpr int32_t kFormHeaderVersion = 0x25000;
