#pragma once
// The records the rich-text window shares with the text objects and the designer: a face
// as the font list keeps it, the formatting summary of a whole text, and what creating a
// rich-text window needs.

#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Handles.h"

#include <cstdint>

// 72 bytes; passed by pointer between libraries, so the layout binds.
struct FaceRecord {
    char faceName[32] = {};   // NUL-terminated
    int32_t fontType = 0;     // 1 raster, 2 device, 4 TrueType; 0 where not known
    char scriptName[32] = {}; // empty where not known
    uint8_t charSet = 0;
    uint8_t pitchAndFamily = 0;
    uint8_t padding[2] = {};
};
static_assert(sizeof(FaceRecord) == 72);

// The formatting of a whole text; 2 (or 0 for the size, -1 for the colour) where it mixes.
struct FontSummary {
    FaceRecord face;        // all zero when the text mixes faces or character sets
    int32_t halfPoints = 0; // 0 when mixed
    int32_t bold = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeout = 0;
    uint32_t colour = 0; // 0xFFFFFFFF when mixed; the system window-text colour when automatic
};

// Called with the two arguments set beside it (pointer-sized, so a host may pass itself).
using RichTextCallback = void (*)(uintptr_t first, uintptr_t second);

struct RichTextCreateInfo {
    plat::Rect rect; // in the parent's client pixels
    plat::HWND parent = nullptr;
    int id = 0;
    int renderOnly = 0; // a hidden renderer: transparent, no input method, no notifications
    int multiLine = 1;  // 0 one line, 1 several lines
    // CreateFromRtf: a plat::HGLOBAL* (the block the window loads and writes back to);
    // CreateFromText: a const char* text.
    const void* source = nullptr;
    int vAlign = 1; // 0 centre, 1 top, 2 bottom
    int hAlign = 1; // 0 centre, 1 left, 2 right, 3 justify
    int bullet = 0;
    uint32_t lineSpacing = 0; // the line-spacing word of the text-editor messages
    plat::HWND notifyWindow = nullptr;
};
