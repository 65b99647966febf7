// The selected set: adding and removing objects and table cells, the bounds, and the
// window drawing that toggles their marks.
#include "designer/view/CSelection.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectCallbacks.h"
#include "designer/model/VlxTableObject.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/RectUnion.h"
#include "designer/view/SelectionFacts.h"
#include "designer/view/ViewFeedbackDC.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cmath>

namespace {

// Marks of more objects than this that change at once are left to one render of their area
// instead of being toggled object by object. Toggling costs every handle square of every
// object, and a selection taken away and put back (an undo) toggles each of them twice; one
// render of the area costs the same however many marks lie in it, and a second change over
// the same area waits for it at no cost.
constexpr size_t kMarksToggledOneByOne = 8;
// Selections of at most this many objects are repainted object by object (each by its
// region); more by the union of their repaint areas.
constexpr size_t kObjectsRepaintedOneByOne = 100;
// How far marks reach beyond an object's position: half a handle square (document units),
// then pixels for rounding and the rotation markers.
constexpr double kHandleHalf = 40;
constexpr LONG kMarkPixels = 4;

plat::Rect PositionOf(CVlxObjectBase* object)
{
    plat::Rect r;
    object->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    return r.Normalized();
}

// The union of the objects' positions; a line's position may have no height.
template <typename Range>
plat::Rect PositionUnion(const Range& objects)
{
    plat::Rect all = kEnclosingNothing;
    for (CVlxObjectBase* object : objects) all = Enclosing(all, PositionOf(object));
    return all;
}

} // namespace

CSelection::CSelection(CVellumixView* view) : m_pView(view) {}

CSelection::~CSelection()
{
    RemoveAll(FALSE);
    if (m_document) m_document->Release();
}

void CSelection::SetDocument(IFileComponent* document)
{
    if (document) document->AddRef();
    if (m_document) m_document->Release();
    m_document = document;
}

void CSelection::OnViewWindow(const std::function<void(plat::DeviceContext*, const plat::Rect&)>& draw)
{
    if (!m_document) return;
    ViewFeedbackDC dc(m_pView, m_document);
    if (!dc) return;
    // Marks beyond the client show nowhere: cut there, they cost no drawing. Not at the page:
    // marks reach into the margin around it, where a paint draws them too, and a toggle that
    // skipped them there would leave them behind.
    draw(dc.get(), dc.ClientLogical());
}

bool CSelection::MarksByRender(size_t count) const
{
    return m_pView && (count > kMarksToggledOneByOne || m_pView->MarksPending());
}

void CSelection::InvalidateMarks(const plat::Rect& bounds)
{
    if (!m_document || !m_pView) return;
    plat::Rect r = bounds.Normalized();
    m_document->DocToClient(&r.left, &r.top);
    m_document->DocToClient(&r.right, &r.bottom);
    r = r.Normalized();
    const LONG reach =
        static_cast<LONG>(std::ceil(kHandleHalf / std::max(m_pView->UnitsPerPixel(), 1e-3))) + kMarkPixels;
    r.Inflate(reach, reach);
    m_pView->InvalidateMarks(r);
}

void CSelection::InvalidateObjects()
{
    if (m_objects.size() <= kObjectsRepaintedOneByOne || !m_pView || !m_document) {
        for (CVlxObjectBase* object : m_objects) object->InvalidateOnPage(-1);
        return;
    }
    plat::Rect r = InvalidBounds();
    m_document->DocToClient(&r.left, &r.top);
    m_document->DocToClient(&r.right, &r.bottom);
    r = r.Normalized();
    r.Inflate(1, 1);
    m_pView->InvalidateArea(r);
}

void CSelection::ShowMarks()
{
    if (m_objects.empty()) return;
    if (MarksByRender(m_objects.size())) {
        ShowMarksByRender();
        return;
    }
    if (ViewFeedbackDC dc(m_pView, m_document); dc) {
        const plat::Rect clip = dc.ClientLogical();
        DrawHandles(dc.get(), clip);
        if (m_objects.size() > 1) PaintMultiFrame(dc.get(), clip);
    }
}

