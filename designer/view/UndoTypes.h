#pragma once
// Undo type codes the view records beside those the objects send (designer/model), and
// the layout of a move record: the moved objects' entries, ended by an entry with
// identifier 0.

#include "platform/com/ComBase.h"

enum : LONG {
    kUndoNewObjects = 1,
    kUndoDuplicateObjects = 2,
    kUndoSetObjectOrder = 16,
};
