#pragma once
// The cursors of the designer resources (700-707), loaded by number through a loader the
// shell sets once the resource library is open; until then the system's nearest cursor.

#include "platform/ui/Cursor.h"

#include <functional>

constexpr int kMoveCursor = 707;

plat::HCURSOR LoadDesignerCursor(int id);
void SetDesignerCursorLoader(std::function<plat::HCURSOR(int id)> loader);
