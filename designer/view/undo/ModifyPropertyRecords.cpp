/*
 * Undoes and redoes changes by copying saved state into the live objects, which keep their place
 * and address. The opposite record must clone the present state before Apply overwrites it, since
 * that state is held nowhere else.
 */
#include "designer/view/undo/ModifyPropertyRecords.h"

#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/view/undo/UndoTarget.h"
#include "objects/api/IObjComponent.h"

BOOL ObjectSnapshots::Capture(const VlxObjectList& objects)
{
    m_clones.clear();
    for (CVlxObjectBase* object : objects) {
        undo::ObjectPtr clone = undo::DetachedClone(object);
        if (!clone) {
            // Clones made so far are dropped too, so a failed capture cannot restore only some of
            // the objects.
            m_clones.clear();
            return FALSE;
        }
        m_clones.push_back(std::move(clone));
    }
    return TRUE;
}

BOOL ObjectSnapshots::CaptureLive(UndoTarget& target, const ObjectSnapshots& other)
{
    VlxObjectList live;
    const undo::PageIndex page(target.UndoDocument());
    for (const undo::ObjectPtr& clone : other.Clones()) {
        // Objects no longer on the page are skipped, so this record may hold fewer clones than the
        // other.
        if (CVlxObjectBase* object = page.Find(clone->Core()->GetId())) live.push_back(object);
    }
    return Capture(live);
}

void ObjectSnapshots::Apply(UndoTarget& target) const
{
    // One index serves the whole loop: objects are changed in place, and each takes the identifier
    // it was found by.
    const undo::PageIndex page(target.UndoDocument());
    for (const undo::ObjectPtr& clone : m_clones) {
        const LONG id = clone->Core()->GetId();
        CVlxObjectBase* object = page.Find(id);
        if (!object) continue;
        // Repainted before and after the copy, because a move or resize leaves both the old and
        // the new area to redraw.
        undo::Repaint(target, object);
        // The live object keeps its own detached flag: the clone's is set only to spare the
        // database column when the clone goes.
        const BOOL detached = object->Core()->GetDetached();
        object->CopyFrom(clone.get(), TRUE);
        object->Core()->SetDetached(detached);
        target.NotifyFrame(OBM_UPDATEITEM, static_cast<plat::WPARAM>(id), 0);
        undo::Repaint(target, object);
    }
}

BOOL CUndoObject_ModifyProperty::Record(const void* data)
{
    const auto* objects = static_cast<const VlxObjectList*>(data);
    // Nothing to change means no record; clones from an earlier capture are left as they were.
    if (!objects || objects->empty()) return FALSE;
    return Capture(*objects);
}

BOOL CUndoObject_ModifyProperty::InitFromRedo(CRedoObject& redo)
{
    auto* source = dynamic_cast<CRedoObject_ModifyProperty*>(&redo);
    return source ? CaptureLive(m_target, *source) : FALSE;
}

BOOL CRedoObject_ModifyProperty::InitFromUndo(CUndoObject& undoRecord)
{
    auto* source = dynamic_cast<CUndoObject_ModifyProperty*>(&undoRecord);
    // Only the other record's identifiers are used; the state cloned is that of the live objects.
    return source ? CaptureLive(m_target, *source) : FALSE;
}
