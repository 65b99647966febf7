#pragma once
// The mapping between RTF font character sets (\fcharsetN) and Windows code pages.

#include <cstdint>

namespace plat {

// The code page that a font's \fcharset selects; fallback for the default and unknown sets.
uint32_t CodePageOfRtfCharset(int charset, uint32_t fallback);
// The \fcharset value that names codePage; 0 (ANSI) for code pages without one.
int RtfCharsetOfCodePage(uint32_t codePage);

} // namespace plat
