/*
 * Decodes a fixed-size name field and accepts it only as a plain name. The decoded text is handed
 * out before the checks, so a refused name can still be shown.
 */
#include "document/TemplateNames.h"

#include "common/CTemplItem.h"
#include "platform/core/CodePage.h"

std::optional<std::string> PlainTemplName(const char (&field)[65], std::string& shown)
{
    const std::string bytes = TemplName(field);
    shown = plat::TruncateUtf8(plat::IsValidUtf8(bytes) ? bytes : plat::AnsiToUtf8(bytes), kTemplNameBytes);
    if (shown.empty() || shown == "." || shown == "..") return std::nullopt;
    // Unsigned, since the bytes of non-ASCII letters could otherwise be negative and pass for
    // control characters.
    for (const unsigned char c : shown)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return std::nullopt;
    return shown;
}
