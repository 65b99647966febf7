/*
 * Copies the text while the block is locked, so the result does not depend on the handle
 * afterwards.
 */
#include "addins/oddments/RtfBlockText.h"

#include <cstring>

std::string RtfBlockText(plat::HGLOBAL* handle)
{
    if (!handle || !*handle) return {};
    const size_t size = plat::GlobalSize(*handle);
    const auto* bytes = static_cast<const char*>(plat::GlobalLock(*handle));
    if (!bytes) return {};
    // A block without a terminator is read only up to its size.
    std::string text(bytes, strnlen(bytes, size));
    plat::GlobalUnlock(*handle);
    return text;
}
