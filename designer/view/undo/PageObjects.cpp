/*
 * Finds, copies, repaints and deletes objects of the document's current page for the undo records.
 * Lookups go by identifier, not by address, because an object put back by a redo is a new one
 * under its old identifier. The layers' lists hold plain pointers to the objects, while clones and
 * copies stay in an ObjectPtr until a record releases them into a list.
 */
#include "designer/view/undo/PageObjects.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/view/undo/UndoTarget.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/gdi/Region.h"

#include <algorithm>
#include <cstdint>

namespace undo {

VlxLayerList* PageLayers(IFileComponent* document)
{
    VlxLayerList* layers = nullptr;
    if (!document || FAILED(document->GetLayerList(&layers, -1))) return nullptr;
    return layers;
}

CVlxObjectBase* FindOnPage(IFileComponent* document, LONG id)
{
    VlxLayerList* layers = PageLayers(document);
    if (!layers) return nullptr;
    for (CVlxLayerBase* layer : *layers) {
        for (CVlxObjectBase* object : *layer->GetObjectList())
            if (object->Core() && object->Core()->GetId() == id) return object;
    }
    return nullptr;
}

// Takes a snapshot: objects added to the page later are not found, and the pointers are good only
// while their objects live. Objects without a core have no identifier and are left out.
PageIndex::PageIndex(IFileComponent* document)
{
    VlxLayerList* layers = PageLayers(document);
    if (!layers) return;
    size_t count = 0;
    for (CVlxLayerBase* layer : *layers) count += layer->GetObjectList()->size();
    m_objects.reserve(count);
    for (CVlxLayerBase* layer : *layers) {
        for (CVlxObjectBase* object : *layer->GetObjectList())
            if (object->Core()) m_objects.emplace_back(object->Core()->GetId(), object);
    }
    // Stable, so that the first of equal identifiers stays the one met first on the page.
    // Pages mostly hold their objects in the order they were made, which is already sorted.
    const auto byId = [](const Entry& a, const Entry& b) { return a.first < b.first; };
    if (!std::is_sorted(m_objects.begin(), m_objects.end(), byId))
        std::stable_sort(m_objects.begin(), m_objects.end(), byId);
}

CVlxObjectBase* PageIndex::Find(LONG id) const
{
    // Identifiers are mostly handed out one after another: the entry at the identifier's
    // distance from the first one is then the one sought, when no equal one precedes it.
    if (!m_objects.empty() && id >= m_objects.front().first) {
        // With identifiers 10, 12, 12 a search for 12 guesses index 2, but the entry before it is
        // equal, so the binary search below returns index 1, the first. Subtracting in 64 bits
        // keeps identifiers of opposite sign from overflowing.
        const auto guess = static_cast<size_t>(static_cast<int64_t>(id) - m_objects.front().first);
        if (guess < m_objects.size() && m_objects[guess].first == id &&
            (guess == 0 || m_objects[guess - 1].first != id))
            return m_objects[guess].second;
    }
    const auto found = std::lower_bound(m_objects.begin(), m_objects.end(), id,
                                        [](const Entry& entry, LONG key) { return entry.first < key; });
    return found == m_objects.end() || found->first != id ? nullptr : found->second;
}

CVlxLayerBase* LayerOf(CVlxObjectBase* object)
{
    return object && object->Core() ? static_cast<CVlxLayerBase*>(object->Core()->GetLayer()) : nullptr;
}

// Matching by identifier lets a detached clone, which carries its original's layer, yield the
// original's place.
int IndexInLayer(CVlxObjectBase* object)
{
    CVlxLayerBase* layer = LayerOf(object);
    if (!layer) return -1;
    const LONG id = object->Core()->GetId();
    const VlxObjectList& list = *layer->GetObjectList();
    const auto found = std::find_if(list.begin(), list.end(),
                                    [id](CVlxObjectBase* o) { return o->Core() && o->Core()->GetId() == id; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

ObjectPtr DetachedClone(CVlxObjectBase* object)
{
    if (!object || !object->GetExtension()) return nullptr;
    ObjectPtr clone(object->GetExtension()->Clone(0));
    if (!clone || !clone->Core()) return nullptr;
    // The layer is carried over so that a redo can ask LayerOf where the copy belongs.
    clone->Core()->SetLayer(object->Core()->GetLayer());
    clone->Core()->SetDetached(TRUE);
    return clone;
}

ObjectPtr CopyOfClone(CVlxObjectBase* clone)
{
    if (!clone || !clone->GetExtension()) return nullptr;
    ObjectPtr copy(clone->GetExtension()->Clone(0));
    if (!copy || !copy->Core()) return nullptr;
    copy->Core()->SetLayer(clone->Core()->GetLayer());
    copy->Core()->SetDetached(FALSE);
    return copy;
}

void Repaint(UndoTarget& target, CVlxObjectBase* object)
{
    plat::Region region;
    object->GetRegion(&region);
    if (!region.IsEmpty()) target.InvalidateView(&region);
}

void RemoveFromPage(UndoTarget& target, const std::vector<LONG>& ids)
{
    // Find compares the identifiers stored in the index and touches no object, so it can still be
    // asked below after some of them are deleted.
    const PageIndex page(target.UndoDocument());
    std::unordered_map<CVlxObjectBase*, LONG> leaving;
    for (LONG id : ids) {
        if (CVlxObjectBase* object = page.Find(id)) leaving.emplace(object, id);
    }
    if (leaving.empty()) return;
    // An object was found, so the page has layers and the pointer is not null here.
    for (CVlxLayerBase* layer : *PageLayers(target.UndoDocument()))
        std::erase_if(*layer->GetObjectList(), [&](CVlxObjectBase* o) { return leaving.count(o) != 0; });
    // The lists have let go of the objects before the frame is told, yet each object lives until
    // its region is repainted. The erase lets an object through once: identifiers 5, 5 would
    // otherwise delete it twice.
    for (LONG id : ids) {
        CVlxObjectBase* object = page.Find(id);
        if (!object || !leaving.erase(object)) continue;
        target.NotifyFrame(OBM_REMOVEITEM, static_cast<plat::WPARAM>(id), 0);
        Repaint(target, object);
        delete object;
    }
}

} // namespace undo
