/*
 * Each record saves the page's order as it stands when filled, ignoring the record it is made
 * from, so it must be filled before that one is replayed and changes the order.
 */
#include "designer/view/undo/ObjectOrderRecords.h"

#include "designer/view/undo/UndoTarget.h"

BOOL CUndoObject_SetObjectOrder::Record(const void*)
{
    SaveObjectOrder();
    return TRUE;
}

BOOL CUndoObject_SetObjectOrder::InitFromRedo(CRedoObject&)
{
    SaveObjectOrder();
    return TRUE;
}

void CUndoObject_SetObjectOrder::Undo()
{
    RestoreObjectOrder();
    m_target.InvalidateView(nullptr);
}

BOOL CRedoObject_SetObjectOrder::InitFromUndo(CUndoObject&)
{
    SaveObjectOrder();
    return TRUE;
}

void CRedoObject_SetObjectOrder::Redo()
{
    RestoreObjectOrder();
    m_target.InvalidateView(nullptr);
}
