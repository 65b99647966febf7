#pragma once
// Cursor 701 of the server: shown over the point handles of the line kinds.

#include "platform/ui/Cursor.h"

// Made on first use and kept for the library's life.
plat::HCURSOR LineHandleCursor();
// Shows the cursor; FALSE when it could not be made.
BOOL ShowLineHandleCursor();
