/*
 * Undoes and redoes a conversion by exchanging whole objects, matched by identifier. Before one
 * record acts, its opposite is filled from it by cloning the live objects with the same
 * identifiers; that has to come first, because Apply deletes those objects.
 */
#include "designer/view/undo/ConvertObjectsRecords.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/view/undo/UndoTarget.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "platform/gdi/Region.h"

BOOL ObjectReplacements::Capture(const VlxObjectList& objects)
{
    m_clones.clear();
    m_ids.clear();
    for (CVlxObjectBase* object : objects) {
        undo::ObjectPtr clone = undo::DetachedClone(object);
        if (!clone) {
            // One failure discards everything, so a record never replays half a conversion. The
            // two lists also stay equally long, which Apply needs to pair them by index.
            m_clones.clear();
            m_ids.clear();
            return FALSE;
        }
        m_ids.push_back(clone->Core()->GetId());
        m_clones.push_back(std::move(clone));
    }
    return TRUE;
}

BOOL ObjectReplacements::CaptureLive(UndoTarget& target, const std::vector<LONG>& ids)
{
    VlxObjectList live;
    const undo::PageIndex page(target.UndoDocument());
    for (LONG id : ids) {
        // Identifiers missing from the page are skipped. If none is found, the capture still
        // succeeds with no clones, and Apply then does nothing.
        if (CVlxObjectBase* object = page.Find(id)) live.push_back(object);
    }
    return Capture(live);
}

void ObjectReplacements::Apply(UndoTarget& target) const
{
    for (size_t i = 0; i < m_clones.size(); ++i) {
        // Looked up afresh for each clone, since the pass before may have deleted an object and
        // put another in its slot.
        CVlxObjectBase* live = undo::FindOnPage(target.UndoDocument(), m_ids[i]);
        CVlxLayerBase* layer = undo::LayerOf(live);
        const int index = undo::IndexInLayer(live);
        if (!layer || index < 0) continue;
        // A copy is placed and the clone stays with the record. If copying fails, the live object
        // has not been touched yet and remains in its layer.
        undo::ObjectPtr copy = undo::CopyOfClone(m_clones[i].get());
        if (!copy) continue;
        plat::Region old;
        // Read while the old object still exists; its area is needed after the deletion, as the
        // copy may cover a different one.
        live->GetRegion(&old);
        copy->Core()->SetLayer(layer);
        (*layer->GetObjectList())[static_cast<size_t>(index)] = copy.get();
        // The copy now uses the field's database column, which deleting the live object
        // must not remove.
        const bool bothFields = live->DrawObject() && live->DrawObject()->IsDataField() && copy->DrawObject() &&
                                copy->DrawObject()->IsDataField();
        if (bothFields) live->Core()->SetDetached(TRUE);
        // The layer's slot already points to the copy, so the list does not hold a deleted object.
        delete live;
        // From here the layer's list owns the copy.
        CVlxObjectBase* placed = copy.release();
        target.NotifyFrame(OBM_UPDATEITEM, static_cast<plat::WPARAM>(m_ids[i]), 0);
        if (!old.IsEmpty()) target.InvalidateView(&old);
        undo::Repaint(target, placed);
    }
}

BOOL CUndoObject_ConvertObjects::Record(const void* data)
{
    const auto* objects = static_cast<const VlxObjectList*>(data);
    if (!objects || objects->empty()) return FALSE;
    return Capture(*objects);
}

BOOL CUndoObject_ConvertObjects::InitFromRedo(CRedoObject& redo)
{
    auto* source = dynamic_cast<CRedoObject_ConvertObjects*>(&redo);
    // A record of another class is refused before anything is captured.
    return source ? CaptureLive(m_target, source->Ids()) : FALSE;
}

BOOL CRedoObject_ConvertObjects::InitFromUndo(CUndoObject& undoRecord)
{
    auto* source = dynamic_cast<CUndoObject_ConvertObjects*>(&undoRecord);
    return source ? CaptureLive(m_target, source->Ids()) : FALSE;
}
