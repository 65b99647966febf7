#pragma once
// The window messages the designer's objects send their view, and the records they carry.
// They go in-process to IFileComponent::GetViewWindow (or its parent) and are handled
// before the call returns, so the data may live on the caller's stack.

#include "common/api/VlxLists.h"
#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

#include <vector>

// Adds an undo record: wParam's low word is the type, a high word of 1 makes the record
// the view's pending one; lParam is the type's data.
constexpr UINT FVM_ADDUNDO = 0xFD0;
// From the property sheet's apply pass: the view commits its pending undo record, and
// after the pages were written its selection recomputes its bounds from the objects.
constexpr UINT FVM_COMMITUNDO = 0xFDA;
constexpr UINT FVM_UPDATESELECTIONBOUNDS = 0xFDB;
// An OLE item was activated in place (wParam 1) or deactivated (0).
constexpr UINT FVM_OLEITEMSTATE = 0xFD5;
// Shows the extent of a tracked object on the rulers: wParam (flags << 16) + 1 with the
// extent record in lParam, or 0 and 0 to hide it.
constexpr UINT RBM_SHOWEXTENT = 0xFBF;
// To the view's parent: the object bar adds an item (wParam object id, lParam 1 for an item
// of a table's cell list) or removes one (wParam id or 0, lParam -1 the selected cell).
constexpr UINT OBM_ADDITEM = 0x80F;
constexpr UINT OBM_REMOVEITEM = 0x810;

// Undo types the objects send.
enum : LONG {
    kUndoMove = 6,
    kUndoResize = 7,
    kUndoModifyProperty = 8,
    kUndoMergeCells = 14,
    kUndoSplitCells = 15,
    kUndoRotate = 21,
};

// One moved object of a move record: the offset it moved by and its identifier.
struct MoveUndoRecord {
    LONG dx = 0;
    LONG dy = 0;
    LONG id = 0;
};
static_assert(sizeof(MoveUndoRecord) == 12);
// The data of a move record: one entry per moved object, valid only during the call.
using MoveUndoList = std::vector<MoveUndoRecord>;

// The data of the records that snapshot objects (resize, rotate, modify, merge, split): the
// objects, valid only during the call.
using UndoObjectList = VlxObjectList;

// The ruler extent: flags (1 and 4 the horizontal ruler, 2 and 8 the vertical one), the
// position and the extent from it.
struct RulerExtentRecord {
    uint16_t flags = 0;
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
};
