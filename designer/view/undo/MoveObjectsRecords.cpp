#include "designer/view/undo/MoveObjectsRecords.h"

#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/view/RectUnion.h"
#include "designer/view/undo/PageObjects.h"
#include "designer/view/undo/UndoTarget.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/gdi/Region.h"

#include <algorithm>
#include <memory>

namespace {

// The client rectangle of doc (document units), one pixel wider for rounding.
plat::Region ClientRegionOf(IFileComponent* document, plat::Rect doc)
{
    document->DocToClient(&doc.left, &doc.top);
    document->DocToClient(&doc.right, &doc.bottom);
    doc = doc.Normalized();
    doc.Inflate(1, 1);
    plat::Region region;
    region.CreateRectRgnIndirect(doc);
    return region;
}

// The identifiers of the entries, in their order. Steps that move one selection again and
// again list the same ones: the list made last is shared while it is alive and matches,
// instead of filling new memory for every step.
std::shared_ptr<const std::vector<LONG>> IdsOf(const MoveUndoList& entries)
{
    static std::weak_ptr<const std::vector<LONG>> last;
    const auto sameId = [](LONG id, const MoveUndoRecord& entry) { return id == entry.id; };
    if (auto kept = last.lock(); kept && std::equal(kept->begin(), kept->end(), entries.begin(), entries.end(), sameId))
        return kept;
    auto ids = std::make_shared<std::vector<LONG>>();
    ids->reserve(entries.size());
    for (const MoveUndoRecord& entry : entries) ids->push_back(entry.id);
    last = ids;
    return ids;
}

} // namespace

MoveUndoList MoveEntries::Entries() const
{
    const std::vector<LONG>& ids = *m_moves->ids;
    MoveUndoList entries;
    entries.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        const plat::Point offset = m_moves->OffsetOf(i);
        entries.push_back({offset.x, offset.y, ids[i]});
    }
    return entries;
}

void MoveEntries::Assign(const MoveUndoList& entries)
{
    auto moves = std::make_shared<Moves>(Moves{IdsOf(entries), {}});
    const auto differs = [&](const MoveUndoRecord& entry) {
        return entry.dx != entries.front().dx || entry.dy != entries.front().dy;
    };
    if (!entries.empty() && std::none_of(entries.begin(), entries.end(), differs)) {
        moves->offsets.emplace_back(entries.front().dx, entries.front().dy);
    } else {
        moves->offsets.reserve(entries.size());
        for (const MoveUndoRecord& entry : entries) moves->offsets.emplace_back(entry.dx, entry.dy);
    }
    m_moves = std::move(moves);
}

void MoveEntries::Apply(UndoTarget& target, const undo::ObjectsOfIds& objects, int sign, SelectionFacts* facts) const
{
    IFileComponent* document = target.UndoDocument();
    // Where the objects were and where they are, in document units: two conversions to
    // pixels for the whole list instead of two regions an object. Table fields repeat down
    // their rows and keep their own banded region.
    plat::Rect before = kEnclosingNothing;
    plat::Rect after = kEnclosingNothing;
    bool moved = false;
    const std::vector<LONG>& ids = *m_moves->ids;
    for (size_t i = 0; i < ids.size(); ++i) {
        CVlxObjectBase* object = objects.Of(i, ids[i]);
        if (!object) continue;
        CVlxObjBaseExV* extension = object->GetExtension();
        IObjComponent* core = object->Core();
        const bool tableField = core && core->GetParentTableId() != 0;
        // A table moves its fields along: what was read of one before a later move may be
        // stale, so the put back reads it all again.
        if (facts && (tableField || !core || core->GetKind() == kKindTable)) facts = nullptr;
        const plat::Point offset = m_moves->OffsetOf(i);
        if (extension && tableField) {
            undo::Repaint(target, object);
            extension->OffsetBy(sign * offset.x, sign * offset.y);
            undo::Repaint(target, object);
        } else if (extension) {
            VlxMoveAreas move;
            extension->OffsetByWithAreas(sign * offset.x, sign * offset.y, &move);
            // Normalised: a straight line's area may run either way.
            before = Enclosing(before, move.before.Normalized());
            after = Enclosing(after, move.after.Normalized());
            moved = true;
            if (facts && facts->Add(object, move.position)) facts->AddRepaintArea(move.after);
            continue;
        }
        // Every listed object is gathered, moved or not: here with what it has now.
        if (facts && facts->Add(object)) {
            plat::Rect area;
            object->GetInvalidateRect(&area);
            facts->AddRepaintArea(area);
        }
    }
    if (!moved) return;
    for (const plat::Rect& area : {before, after}) {
        const plat::Region region = ClientRegionOf(document, area);
        target.InvalidateView(&region);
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
    ShareWith(*source);
    return TRUE;
}

BOOL CRedoObject_MoveObjects::InitFromUndo(CUndoObject& undoRecord)
{
    auto* source = dynamic_cast<CUndoObject_MoveObjects*>(&undoRecord);
    if (!source) return FALSE;
    ShareWith(*source);
    return TRUE;
}
