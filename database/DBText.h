#pragma once
// Text helpers of the database: name keys, trimming and byte-limited copies of UTF-8 text.

#include <cstddef>
#include <string>
#include <string_view>

namespace dbtext {

// Cuts text to at most maxBytes without splitting a UTF-8 character.
std::string CutToBytes(std::string_view text, size_t maxBytes);
// Upper-cased by the character rules of the locale's text (not only ASCII).
std::string UpperCase(std::string_view text);
// Leading and trailing white space removed.
std::string Trim(std::string_view text);
// The file name part of a path.
std::string FileNamePart(std::string_view path);

} // namespace dbtext
