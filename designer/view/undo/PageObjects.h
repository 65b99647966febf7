#pragma once
// The few operations on the current page's objects that the undo records share: lookup by
// identifier, detached clones, removal and repainting.

#include "common/api/VlxLists.h"
#include "common/VlxObjectBase.h"
#include "platform/com/ComBase.h"

#include <memory>
#include <utility>
#include <vector>

struct IFileComponent;
class CVlxLayerBase;
class UndoTarget;

namespace undo {

using ObjectPtr = std::unique_ptr<CVlxObjectBase>;

// The layers of the current page; null without a document.
VlxLayerList* PageLayers(IFileComponent* document);
// The first object with the identifier on the current page's layers, earlier layers first.
CVlxObjectBase* FindOnPage(IFileComponent* document, LONG id);
// The objects of the current page's layers by identifier (the first of each identifier, as
// FindOnPage finds it), for records that look up many objects at once.
class PageIndex {
public:
    explicit PageIndex(IFileComponent* document);
    CVlxObjectBase* Find(LONG id) const;

private:
    // Sorted by identifier: one block for the whole page.
    using Entry = std::pair<LONG, CVlxObjectBase*>;
    std::vector<Entry> m_objects;
};
// The objects a record's identifiers name: the ones a list holds at the same places, or
// else the page's, by identifier.
class ObjectsOfIds {
public:
    explicit ObjectsOfIds(const PageIndex& page) : m_page(&page) {}
    // listed[i] is the object of the record's i-th identifier.
    explicit ObjectsOfIds(const VlxObjectList& listed) : m_listed(&listed) {}
    CVlxObjectBase* Of(size_t i, LONG id) const { return m_listed ? (*m_listed)[i] : m_page->Find(id); }

private:
    const PageIndex* m_page = nullptr;
    const VlxObjectList* m_listed = nullptr;
};
// The object's index in its own layer's list, matched by identifier; -1 when absent.
int IndexInLayer(CVlxObjectBase* object);
CVlxLayerBase* LayerOf(CVlxObjectBase* object);
// A copy with the same identifier and state, marked detached so that deleting it keeps the
// database column of the field it copies; null when it cannot be made.
ObjectPtr DetachedClone(CVlxObjectBase* object);
// A live copy of a detached clone: same identifier and layer, not detached.
ObjectPtr CopyOfClone(CVlxObjectBase* clone);
// Invalidates the object's device region with erasing when it is not empty.
void Repaint(UndoTarget& target, CVlxObjectBase* object);
// Takes the objects with the identifiers out of their layers, tells the object bar, repaints
// and deletes them; identifiers not on the page are skipped. One pass over each layer.
void RemoveFromPage(UndoTarget& target, const std::vector<LONG>& ids);

} // namespace undo
