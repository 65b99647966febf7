#pragma once
// The text of a host's RTF block, for the kinds that export their host's rich text.

#include "platform/core/GlobalMemory.h"

#include <string>

// The block's bytes up to its terminator; empty for a null handle or block.
std::string RtfBlockText(plat::HGLOBAL* handle);
