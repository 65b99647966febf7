#pragma once
// Classes of characters that several text paths decide alike: what prints as plain ASCII
// (the characters every text font draws and every RTF writer writes as they stand), and
// what ends a run of characters in a text control.

#include <algorithm>
#include <string_view>

namespace plat {

// A space to a tilde.
constexpr bool IsPrintableAscii(char32_t c) { return c >= 0x20 && c < 0x7F; }

// Whether every byte of text is printable ASCII (an empty text is).
inline bool IsPrintableAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return IsPrintableAscii(static_cast<unsigned char>(c)); });
}

// A control character, or what a text control turns into a line or paragraph break or an
// object: the end of a run of characters.
constexpr bool BreaksCharacterRun(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0xFFFC;
}

} // namespace plat
