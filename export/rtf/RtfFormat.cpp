/*
 * Measures the formatted text first, then grows the string and prints into it, so no fixed buffer
 * limits the length.
 */
#include "export/rtf/RtfFormat.h"

#include <cstdarg>
#include <cstdio>

namespace richlet {

void AppendF(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The measuring pass uses up args, so printing needs its own copy.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length > 0) {
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(length) + 1);
        std::vsnprintf(out.data() + at, static_cast<size_t>(length) + 1, format, again);
        out.resize(at + static_cast<size_t>(length));
    }
    va_end(again);
}

} // namespace richlet
