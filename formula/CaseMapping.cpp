#include "formula/CaseMapping.h"

#include "formula/FormulaText.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>

#include <algorithm>

namespace formula {

namespace {

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

void MapAscii(std::string_view text, LetterCase letterCase, std::string* out)
{
    const size_t start = out->size();
    out->append(text);
    const char from = letterCase == LetterCase::Upper ? 'a' : 'A';
    const char to = letterCase == LetterCase::Upper ? 'A' : 'a';
    for (size_t i = start; i < out->size(); ++i) {
        char& c = (*out)[i];
        if (c >= from && c <= char(from + 25)) c = char(c - from + to);
    }
}

// ICU appends into the text as it goes, so a letter that maps to several costs no more
// than one that does not.
void MapPiece(std::string_view piece, LetterCase letterCase, std::string* out)
{
    if (IsAscii(piece)) {
        MapAscii(piece, letterCase, out);
        return;
    }
    icu::StringByteSink<std::string> sink(out, int32_t(piece.size()));
    const icu::StringPiece source(piece.data(), int32_t(piece.size()));
    UErrorCode error = U_ZERO_ERROR;
    // "" is the root locale (a null locale would be the process's own).
    if (letterCase == LetterCase::Upper) icu::CaseMap::utf8ToUpper("", 0, source, sink, nullptr, error);
    else icu::CaseMap::utf8ToLower("", 0, source, sink, nullptr, error);
    if (U_FAILURE(error)) out->append(piece);
}

// Where a piece of at most limit bytes from the start of text ends: after the last white
// space byte in it, else at the last character boundary.
size_t PieceEnd(std::string_view text, size_t limit)
{
    if (text.size() <= limit) return text.size();
    for (size_t end = limit; end > limit / 2; --end)
        if (IsWhiteByte(text[end - 1])) return end;
    size_t end = limit;
    while (end > 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

} // namespace

std::string MapLetterCase(std::string_view text, LetterCase letterCase, size_t pieceBytes)
{
    // ICU counts in 32 bits.
    const size_t limit = std::clamp<size_t>(pieceBytes, 4, size_t(INT32_MAX));
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const size_t end = PieceEnd(text, limit);
        MapPiece(text.substr(0, end), letterCase, &out);
        text.remove_prefix(end);
    }
    return out;
}

} // namespace formula
