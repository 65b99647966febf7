#pragma once
// A global memory block holding bytes, as text objects keep their RTF; the caller frees it
// or hands it to an object that does.

#include "platform/core/GlobalMemory.h"

#include <cstring>
#include <string>

inline plat::HGLOBAL BlockOf(const std::string& bytes)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, bytes.size());
    std::memcpy(plat::GlobalLock(block), bytes.data(), bytes.size());
    plat::GlobalUnlock(block);
    return block;
}
