#pragma once
// The preview's magnifier cursors: 5000 zooms in, 5001 zooms out.

#include "platform/ui/Cursor.h"

namespace pressbox {

enum : int { IDC_MAGNIFY_IN = 5000, IDC_MAGNIFY_OUT = 5001 };

// A new cursor of the caller's own (DestroyCursor it); null for another id.
plat::HCURSOR LoadMagnifierCursor(int id);

} // namespace pressbox