void CSelection::ShowMarksByRender()
{
    if (m_objects.empty()) return;
    InvalidateMarks(m_objects.size() > 1 ? Enclosing(m_bounds, PositionUnion(m_objects)) : PositionUnion(m_objects));
}

bool CSelection::LayerVisible(CVlxObjectBase* object) const
{
    auto* layer = object->Core() ? static_cast<CVlxLayerBase*>(object->Core()->GetLayer()) : nullptr;
    return !layer || layer->GetRecord()->visible != 0;
}

void CSelection::DrawObjectMarks(plat::DeviceContext* dc, CVlxObjectBase* object, const plat::Rect& clip)
{
    CVlxObjBaseExV* extension = object->GetExtension();
    if (!extension) return;
    if (m_rotateMode && object->IsPointShape()) extension->DrawRotateHandle(dc, clip);
    else extension->DrawHandles(dc, clip);
}

void CSelection::Add(CVlxObjectBase* object, BOOL redraw)
{
    if (!object || Contains(object) || !LayerVisible(object)) return;
    if (redraw && MarksByRender(1)) InvalidateMarks(PositionOf(object));
    else if (redraw)
        OnViewWindow([&](plat::DeviceContext* dc, const plat::Rect& clip) { DrawObjectMarks(dc, object, clip); });
    InsertIfNew(object);
}

void CSelection::AddAll(const std::vector<CVlxObjectBase*>& objects, bool withRepaintArea, const SelectionFacts* known)
{
    if (m_objects.empty() && PutBackRemoved(objects, withRepaintArea, known)) return;
    // The union of the added objects' areas is the whole selection's only when it starts
    // empty.
    const bool gatherArea = withRepaintArea && m_objects.empty();
    // The objects added are listed only while they are few enough to draw their marks one by
    // one; more are left to a render of their area.
    std::vector<CVlxObjectBase*> added;
    size_t addedCount = 0;
    m_members.reserve(static_cast<qsizetype>(m_objects.size() + objects.size()));
    // Neighbours mostly share a layer: its visibility is read once for a run of them.
    void* lastLayer = nullptr;
    bool lastVisible = true;
    plat::Rect addedArea;
    for (CVlxObjectBase* object : objects) {
        if (!object) continue;
        void* layer = object->Core() ? object->Core()->GetLayer() : nullptr;
        if (layer != lastLayer) {
            lastLayer = layer;
            lastVisible = !layer || static_cast<CVlxLayerBase*>(layer)->GetRecord()->visible != 0;
        }
        if (!lastVisible) continue;
        // One look into the set both finds an object already selected and takes a new one.
        const std::optional<plat::Rect> inserted = InsertIfNew(object);
        if (!inserted) continue;
        // The marks' area grows while each object is at hand, not in a second pass.
        const plat::Rect position = inserted->Normalized();
        addedArea = addedCount == 0 ? position : Enclosing(addedArea, position);
        if (gatherArea) {
            plat::Rect area;
            object->GetInvalidateRect(&area);
            m_invalidBounds = addedCount == 0 ? area : Enclosing(m_invalidBounds, area);
        }
        if (++addedCount <= kMarksToggledOneByOne) added.push_back(object);
    }
    if (addedCount == 0) return;
    m_invalidBoundsKnown = gatherArea;
    ShowAddedMarks(added, addedCount, addedArea);
}

bool CSelection::PutBackRemoved(const std::vector<CVlxObjectBase*>& objects, bool withRepaintArea,
                                const SelectionFacts* known)
{
    // Added in turn, each to the front, the objects would list in reverse: the emptied list
    // is taken back when it is that one. It holds each object once and no null.
    if (objects.empty() || objects.size() != m_removed.size() ||
        !std::equal(objects.rbegin(), objects.rend(), m_removed.begin()))
        return false;
    // The visit AddAll makes, but without a look into the set; the bounds widen as Insert
    // widens them. An object on a layer hidden since leaves the work to AddAll. Facts a step
    // gathered of these objects a moment ago spare the visit.
    SelectionFacts gathered;
    const SelectionFacts* facts = known;
    if (!facts || facts->Count() != objects.size() || (withRepaintArea && !facts->HasRepaintArea())) {
        for (CVlxObjectBase* object : objects) {
            if (!gathered.Add(object)) return false;
            if (!withRepaintArea) continue;
            plat::Rect area;
            object->GetInvalidateRect(&area);
            gathered.AddRepaintArea(area);
        }
        facts = &gathered;
    }
    m_objects.swap(m_removed);
    m_members.swap(m_removedMembers);
    m_bounds = facts->Bounds();
    if (withRepaintArea) m_invalidBounds = facts->RepaintArea();
    m_invalidBoundsKnown = withRepaintArea;
    const size_t listed = std::min(objects.size(), kMarksToggledOneByOne);
    ShowAddedMarks(std::vector<CVlxObjectBase*>(objects.begin(), objects.begin() + static_cast<std::ptrdiff_t>(listed)),
                   objects.size(), facts->MarksArea());
    return true;
}

