/*
 * Takes new objects off the page on undo and puts copies of them back on redo. The undo record
 * carries only identifiers. The redo record carries detached clones made from the live objects, so
 * InitFromUndo has to run before Undo deletes them. Redo places fresh copies and keeps its clones,
 * from which InitFromRedo can read the identifiers for the next undo.
 */
#include "designer/view/undo/NewObjectsRecords.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/view/undo/UndoTarget.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"

#include <unordered_set>

BOOL CUndoObject_NewObjects::Record(const void* data)
{
    const auto* objects = static_cast<const VlxObjectList*>(data);
    if (!objects || objects->empty()) return FALSE;
    // The objects in drawing order, in which a redo puts them on top again, whatever order
    // the caller names them in (a selection names its head first).
    const std::unordered_set<CVlxObjectBase*> named(objects->begin(), objects->end());
    // The objects met on the page so far. With 5, 7, 9 on the page and a selection naming 9 and
    // then 5, m_ids becomes 5, 9.
    std::unordered_set<CVlxObjectBase*> found;
    m_ids.clear();
    if (VlxLayerList* layers = undo::PageLayers(m_target.UndoDocument())) {
        for (CVlxLayerBase* layer : *layers)
            for (CVlxObjectBase* object : *layer->GetObjectList())
                if (named.count(object) && found.insert(object).second) m_ids.push_back(object->Core()->GetId());
    }
    // Objects that no layer holds are recorded too, after the others and in the caller's order.
    for (CVlxObjectBase* object : *objects)
        if (!found.count(object)) m_ids.push_back(object->Core()->GetId());
    return TRUE;
}

BOOL CUndoObject_NewObjects::InitFromRedo(CRedoObject& redo)
{
    auto* source = dynamic_cast<CRedoObject_NewObjects*>(&redo);
    if (!source) return FALSE;
    m_ids.clear();
    for (const undo::ObjectPtr& clone : source->Clones()) m_ids.push_back(clone->Core()->GetId());
    return TRUE;
}

void CUndoObject_NewObjects::Undo()
{
    IFileComponent* document = m_target.UndoDocument();
    undo::RemoveFromPage(m_target, m_ids);
    // A removed image may have supplied the document's palette.
    if (document) document->SelectPaletteImage();
}

BOOL CRedoObject_NewObjects::InitFromUndo(CUndoObject& undoRecord)
{
    auto* source = dynamic_cast<CUndoObject_NewObjects*>(&undoRecord);
    if (!source) return FALSE;
    m_clones.clear();
    const undo::PageIndex page(m_target.UndoDocument());
    for (LONG id : source->Ids()) {
        CVlxObjectBase* object = page.Find(id);
        if (!object) continue;
        undo::ObjectPtr clone = undo::DetachedClone(object);
        // One object that cannot be cloned fails the whole record, since a partial set would bring
        // back only some of the objects.
        if (!clone) {
            m_clones.clear();
            return FALSE;
        }
        m_clones.push_back(std::move(clone));
    }
    return TRUE;
}

void CRedoObject_NewObjects::Redo()
{
    for (const undo::ObjectPtr& clone : m_clones) {
        undo::ObjectPtr copy = undo::CopyOfClone(clone.get());
        CVlxLayerBase* layer = copy ? undo::LayerOf(copy.get()) : nullptr;
        if (!layer) continue;
        // The layer's list holds plain pointers and owns the object from here on; RemoveFromPage
        // deletes it on a later undo.
        CVlxObjectBase* placed = copy.release();
        layer->GetObjectList()->push_back(placed);
        m_target.NotifyFrame(OBM_ADDITEM, static_cast<plat::WPARAM>(placed->Core()->GetId()), 0);
        undo::Repaint(m_target, placed);
    }
}
