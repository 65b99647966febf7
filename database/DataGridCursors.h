#pragma once
// The Show data grid's cursors, our own 32 by 32 pictures: 1000 row border (vertical double
// arrow with a bar), 1001 column border (horizontal double arrow with a bar), 1002 row
// header (thick right arrow), 1003 column header (thick down arrow).

#include "platform/ui/Cursor.h"

namespace ledgerly {

enum : int { kCursorRowBorder = 1000, kCursorColumnBorder = 1001, kCursorRowHeader = 1002, kCursorColumnHeader = 1003 };

// Shared and made on first use; null for another id.
plat::HCURSOR DataGridCursor(int id);

} // namespace ledgerly
