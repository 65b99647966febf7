/*
 * Appends one UTF-16 unit as a signed decimal escape, followed by its fallback.
 */
#include "platform/richtext/RtfEscape.h"

#include <charconv>
#include <cstdint>

namespace plat {

void AppendRtfUnicode(std::string& out, char16_t unit, std::string_view fallback)
{
    char number[8];
    // 0xD834 becomes -10188; six characters are the most needed.
    const auto written = std::to_chars(number, number + sizeof number, static_cast<int16_t>(unit));
    out += "\\u";
    out.append(number, written.ptr);
    out += fallback;
}

} // namespace plat
