#pragma once
// The one way every RTF writer in the system writes a character outside its code page.

#include <string>
#include <string_view>

namespace plat {

// Appends \uN for one UTF-16 unit (N signed, as RTF has it) and then fallback, the text a
// reader that does not know \u shows instead (\uc1: one character). The writers' usual
// fallback is " ?": the space ends the number before the fallback byte, since some readers
// take a '?' right after the number for the word's delimiter and then drop the next real
// character.
void AppendRtfUnicode(std::string& out, char16_t unit, std::string_view fallback = " ?");

} // namespace plat
