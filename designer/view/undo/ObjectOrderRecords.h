#pragma once
// Drawing-order changes (send to back, bring to front, set order, move up or down): the
// order of the current page before the change; undo and redo restore their saved order.

#include "designer/view/undo/CUndoRedoObject.h"

class CUndoObject_SetObjectOrder : public CUndoObject {
public:
    using CUndoObject::CUndoObject;
    BOOL Record(const void*) override;
    BOOL InitFromRedo(CRedoObject&) override;
    void Undo() override;
};

class CRedoObject_SetObjectOrder : public CRedoObject {
public:
    using CRedoObject::CRedoObject;
    BOOL InitFromUndo(CUndoObject&) override;
    void Redo() override;
};
