#pragma once
// The rotated text's attribute record (184 bytes, part of the stored record, so its layout
// is fixed) and the kind's stored record: the eight box points, the text as an archive
// string, then the attribute record as a length-prefixed block.

#include "addins/oddments/reeltext/ReelTextGeometry.h"
#include "objects/api/RectBlocks.h"
#include "objects/api/TextFormat.h"
#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {
class Archive;
}

// The first 76 bytes of the host's text-format block, as the record carries them.
struct ReelTextFormatHead {
    uint32_t textColour = 0;
    int32_t multiLine = 0;
    int32_t hAlign = kTextAlignLeft;
    int32_t vAlign = kTextAlignTop;
    int32_t reserved16 = 0;
    int32_t marginLeft = 0;
    int32_t marginTop = 0;
    int32_t marginRight = 0;
    int32_t marginBottom = 0;
    int32_t hostWords[8] = {};
    int32_t bullet = 0;
    uint32_t lineSpacing = 240;
};
static_assert(sizeof(ReelTextFormatHead) == kTextFormatBlock1);
static_assert(offsetof(ReelTextFormatHead, marginLeft) == offsetof(TextFormat, marginLeft));
static_assert(offsetof(ReelTextFormatHead, bullet) == offsetof(TextFormat, bullet));
static_assert(offsetof(ReelTextFormatHead, lineSpacing) == offsetof(TextFormat, lineSpacing));

struct ReelTextAttributes {
    double angle = 0.0; // degrees
    FillBlock fill{0xFFFFFF, 0xFFFFFF, kPlainPattern};
    LineStyleBlock line{1, kDashSolid, 0, 3};
    ReelTextFormatHead format;
    int32_t reserved112 = 0;
    plat::LogFont font = ZeroFont(); // lfHeight: the size in half points
    int32_t fitText = 0;             // filled only in the stored record
    int32_t reserved180 = 0;

    static plat::LogFont ZeroFont()
    {
        plat::LogFont font;
        font.lfWeight = 0;
        font.lfCharSet = 0;
        return font;
    }
};
static_assert(sizeof(ReelTextAttributes) == 184);
static_assert(offsetof(ReelTextAttributes, fill) == 8);
static_assert(offsetof(ReelTextAttributes, line) == 20);
static_assert(offsetof(ReelTextAttributes, format) == 36);
static_assert(offsetof(ReelTextAttributes, font) == 116);
static_assert(offsetof(ReelTextAttributes, fitText) == 176);

// Copies the text-format block's parts (bytes 0-75 and its font) into the record, and back.
void CopyFormatToAttributes(const TextFormat& format, ReelTextAttributes& record);
void CopyAttributesToFormat(const ReelTextAttributes& record, TextFormat& format);

struct ReelTextStoredRecord {
    ReelTextBox corners{};
    std::string text;
    ReelTextAttributes attributes; // fitText holds the Fit Text flag
};

void WriteReelTextRecord(plat::Archive& ar, const ReelTextStoredRecord& record);
// Reads a record; a block longer than the attribute record is read up to its size and the
// rest skipped. Throws plat::ArchiveException on a cut or damaged record.
ReelTextStoredRecord ReadReelTextRecord(plat::Archive& ar);
