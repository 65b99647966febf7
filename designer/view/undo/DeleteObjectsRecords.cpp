#include "designer/view/undo/DeleteObjectsRecords.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/view/undo/UndoTarget.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace {

// Positions of objects in their own layers' lists by identifier (the first of each, as
// undo::IndexInLayer finds them), each list indexed once however many objects it holds.
class LayerPositions {
public:
    int IndexOf(CVlxObjectBase* object)
    {
        CVlxLayerBase* layer = undo::LayerOf(object);
        if (!layer) return -1;
        const VlxObjectList& list = *layer->GetObjectList();
        auto [positions, fresh] = m_lists.try_emplace(&list);
        if (fresh) {
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i]->Core()) positions->second.try_emplace(list[i]->Core()->GetId(), static_cast<int>(i));
        }
        const auto found = positions->second.find(object->Core()->GetId());
        return found == positions->second.end() ? -1 : found->second;
    }

private:
    std::unordered_map<const VlxObjectList*, std::unordered_map<LONG, int>> m_lists;
};

} // namespace

BOOL CUndoObject_DeleteObjects::Capture(CVlxObjectBase* object, int index)
{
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
    LayerPositions positions;
    for (CVlxObjectBase* object : *objects) {
        if (!Capture(object, positions.IndexOf(object))) {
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
    LayerPositions positions;
    for (LONG id : source->Ids()) {
        CVlxObjectBase* object = page.Find(id);
        if (object && !Capture(object, positions.IndexOf(object))) {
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
        LONG previousId;
        VlxObjectList* list;
    };
    std::vector<Waiting> waiting;
    for (const Entry& entry : m_entries) {
        undo::ObjectPtr copy = undo::CopyOfClone(entry.clone.get());
        CVlxLayerBase* layer = copy ? undo::LayerOf(copy.get()) : nullptr;
        if (!layer) continue;
        undo::Repaint(m_target, copy.get());
        waiting.push_back({std::move(copy), entry.previousId, layer->GetObjectList()});
    }
    if (waiting.empty()) return;

    // The objects on the page by identifier (the first of each) with their lists; placed
    // copies join them, so that a copy can follow another.
    std::unordered_map<LONG, std::pair<CVlxObjectBase*, VlxObjectList*>> present;
    if (VlxLayerList* layers = undo::PageLayers(m_target.UndoDocument())) {
        for (CVlxLayerBase* layer : *layers)
            for (CVlxObjectBase* object : *layer->GetObjectList())
                if (object->Core()) present.try_emplace(object->Core()->GetId(), object, layer->GetObjectList());
    }
    // Each copy goes in just after its predecessor: a later copy after the same one comes
    // before the earlier, as inserting one by one gives. Copies without a predecessor head
    // their layers.
    std::unordered_map<CVlxObjectBase*, std::vector<CVlxObjectBase*>> followers;
    std::unordered_map<VlxObjectList*, std::vector<CVlxObjectBase*>> firsts;
    std::unordered_map<LONG, std::vector<size_t>> waitingFor;
    std::vector<bool> placed(waiting.size(), false);
    std::vector<size_t> ready;
    // The frame hears of the objects once they stand in their lists, so that its object list
    // finds them there.
    std::vector<LONG> added;
    auto place = [&](size_t i, CVlxObjectBase* after) {
        CVlxObjectBase* object = waiting[i].copy.get();
        (after ? followers[after] : firsts[waiting[i].list]).push_back(object);
        placed[i] = true;
        const LONG id = object->Core()->GetId();
        present.try_emplace(id, object, waiting[i].list);
        added.push_back(id);
        if (const auto next = waitingFor.find(id); next != waitingFor.end()) {
            ready.insert(ready.end(), next->second.rbegin(), next->second.rend());
            waitingFor.erase(next);
        }
    };
    // Places copy i when its predecessor stands in the copy's own list, else lets it wait.
    auto tryPlace = [&](size_t i) {
        if (waiting[i].previousId == -1) return place(i, nullptr);
        const auto found = present.find(waiting[i].previousId);
        if (found != present.end() && found->second.second == waiting[i].list) return place(i, found->second.first);
        waitingFor[waiting[i].previousId].push_back(i);
    };
    for (size_t i = 0; i < waiting.size(); ++i) {
        if (placed[i]) continue;
        tryPlace(i);
        while (!ready.empty()) {
            const size_t next = ready.back();
            ready.pop_back();
            if (!placed[next]) tryPlace(next);
        }
    }

    // Each list once: copies whose predecessor never came at the head in record order, then
    // the first copies, then every object followed by the copies that go after it.
    std::unordered_map<VlxObjectList*, std::vector<CVlxObjectBase*>> leftovers;
    std::vector<VlxObjectList*> lists;
    for (size_t i = 0; i < waiting.size(); ++i) {
        if (std::find(lists.begin(), lists.end(), waiting[i].list) == lists.end()) lists.push_back(waiting[i].list);
        if (!placed[i]) leftovers[waiting[i].list].push_back(waiting[i].copy.get());
    }
    for (VlxObjectList* list : lists) {
        VlxObjectList rebuilt = leftovers[list];
        std::vector<CVlxObjectBase*> pending;
        auto emit = [&](CVlxObjectBase* object) {
            pending.assign(1, object);
            while (!pending.empty()) {
                CVlxObjectBase* current = pending.back();
                pending.pop_back();
                rebuilt.push_back(current);
                if (const auto after = followers.find(current); after != followers.end())
                    pending.insert(pending.end(), after->second.begin(), after->second.end());
            }
        };
        const std::vector<CVlxObjectBase*>& heads = firsts[list];
        for (auto head = heads.rbegin(); head != heads.rend(); ++head) emit(*head);
        for (CVlxObjectBase* object : *list) emit(object);
        *list = std::move(rebuilt);
    }
    // The lists own the copies now.
    for (size_t i = 0; i < waiting.size(); ++i) {
        CVlxObjectBase* object = waiting[i].copy.release();
        if (!placed[i]) added.push_back(object->Core()->GetId());
    }
    m_target.NotifyFrameEach(OBM_ADDITEM, added, 0);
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
