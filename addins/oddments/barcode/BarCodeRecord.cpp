/*
 * Converts and checks the stored values of a bar code: old binary records into parameters, heights
 * for new or replaced objects, and the field text that holds both data and caption. The functions
 * keep no state and depend on their arguments alone.
 */
#include "addins/oddments/barcode/BarCodeRecord.h"

#include <algorithm>
#include <cstring>

namespace {

int32_t OldField(const uint8_t (&old)[kOldBarCodeRecordSize], int offset)
{
    // Copying the bytes avoids alignment and aliasing trouble; offset + 4 must stay within the
    // record.
    int32_t value;
    std::memcpy(&value, old + offset, sizeof(value));
    return value;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

} // namespace

BarCodeParams BarCodeParamsFromOldRecord(const uint8_t (&old)[kOldBarCodeRecordSize])
{
    BarCodeParams params;
    // The offsets up to 76 are those of BarCodeDrawRecord; the bytes at 8 and from 24 to 63, where
    // that record has colour and font, are passed over.
    params.symbology = OldField(old, 0);
    params.rotation = OldField(old, 4);
    params.barWidth = OldField(old, 12);
    params.barHeight = OldField(old, 16);
    params.textPosition = OldField(old, 20);
    params.supplement = OldField(old, 64);
    params.ratio = OldField(old, 68);
    params.checksum = OldField(old, 72);
    params.pdfSecurity = OldField(old, 76);
    params.fillInField = OldField(old, 80);
    return params;
}

bool BarCodeValuesDrawable(int32_t symbology, int32_t rotation, int32_t barWidth, int32_t barHeight)
{
    return symbology >= 1 && symbology <= kBarCodeSymbologyCount && rotation >= 0 && rotation <= 3 && barWidth >= 1 &&
           barHeight >= 1;
}

int32_t BarHeightForNewArea(int32_t areaHeight, int32_t textHeight)
{
    // The bars keep at least this much of the area free, and never less than the text needs,
    // so that a new symbol is not cut off by its own frame.
    constexpr int32_t kLeftFree = 350;
    const int32_t initial = BarCodeParams{}.barHeight;
    const int32_t room = std::max(kLeftFree, textHeight);
    // An area too low for the free room still gives a height of 1, the least that
    // BarCodeValuesDrawable accepts.
    return std::clamp(areaHeight - room, 1, initial);
}

int32_t BarHeightForReplacedObject(int32_t sourceHeight)
{
    // A height of 500 gives 200, 350 gives 150, and 250 stays 250.
    if (sourceHeight > 400) return sourceHeight - 300;
    if (sourceHeight >= 300) return sourceHeight - 200;
    return sourceHeight;
}

BarCodeTexts SplitBarCodeFieldValue(std::string_view value)
{
    while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
    // The first semicolon alone divides, so "123;AB;C" gives the data "123" and the text "AB;C".
    const size_t semicolon = value.find(';');
    if (semicolon == std::string_view::npos) return {std::string(value), std::string(value)};
    return {std::string(value.substr(0, semicolon)), std::string(value.substr(semicolon + 1))};
}

std::string JoinBarCodeFieldValue(const BarCodeTexts& texts) { return texts.data + ";" + texts.humanReadable; }
