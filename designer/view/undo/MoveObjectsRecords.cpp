#include "designer/view/undo/MoveObjectsRecords.h"

#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/view/undo/PageObjects.h"
#include "designer/view/undo/UndoTarget.h"
#include "platform/gdi/Region.h"

void MoveEntries::Apply(UndoTarget& target, int sign) const
{
    const undo::PageIndex page(target.UndoDocument());
    for (const MoveUndoRecord& entry : m_entries) {
        CVlxObjectBase* object = page.Find(entry.id);
        if (!object || !object->GetExtension()) continue;
        undo::Repaint(target, object);
        object->GetExtension()->OffsetBy(sign * entry.dx, sign * entry.dy);
        undo::Repaint(target, object);
    }
}

BOOL CUndoObject_MoveObjects::Record(const void* data)
{
    if (data) Assign(*static_cast<const MoveUndoList*>(data));
    return TRUE;
}

BOOL CUndoObject_MoveObjects::InitFromRedo(CRedoObject& redo)
{
    auto* source = dynamic_cast<CRedoObject_MoveObjects*>(&redo);
    if (!source) return FALSE;
    Assign(source->Entries());
    return TRUE;
}

BOOL CRedoObject_MoveObjects::InitFromUndo(CUndoObject& undoRecord)
{
    auto* source = dynamic_cast<CUndoObject_MoveObjects*>(&undoRecord);
    if (!source) return FALSE;
    Assign(source->Entries());
    return TRUE;
}
