#pragma once
// The background record of the document and of every page, stored byte for byte in the
// form file (312 bytes, little-endian).

#include "platform/com/ComBase.h"

#include <cstdint>

struct BackgroundBlock {
    int32_t kind = 0;             // 0 colour (or nothing), 1 picture
    int32_t colour = -2;          // red-green-blue; -2 = no colour (white paper)
    int32_t displayCondition = 0; // 0 always, 1 design mode only, 2 fill-in mode only
    char picturePath[260] = {};   // zero-terminated
    int32_t embedded = 0;         // non-zero: the picture file's bytes are held by the document
    int32_t placement = 0;        // 1 stretch, 2 fit keeping the aspect ratio, 3 tile, else natural size
    int32_t colourMode = 0;       // 0 full colour, 1 grey scale, 2 one bit per pixel
    int32_t brightness = 50;      // 0..100, 50 = unchanged
    int32_t contrast = 50;        // 0..100, 50 = unchanged
    int32_t insets[4] = {};       // left, top, right, bottom in length units
    int32_t printFlag = 0;        // the background is printed

    static constexpr int32_t kPicture = 1;
    static constexpr int32_t kNoColour = -2;
};
static_assert(sizeof(BackgroundBlock) == 312, "BackgroundBlock is a file record");

// The state of a new page or document: zero except colour -2 and brightness and contrast 50.
inline BackgroundBlock NewBackgroundBlock() { return BackgroundBlock{}; }
