#pragma once
// The system ANSI code page and conversions between it and UTF-8. The code page follows
// the system locale (1252 for Western locales, 932 for Japanese, 936, 949, 950 for the
// Chinese and Korean ones...), as Windows maps them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// The ANSI code page of the system locale (see SystemLocale()).
uint32_t SystemCodePage();
// The ANSI code page Windows gives a locale id; 1252 for ids it does not know.
uint32_t AnsiCodePageOfLocale(uint32_t lcid);
// True for the double-byte code pages (932, 936, 949, 950).
bool IsDoubleByteCodePage(uint32_t codePage);

// Decodes bytes in codePage to UTF-8. Bytes the code page does not define become U+FFFD.
std::string CodePageToUtf8(std::string_view bytes, uint32_t codePage);
// Encodes UTF-8 in codePage. Characters the code page cannot show become '?' and set
// *lossy when given.
std::string Utf8ToCodePage(std::string_view utf8, uint32_t codePage, bool* lossy = nullptr);
// The same with the system code page.
std::string AnsiToUtf8(std::string_view bytes);
std::string Utf8ToAnsi(std::string_view utf8, bool* lossy = nullptr);

// UTF-16LE bytes or code units to UTF-8 (unpaired surrogates become U+FFFD) and back.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view utf8);

bool IsValidUtf8(std::string_view bytes);
// At most maxBytes bytes of utf8, never cutting a character in two.
std::string TruncateUtf8(std::string_view utf8, size_t maxBytes);
// The length of the longest prefix of utf8 of at most maxBytes that ends on a character
// boundary.
size_t Utf8PrefixLength(std::string_view utf8, size_t maxBytes);
// Fills a fixed text field of fieldSize bytes (a face name, say) with as much of utf8 as fits
// before its terminating zero, never cutting a character in two; the rest is zeroed.
void CopyUtf8(char* field, size_t fieldSize, std::string_view utf8);

} // namespace plat
