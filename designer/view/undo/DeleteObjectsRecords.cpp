#include "designer/view/undo/DeleteObjectsRecords.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/shell/ShellCommands.h"
#include "designer/view/undo/UndoTarget.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"

#include <algorithm>
#include <deque>
#include <map>

BOOL CUndoObject_DeleteObjects::Capture(CVlxObjectBase* object)
{
    const int index = undo::IndexInLayer(object);
    undo::ObjectPtr clone = undo::DetachedClone(object);
    if (!clone || index < 0) return FALSE;
    Entry entry;
    entry.index = index;
    entry.clone = std::move(clone);
    if (index > 0) entry.previousId = (*undo::LayerOf(object)->GetObjectList())[index - 1]->Core()->GetId();
    m_entries.push_back(std::move(entry));
    return TRUE;
}

BOOL CUndoObject_DeleteObjects::Record(const void* data)
{
    const auto* objects = static_cast<const VlxObjectList*>(data);
    if (!objects || objects->empty()) return FALSE;
    m_entries.clear();
    for (CVlxObjectBase* object : *objects) {
        if (!Capture(object)) {
            m_entries.clear();
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CUndoObject_DeleteObjects::InitFromRedo(CRedoObject& redo)
{
    auto* source = dynamic_cast<CRedoObject_DeleteObjects*>(&redo);
    if (!source) return FALSE;
    m_entries.clear();
    const undo::PageIndex page(m_target.UndoDocument());
    for (LONG id : source->Ids()) {
        CVlxObjectBase* object = page.Find(id);
        if (object && !Capture(object)) {
            m_entries.clear();
            return FALSE;
        }
    }
    return TRUE;
}

void CUndoObject_DeleteObjects::Undo()
{
    struct Waiting {
        undo::ObjectPtr copy;
        const Entry* entry;
    };
    std::deque<Waiting> queue;
    for (const Entry& entry : m_entries) {
        undo::ObjectPtr copy = undo::CopyOfClone(entry.clone.get());
        if (!copy || !undo::LayerOf(copy.get())) continue;
        undo::Repaint(m_target, copy.get());
        queue.push_back({std::move(copy), &entry});
    }
    IFileComponent* document = m_target.UndoDocument();
    auto place = [this](Waiting& waiting, VlxObjectList& list, size_t at) {
        CVlxObjectBase* object = waiting.copy.release();
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(at, list.size())), object);
        m_target.NotifyFrame(OBM_ADDITEM, static_cast<plat::WPARAM>(object->Core()->GetId()), 0);
    };
    size_t deferred = 0;
    while (!queue.empty() && deferred < queue.size()) {
        Waiting waiting = std::move(queue.front());
        queue.pop_front();
        VlxObjectList& list = *undo::LayerOf(waiting.copy.get())->GetObjectList();
        if (waiting.entry->previousId == -1) {
            place(waiting, list, 0);
            deferred = 0;
            continue;
        }
        const size_t at = static_cast<size_t>(waiting.entry->index);
        CVlxObjectBase* previous = at >= 1 && at - 1 < list.size() ? list[at - 1] : nullptr;
        auto position = list.end();
        if (previous && previous->Core()->GetId() == waiting.entry->previousId) {
            position = list.begin() + static_cast<std::ptrdiff_t>(at - 1);
        } else if ((previous = undo::FindOnPage(document, waiting.entry->previousId))) {
            position = std::find(list.begin(), list.end(), previous);
        }
        if (position == list.end()) {
            queue.push_back(std::move(waiting));
            ++deferred;
            continue;
        }
        place(waiting, list, static_cast<size_t>(position - list.begin()) + 1);
        deferred = 0;
    }
    // Predecessors that never came: the rest go to the head of their layers, in order.
    std::map<VlxObjectList*, size_t> placedAtHead;
    for (Waiting& waiting : queue) {
        VlxObjectList& list = *undo::LayerOf(waiting.copy.get())->GetObjectList();
        place(waiting, list, placedAtHead[&list]++);
    }
}

BOOL CRedoObject_DeleteObjects::InitFromUndo(CUndoObject& undoRecord)
{
    auto* source = dynamic_cast<CUndoObject_DeleteObjects*>(&undoRecord);
    if (!source) return FALSE;
    m_ids.clear();
    for (const auto& entry : source->Entries()) m_ids.push_back(entry.clone->Core()->GetId());
    return TRUE;
}

void CRedoObject_DeleteObjects::Redo()
{
    IFileComponent* document = m_target.UndoDocument();
    undo::RemoveFromPage(m_target, m_ids);
    if (document) document->SelectPaletteImage();
}
