#pragma once
// Which way a line of text runs. A line holding right-to-left characters is shaped and
// ordered as the screen shows it; its paragraph runs right to left when its RTF says so
// (\rtlpar) or, without a word on it, when its first strong character is right-to-left.

#include <string_view>

namespace pdf {

// Whether the text (UTF-8) holds a right-to-left character (Hebrew, Arabic and the like).
bool HoldsRightToLeft(std::string_view utf8);

// Whether the line's paragraph runs right to left: by the last \rtlpar or \ltrpar of its RTF
// after its last \pard, else by the first strong character of its text (UTF-8).
bool IsRightToLeftParagraph(std::string_view rtf, std::string_view utf8);

} // namespace pdf