void CSelection::ShowAddedMarks(const std::vector<CVlxObjectBase*>& listed, size_t count, const plat::Rect& area)
{
    if (MarksByRender(count)) {
        InvalidateMarks(area);
        return;
    }
    OnViewWindow([&](plat::DeviceContext* dc, const plat::Rect& clip) {
        for (CVlxObjectBase* object : listed) DrawObjectMarks(dc, object, clip);
    });
}

std::optional<plat::Rect> CSelection::InsertIfNew(CVlxObjectBase* object)
{
    const qsizetype before = m_members.size();
    m_members.insert(object);
    if (m_members.size() == before) return std::nullopt;
    m_objects.push_front(object);
    // Widening by the new object gives the same bounds as recomputing them. The repaint
    // area, costly for text, is worked out when a track needs it.
    plat::Rect position;
    object->Core()->GetPosition(&position.left, &position.top, &position.right, &position.bottom);
    m_bounds = m_objects.size() == 1
                   ? position
                   : plat::Rect(std::min(m_bounds.left, position.left), std::min(m_bounds.top, position.top),
                                std::max(m_bounds.right, position.right), std::max(m_bounds.bottom, position.bottom));
    m_invalidBoundsKnown = false;
    return position;
}

const plat::Rect& CSelection::InvalidBounds()
{
    if (!m_invalidBoundsKnown && !m_objects.empty()) {
        plat::Rect positions;
        m_objects.front()->GetInvalidateRect(&m_invalidBounds);
        for (CVlxObjectBase* object : m_objects) ObjectsCallbackUnion(object, &positions, &m_invalidBounds);
        m_invalidBoundsKnown = true;
    }
    return m_invalidBounds;
}

void CSelection::Remove(CVlxObjectBase* object)
{
    if (!Contains(object)) return;
    const bool byRender = MarksByRender(1);
    if (byRender) {
        // The frame shrinks within the old one.
        InvalidateMarks(m_objects.size() > 1 ? Enclosing(m_bounds, PositionOf(object)) : PositionOf(object));
    } else {
        OnViewWindow([&](plat::DeviceContext* dc, const plat::Rect& clip) {
            DrawObjectMarks(dc, object, clip);
            if (m_objects.size() > 1) PaintMultiFrame(dc, clip);
        });
    }
    object->SelectedCells().clear();
    CVlxTableObject::SyncCellSelectionOf(object);
    m_objects.erase(std::find(m_objects.begin(), m_objects.end(), object));
    m_members.remove(object);
    GetBounds();
    if (m_objects.size() > 1 && !byRender)
        OnViewWindow([&](plat::DeviceContext* dc, const plat::Rect& clip) { PaintMultiFrame(dc, clip); });
}

void CSelection::RemoveAll(BOOL redraw)
{
    if (m_objects.empty()) return;
    const bool byRender = redraw && MarksByRender(m_objects.size());
    if (redraw && !byRender) {
        OnViewWindow([&](plat::DeviceContext* dc, const plat::Rect& clip) {
            DrawHandles(dc, clip);
            if (m_objects.size() > 1) PaintMultiFrame(dc, clip);
        });
    }
    // The marks' area is gathered in the same visit that lets go of the cells.
    plat::Rect marks = kEnclosingNothing;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        CVlxObjectBase* object = m_objects[i];
        if (byRender) marks = Enclosing(marks, PositionOf(object));
        object->SelectedCells().clear();
        CVlxTableObject::SyncCellSelectionOf(object);
    }
    if (byRender) InvalidateMarks(m_objects.size() > 1 ? Enclosing(m_bounds, marks) : marks);
    // Kept, never read through, for a put back of the same objects.
    m_removed.swap(m_objects);
    m_removedMembers.swap(m_members);
    m_objects.clear();
    m_members.clear();
}

