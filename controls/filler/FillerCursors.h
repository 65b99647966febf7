#pragma once
// The control's own cursors, drawn here and made once for the library's run: 1002 the fill
// tool's open hand over the page, 1003 the closed hand while the page is dragged.

#include "platform/ui/Cursor.h"

namespace filler {

inline constexpr unsigned kHandCursor = 1002;
inline constexpr unsigned kGrabCursor = 1003;

// Null for another id.
plat::HCURSOR FillerCursor(unsigned id);

} // namespace filler
