#pragma once
// Which way a paragraph runs as the screen lays it out: its first strong character decides
// (a letter of a right-to-left script such as Arabic or Hebrew makes it right to left), and a
// paragraph without one runs left to right.

#include <string_view>

namespace exporttext {

enum class Strong { None, LeftToRight, RightToLeft };

// The strong direction of one character; None for a neutral or weak one (blanks, digits,
// punctuation).
Strong StrongDirectionOf(char32_t character);

// The first strong direction in UTF-8 text; None when it holds no strong character.
Strong FirstStrongDirection(std::string_view utf8);

} // namespace exporttext
