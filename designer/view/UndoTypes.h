#pragma once
// Undo type codes the view records beside those the objects send (designer/model, where
// the move record's entries are declared).

#include "platform/com/ComBase.h"

enum : LONG {
    kUndoNewObjects = 1,
    kUndoDuplicateObjects = 2,
    kUndoSetObjectOrder = 16,
};
