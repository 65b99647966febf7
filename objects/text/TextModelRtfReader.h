#pragma once
// Reads an RTF document into a new paragraph model: a keyword-table parser with a stack of
// saved properties per group, destinations (text, font table, skipped), hexadecimal escapes
// and binary data, building paragraphs and runs. Damaged input keeps what was built.

#include <cstdint>
#include <string_view>

struct TextParagraph;
struct TextLayoutSettings;

namespace plat {
class Archive;
}

// Why parsing stopped; the model built up to there is kept in every case.
enum RtfParseError : int {
    kRtfParseOk = 0,
    kRtfStackUnderflow = 1, // a "}" with no group open
    kRtfStackOverflow = 2,  // groups nested deeper than the reader takes
    kRtfUnmatchedBrace = 3, // a group still open at the end
    kRtfInvalidHex = 4,     // \' followed by something other than two hexadecimal digits
    kRtfBadTable = 5,       // a keyword the font table does not allow
    kRtfAssertion = 6,
    kRtfUnexpectedEnd = 7, // the input ends right after a backslash
};

// Groups nested deeper than this end parsing with kRtfStackOverflow.
inline constexpr int kMaxRtfGroupDepth = 200;

// Replaces *model with the model the RTF bytes describe (the old one is freed), drops
// empty paragraphs from its end (the first stays), resolves run colours through the colour
// table, then normalises and lays it out with settings. An empty or textless input leaves
// *model null. Returns the parse error; offset, when given, receives the byte where
// parsing stopped.
RtfParseError ParseRtfText(std::string_view rtf, TextParagraph** model, TextLayoutSettings& settings,
                           int64_t* offset = nullptr);

// Reads the byte count (flag 0: a 32-bit count first; flag 1: every byte left in the
// archive), then those bytes, and parses them as ParseRtfText does. 0, or 1 when the
// count is negative (no buffer can be made for it). Archive exceptions pass to the caller.
int ParseRtf(plat::Archive& archive, TextParagraph** model, int flag, TextLayoutSettings& settings);
