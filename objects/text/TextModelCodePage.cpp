/*
 * Converts paragraph bytes to UTF-8 one character at a time, noting for each old byte where its
 * character starts in the new text, then moves the caller's offsets through that table. Text that
 * is already valid UTF-8 keeps its bytes and has its offsets snapped to character starts.
 */
#include "objects/text/TextModelCodePage.h"

#include "objects/text/TextModel.h"
#include "platform/core/CodePage.h"

#include <string_view>

namespace textmodel {

namespace {

bool IsLeadByte(unsigned char byte, uint32_t codePage)
{
    switch (codePage) {
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950: return byte >= 0x81 && byte <= 0xFE;
    default: return false;
    }
}

} // namespace

void ConvertLoadedText(std::string& text, const std::vector<int32_t*>& offsets, uint32_t codePage)
{
    if (plat::IsValidUtf8(text)) {
        for (int32_t* offset : offsets) *offset = SnapToCharStart(text, *offset);
        return;
    }
    // newOffset[i]: where the character holding byte i starts in the converted text.
    std::vector<int32_t> newOffset(text.size() + 1);
    std::string converted;
    converted.reserve(text.size() * 2);
    for (size_t at = 0; at < text.size();) {
        // A lead byte that ends the text counts as a single byte, so the pair never reaches past
        // the end.
        const size_t length =
            at + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[at]), codePage) ? 2 : 1;
        // Both bytes of a pair share one entry: a one-byte character, then a pair that becomes
        // three bytes, gives 0, 1, 1 and an end entry of 4.
        for (size_t k = 0; k < length; ++k) newOffset[at + k] = static_cast<int32_t>(converted.size());
        converted += plat::CodePageToUtf8(std::string_view(text).substr(at, length), codePage);
        at += length;
    }
    newOffset[text.size()] = static_cast<int32_t>(converted.size());
    for (int32_t* offset : offsets) *offset = newOffset[static_cast<size_t>(*offset)];
    text = std::move(converted);
}

} // namespace textmodel
