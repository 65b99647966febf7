#pragma once
// Cursors of the resource library Vlx, copied into cursors of the caller's own.

#include "platform/com/ComBase.h"
#include "platform/ui/Cursor.h"

// A copy of cursor id of Vlx, to be destroyed with plat::DestroyCursor; null when the
// library or the cursor is missing.
plat::HCURSOR LoadVlxCursor(UINT id);
