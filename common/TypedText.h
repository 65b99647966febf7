#pragma once
// A text as a user typed it, brought to the characters readers of typed numbers and dates
// look at: compatibility forms as their plain characters (full-width digits, signs and
// stops, no-break and narrow spaces), every decimal digit of any script as an ASCII digit,
// without the invisible direction marks that right-to-left languages put around numbers and
// date parts, and without blanks at either end. UTF-8 in and out.

#include <string>
#include <string_view>

std::string PlainTypedText(std::string_view typed);
// Marks that only steer the direction of the text around them.
bool IsDirectionMark(char32_t c);
