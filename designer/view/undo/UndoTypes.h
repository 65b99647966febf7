#pragma once
// The undo type codes, the depth of the two lists and the data a move record takes.

#include "designer/model/ModelMessages.h"
#include "platform/com/ComBase.h"

enum : LONG {
    kUndoNewObjects = 1,
    kUndoDuplicate = 2,
    kUndoPaste = 3,
    kUndoDelete = 4,
    kUndoCut = 5,
    // 6, 7, 8, 14, 15 and 21 are the object model's (ModelMessages.h).
    kUndoSendToBack = 10,
    kUndoBringToFront = 11,
    kUndoSetObjectOrder = 16,
    kUndoMoveUpward = 17,
    kUndoMoveDownward = 18,
    kUndoConvert = 19,
    kUndoCopyFromScrapbook = 20,
};

// Most records either list holds.
inline constexpr int kUndoDepth = 5000;
