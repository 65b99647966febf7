#pragma once
// The format block of every text object (472 bytes): default font, colour, alignments,
// margins, spacing, bullet, line spacing and the number format a field's value is shown
// with. Stored in files as three blocks (bytes 0-75, 76-135, 136-471) and exchanged between
// libraries as it stands, so every offset binds.

#include "objects/api/NumberFormat.h"
#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <cstdint>

// Horizontal alignments (offset 8) and vertical alignments (offset 12).
constexpr int32_t kTextAlignCentre = 0;
constexpr int32_t kTextAlignLeft = 1;
constexpr int32_t kTextAlignRight = 2;
constexpr int32_t kTextAlignJustify = 3;
constexpr int32_t kTextAlignTop = 1;
constexpr int32_t kTextAlignBottom = 2;

struct TextFormat {
    uint32_t textColour = 0; // the system's red-green-blue value
    int32_t multiLine = 0;   // 1 lines break and Enter is accepted; 0 one visual line
    int32_t hAlign = kTextAlignLeft;
    int32_t vAlign = kTextAlignCentre;
    int32_t reserved16 = 0;  // kept, copied and stored
    int32_t marginLeft = 25; // length units
    int32_t marginTop = 25;
    int32_t marginRight = 25;
    int32_t marginBottom = 25;
    int32_t fontType = 4;    // 1 raster, 2 device, 4 TrueType
    int32_t charScale = 100; // percent
    // Fields of the paragraph model of old files: read only when such a model is converted.
    int32_t paragraphSpacing = 10; // length units
    uint32_t ruleThickness = 0;    // points
    int32_t legacyMultiLine = 1;
    int32_t charFormatting = 0; // 1 the RTF carries per-character formats
    int32_t rotation = 0;       // tenths of a degree
    int32_t ruledMode = 0;
    int32_t bullet = 0;
    uint32_t lineSpacing = 240; // the line-spacing word of the text-editor messages
    // lfHeight counts half points; lfWidth is kept (100 in new objects).
    plat::LogFont font;
    NumberFormat number{};
};
static_assert(sizeof(TextFormat) == 472);
static_assert(offsetof(TextFormat, vAlign) == 12);
static_assert(offsetof(TextFormat, marginLeft) == 20);
static_assert(offsetof(TextFormat, fontType) == 36);
static_assert(offsetof(TextFormat, paragraphSpacing) == 44);
static_assert(offsetof(TextFormat, charFormatting) == 56);
static_assert(offsetof(TextFormat, bullet) == 68);
static_assert(offsetof(TextFormat, lineSpacing) == 72);
static_assert(offsetof(TextFormat, font) == 76);
static_assert(offsetof(TextFormat, font) + offsetof(plat::LogFont, lfFaceName) == 104);
static_assert(offsetof(TextFormat, number) == 136);
static_assert(offsetof(TextFormat, number) + offsetof(NumberFormat, numericFlag) == 192);

// The three stored blocks.
constexpr size_t kTextFormatBlock1 = 76;
constexpr size_t kTextFormatBlock2 = 60;
constexpr size_t kTextFormatBlock3 = 336;

// The alignments text is drawn and edited with: values outside their range are kept in the
// block but shown as left and top.
inline int32_t ShownHAlign(const TextFormat& format)
{
    return format.hAlign >= kTextAlignCentre && format.hAlign <= kTextAlignJustify ? format.hAlign : kTextAlignLeft;
}
inline int32_t ShownVAlign(const TextFormat& format)
{
    return format.vAlign >= kTextAlignCentre && format.vAlign <= kTextAlignBottom ? format.vAlign : kTextAlignTop;
}