void CSelection::AddCell(CVlxObjectBase* cell)
{
    if (m_objects.size() != 1 || !cell) return;
    CVlxObjectBase* table = m_objects.front();
    VlxObjectList old = table->SelectedCells();
    if (MarksByRender(1)) {
        // The render draws the cells as they end.
        old.push_back(cell);
        table->SelectedCells() = old;
        CVlxTableObject::MarkCellSelectionOf(table);
        InvalidateMarks(PositionOf(table));
        return;
    }
    table->SelectedCells() = {cell};
    OnViewWindow([&](plat::DeviceContext* dc, const plat::Rect&) {
        if (table->GetExtension()) table->GetExtension()->DrawExtraHandles(dc);
    });
    old.push_back(cell);
    table->SelectedCells() = old;
    CVlxTableObject::MarkCellSelectionOf(table);
}

void CSelection::RemoveCell(CVlxObjectBase* cell)
{
    if (m_objects.size() != 1) return;
    CVlxObjectBase* table = m_objects.front();
    VlxObjectList old = table->SelectedCells();
    const auto found = std::find(old.begin(), old.end(), cell);
    if (found == old.end()) return;
    if (MarksByRender(1)) {
        old.erase(found);
        table->SelectedCells() = old;
        CVlxTableObject::SyncCellSelectionOf(table);
        InvalidateMarks(PositionOf(table));
        return;
    }
    table->SelectedCells() = {cell};
    OnViewWindow([&](plat::DeviceContext* dc, const plat::Rect&) {
        if (table->GetExtension()) table->GetExtension()->DrawExtraHandles(dc);
    });
    old.erase(std::find(old.begin(), old.end(), cell));
    table->SelectedCells() = old;
    CVlxTableObject::SyncCellSelectionOf(table);
}

void CSelection::GetBounds()
{
    if (m_objects.empty()) return;
    CVlxObjectBase* head = m_objects.front();
    head->Core()->GetPosition(&m_bounds.left, &m_bounds.top, &m_bounds.right, &m_bounds.bottom);
    head->GetInvalidateRect(&m_invalidBounds);
    for (CVlxObjectBase* object : m_objects) ObjectsCallbackUnion(object, &m_bounds, &m_invalidBounds);
    m_invalidBoundsKnown = true;
}

BOOL CSelection::CanRotate() const
{
    if (m_objects.size() != 1) return FALSE;
    CVlxObjectBase* object = m_objects.front();
    return object->IsPointShape() && !object->Core()->GetLocked();
}

plat::Point CSelection::PixelsToUnits(plat::Point pixels) const
{
    const double units = m_pView->UnitsPerPixel();
    return {static_cast<LONG>(pixels.x * units), static_cast<LONG>(pixels.y * units)};
}

bool CSelection::IdsAre(const std::vector<LONG>& ids) const
{
    if (ids.size() != m_objects.size()) return false;
    // The entries of a move being recorded were read from the objects moments ago, while
    // they were at hand.
    if (m_entriesListSelection)
        return std::equal(ids.begin(), ids.end(), m_moveEntries.begin(),
                          [](LONG id, const MoveUndoRecord& entry) { return id == entry.id; });
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i]->Core()->GetId() != ids[i]) return false;
    }
    return true;
}

void CSelection::SendMoveRecord()
{
    m_entriesListSelection = m_moveEntries.size() == m_objects.size();
    SendToView(FVM_ADDUNDO, kUndoMove, reinterpret_cast<plat::LPARAM>(&m_moveEntries));
    m_entriesListSelection = false;
}

void CSelection::SendToView(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (m_pView && m_pView->GetSafeHwnd()) m_pView->SendMessage(message, wParam, lParam);
}
