// The form view's side of a scrap drag: the objects it would drop, their outlines while the
// scrap is over the view, the extent on the rulers, and the drop that puts them on the page.

#include "designer/view/CVellumixView.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "common/YmrCntrItem.h"
#include "designer/model/DesignerHost.h"
#include "designer/model/FeedbackPainters.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ModelMessages.h"
#include "designer/model/ObjectIdSequence.h"
#include "designer/model/ObjectInterface.h"
#include "designer/view/CSelection.h"
#include "designer/view/DesignTool.h"
#include "designer/view/ViewFeedbackDC.h"
#include "designer/view/ViewMessages.h"
#include "designer/view/creation/FormTitles.h"
#include "designer/view/scrap/ScrapDragData.h"
#include "designer/view/undo/UndoTypes.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IOleItemObject.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

namespace {
// Moves object by (dx, dy) whether or not it is locked; it stays locked.
void OffsetScrapObject(CVlxObjectBase* object, LONG dx, LONG dy)
{
    // An object without an extension cannot be offset and stays where it is.
    if (!object->GetExtension()) return;
    const BOOL locked = object->Core()->GetLocked();
    if (locked) object->Core()->SetLocked(FALSE);
    object->GetExtension()->OffsetBy(dx, dy);
    if (locked) object->Core()->SetLocked(TRUE);
}

// Gives copy (an OLE object) a clone of source's container item, or none when source has
// none or the document makes no item; returns the clone, which the caller keeps.
CYmrCntrItem* CloneScrapOleItem(IFileComponent* document, CVlxObjectBase* source, CVlxObjectBase* copy)
{
    const auto target = QueryObjectInterface<IOleItemObject>(copy, IID_IOleItemObject);
    if (!target) return nullptr;
    // The copy's item is cleared before anything else can fail, so every later early return leaves
    // it with none.
    target->SetClientItem(nullptr);
    const auto from =
        source ? QueryObjectInterface<IOleItemObject>(source, IID_IOleItemObject) : plat::ComPtr<IOleItemObject>();
    CYmrCntrItem* item = nullptr;
    if (!from || FAILED(from->GetClientItem(&item)) || !item) return nullptr;
    CYmrCntrItem* clone = nullptr;
    if (FAILED(document->CreateOleItem(&clone, item->GetDocument())) || !clone) return nullptr;
    clone->SetItemRect(item->GetItemRect());
    clone->SetClientData(item->GetClientData());
    // The clone is tied to the copy's own identifier and rectangle style, so the copy must already
    // have its final identifier when this runs.
    clone->SetHostId(copy->Core()->GetId());
    clone->SetHost(QueryObjectInterface<IRectStyle>(copy, IID_IRectStyle).Get());
    target->SetClientItem(clone);
    return clone;
}

// A fresh object of source's kind with a new identifier and source's data, on no page yet.
CVlxObjectBase* NewScrapCopy(ObjectIdSequence& ids, CVlxObjectBase* source, IFileComponent* document,
                             CVlxLayerBase* layer)
{
    if (!source || !source->Core()) return nullptr;
    CVlxObjectBase* copy = nullptr;
    if (FAILED(ids.Create(&copy, source->Core()->GetKind())) || !copy) return nullptr;
    // The copy is not in any list yet, so nothing else would free it.
    if (!copy->Core()) {
        delete copy;
        return nullptr;
    }
    // The fresh identifier is saved before CopyFrom and put back after it, so the copy cannot end
    // up sharing the source's identifier.
    const LONG id = copy->Core()->GetId();
    // The copy enters the layer's list before it takes the source's data. The caller decides
    // whether it stays: InsertScrapbookItem takes it out again, DropScrapbookItem leaves it in.
    layer->GetObjectList()->push_back(copy);
    copy->CopyFrom(source, FALSE);
    copy->Core()->SetId(id);
    copy->Core()->SetDocument(document);
    return copy;
}
} // namespace

// What one view remembers between the enter, over, leave and drop of a scrap drag. It passes the
// drop target's callbacks on to the view and owns the objects in m_pending until OnDrop hands them
// to a layer; those never dropped are deleted when the next scrap is prepared or the state is
// destroyed.
struct CVellumixView::ScrapDragState final : ObjectDropHandler {
    explicit ScrapDragState(CVellumixView& view) : m_view(view) {}
    ~ScrapDragState() override
    {
        // The target was registered with this handler, whose callbacks reach the pending objects,
        // so it is revoked before they are deleted.
        m_target.Revoke();
        DeletePending();
    }
    void DeletePending()
    {
        for (CVlxObjectBase* object : m_pending) delete object;
        m_pending.clear();
    }

    DropEffect OnDragEnter(const QMimeData* data, unsigned keyState, plat::Point point) override
    {
        return m_view.OnDragEnter(data, keyState, point);
    }
    DropEffect OnDragOver(const QMimeData* data, unsigned keyState, plat::Point point) override
    {
        return m_view.OnDragOver(data, keyState, point);
    }
    void OnDragLeave() override { m_view.OnDragLeave(); }
    bool OnDrop(const QMimeData* data, DropEffect effect, plat::Point point) override
    {
        return m_view.OnDrop(data, effect, point);
    }

    CVellumixView& m_view;
    CObjectDropTarget m_target;
    VlxObjectList m_pending; // placed relative to the scrap's top-left, owned until dropped
    uint64_t m_serial = 0;   // the drag they were made for
    plat::Rect m_extent;     // 0, 0, width, height
    // The scrap's top-left in document units, snapped and kept on the page; OnDrop uses it as the
    // offset for the pending objects.
    plat::Point m_dragPoint;
    // Set while the outlines stand at m_dragPoint. They are drawn by exclusive-or, so erasing when
    // nothing is shown would draw them instead.
    bool m_feedbackShown = false;
};

void CVellumixView::ScrapDragStateDeleter::operator()(ScrapDragState* state) const { delete state; }

// Makes the state on first use, so callers need no null check. Const accessors come through here
// too, while the state's callbacks need a view they can change, hence the cast.
CVellumixView::ScrapDragState& CVellumixView::ScrapDrag() const
{
    if (!m_scrapDrag) m_scrapDrag.reset(new ScrapDragState(const_cast<CVellumixView&>(*this)));
    return *m_scrapDrag;
}

void CVellumixView::RegisterScrapDropTarget()
{
    ScrapDragState& state = ScrapDrag();
    state.m_target.Register(GetWidget(), &state);
}

const VlxObjectList& CVellumixView::PendingDragObjects() const { return ScrapDrag().m_pending; }

plat::Point CVellumixView::DragPoint() const { return ScrapDrag().m_dragPoint; }

bool CVellumixView::AcceptsScrapDrag() const
{
    if (!m_component) return false;
    const DesignerHost* host = GetDesignerHost();
    // Without a designer host the view accepts the drag; with one, only the active view does.
    return !host || host->IsActiveView(GetSafeHwnd());
}

// Prepares the pending objects for a drag: each source is copied through the current layer, taken
// off it again and shifted so that the scrap's top-left lies at 0, 0. The previous pending objects
// are deleted first, even when the new data then turns out to be unreadable. False when no object
// could be copied.
bool CVellumixView::InsertScrapbookItem(const QMimeData* data)
{
    ScrapDragState& state = ScrapDrag();
    state.DeletePending();
    ScrapPayload payload;
    if (!m_component || !ReadScrapMimeData(data, &payload)) return false;
    state.m_serial = payload.serial;
    EndEditing();
    RefreshPageLimit();
    CVlxLayerBase* layer = CurrentLayer();
    if (!layer) return false;
    // The copies join the layer only while they copy their sources.
    VlxObjectList* list = layer->GetObjectList();
    const size_t before = list->size();
    ObjectIdSequence ids(m_component);
    for (CVlxObjectBase* source : *payload.objects) {
        CVlxObjectBase* copy = NewScrapCopy(ids, source, m_component, layer);
        if (!copy) continue;
        copy->Core()->SetLayer(layer);
        // With no source this only clears the copy's container item; the real clone is made in
        // AdoptScrapObject, once the object is dropped.
        if (copy->Core()->GetKind() == kKindOle) CloneScrapOleItem(m_component, nullptr, copy);
        // With the scrap's left edge at 300, an object at 450 moves to 150, so adding the drag
        // point later gives its place on the page.
        OffsetScrapObject(copy, -payload.bounds.left, -payload.bounds.top);
        state.m_pending.push_back(copy);
    }
    // Removes just the entries appended by the loop: with 12 objects before and 3 copies, entries
    // 12 to 14 go. The objects themselves live on, owned by m_pending alone. Nothing else may add
    // to or remove from the list during the loop.
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(before), list->end());
    state.m_extent = {0, 0, payload.bounds.Width(), payload.bounds.Height()};
    return !state.m_pending.empty();
}

// The steps shared by both ways of inserting a scrap object. The object must already be in the
// layer's list with its own identifier and titles; source may be null, and an OLE object then gets
// no container item.
void CVellumixView::AdoptScrapObject(CVlxObjectBase* object, CVlxObjectBase* source, CVlxLayerBase* layer,
                                     plat::Point offset)
{
    if (object->DrawObject() && object->DrawObject()->IsDataField()) object->DrawObject()->RegisterField();
    object->Core()->SetLayer(layer);
    // CloneScrapOleItem leaves the clone to its caller, and m_scrapOleItems keeps it from here on.
    if (object->Core()->GetKind() == kKindOle)
        if (CYmrCntrItem* clone = CloneScrapOleItem(m_component, source, object)) m_scrapOleItems.emplace_back(clone);
    const auto id = static_cast<plat::WPARAM>(object->Core()->GetId());
    // The frame is told of the new item before it is asked to select it, as both messages refer to
    // it by identifier.
    plat::SendMessage(FrameHandle(), OBM_ADDITEM, id, 0);
    m_selection->Add(object, FALSE);
    plat::SendMessage(FrameHandle(), OBM_SELECTITEM, id, 0);
    OffsetScrapObject(object, offset.x, offset.y);
}

// Drops fresh copies and leaves the given objects untouched. Here x and y are the wanted top-left
// of the whole group, and extent is where the group lies now.
void CVellumixView::DropScrapbookItem(const VlxObjectList& objects, LONG x, LONG y, const plat::Rect& extent)
{
    if (!m_component || objects.empty()) return;
    EndEditing();
    RefreshPageLimit();
    plat::Rect placed = extent;
    placed.Offset(x - extent.left, y - extent.top);
    CSelection::ClampToPage(&placed, nullptr);
    // The offset is taken after clamping, so the group moves as one. With extent.left 100 and x
    // 250 it is 150; if clamping pulls the left edge back to 220, it is 120.
    const plat::Point offset(placed.left - extent.left, placed.top - extent.top);
    // Starting from an empty selection matters beyond the display: FinishScrapInsert records
    // whatever is selected as the objects inserted.
    ClearSelection();
    plat::SendMessage(FrameHandle(), OBM_SYNCSELECTION, 0, 0);
    CVlxLayerBase* layer = CurrentLayer();
    if (!layer) return;
    ObjectIdSequence ids(m_component);
    FormTitles titles(m_component);
    for (CVlxObjectBase* source : objects) {
        CVlxObjectBase* copy = NewScrapCopy(ids, source, m_component, layer);
        if (!copy) continue;
        titles.GiveOwnTitles(copy);
        AdoptScrapObject(copy, source, layer, offset);
    }
    FinishScrapInsert();
}

// Turns a mouse position into the scrap's top-left on the page. It uses m_component unchecked, so
// callers must have passed AcceptsScrapDrag first.
plat::Point CVellumixView::ScrapDragPointAt(plat::Point client)
{
    plat::Rect page;
    if (SUCCEEDED(m_component->GetPageRect(&page))) {
        // The page rectangle is compared in client coordinates, so this has to come before the
        // conversion to document units.
        client.x = std::max(client.x, page.left);
        client.y = std::max(client.y, page.top);
    }
    m_component->ClientToDoc(&client.x, &client.y);
    m_component->SnapPoint(&client.x, &client.y);
    plat::Rect placed = ScrapDrag().m_extent;
    placed.Offset(client.x, client.y);
    // The whole extent is clamped, not just the point, and after snapping, so near the page's
    // edges the result may lie off the grid.
    CSelection::ClampToPage(&placed, nullptr);
    return {placed.left, placed.top};
}

void CVellumixView::ShowScrapExtent(bool show)
{
    if (!show) {
        plat::SendMessage(GetSafeHwnd(), RBM_SHOWEXTENT, 0, 0);
        return;
    }
    const ScrapDragState& state = ScrapDrag();
    // The record lives on the stack and travels as a pointer, so the message must be sent, not
    // posted.
    RulerExtentRecord record;
    record.x = state.m_dragPoint.x;
    record.y = state.m_dragPoint.y;
    record.cx = state.m_extent.Width();
    record.cy = state.m_extent.Height();
    // Positions and sizes on both rulers.
    plat::SendMessage(GetSafeHwnd(), RBM_SHOWEXTENT, 0xF0001, reinterpret_cast<plat::LPARAM>(&record));
}

void CVellumixView::DrawDragFrame(plat::DeviceContext* dc, const plat::Point& at, const plat::Rect& client)
{
    const ScrapDragState& state = ScrapDrag();
    plat::Rect frame = state.m_extent;
    frame.Offset(at.x, at.y);
    // A single object shows only its own outline; from two objects on, a dotted frame around the
    // whole scrap is added.
    if (state.m_pending.size() > 1) {
        XorFeedbackPen pen(dc, plat::PS_DOT);
        dc->MoveTo(frame.left, frame.top);
        dc->LineTo(frame.right, frame.top);
        dc->LineTo(frame.right, frame.bottom);
        dc->LineTo(frame.left, frame.bottom);
        dc->LineTo(frame.left, frame.top);
    }
    // Two guides run from the top and left edges of the client area to the scrap's top-left
    // corner.
    DrawXorGuide(m_component, dc, {frame.left, client.top}, {frame.left, frame.top});
    DrawXorGuide(m_component, dc, {client.left, frame.top}, {frame.left, frame.top});
}

// Either point may be null: one point alone draws or erases, both together move the outlines.
// Erasing works only if the same shapes are drawn again, so m_pending and m_extent must not change
// while the feedback is shown.
void CVellumixView::DrawDragFeedback(const plat::Point* from, const plat::Point* to)
{
    const ScrapDragState& state = ScrapDrag();
    if (state.m_pending.empty()) return;
    ViewFeedbackDC dc(this, m_component);
    if (!dc) return;
    // Exclusive-or outlines: drawing at the old point erases, at the new point draws.
    for (const plat::Point* at : {from, to}) {
        if (!at) continue;
        for (CVlxObjectBase* object : state.m_pending)
            if (object->GetExtension())
                object->GetExtension()->DrawMoveOutline(dc.get(), at->x, at->y, nullptr, TRUE, nullptr);
        DrawDragFrame(dc.get(), *at, dc.ClientLogical());
    }
}

// Prepares the scrap if needed, then shows its outlines and ruler extent. Pending objects with the
// payload's serial are reused, so re-entering with the same drag copies nothing again.
DropEffect CVellumixView::OnDragEnter(const QMimeData* data, unsigned, plat::Point point)
{
    ScrapPayload payload;
    if (!AcceptsScrapDrag() || !ReadScrapMimeData(data, &payload)) return DropEffect::None;
    ScrapDragState& state = ScrapDrag();
    // A drag another view prepared, or none prepared here, is prepared now.
    if ((state.m_pending.empty() || state.m_serial != payload.serial) && !InsertScrapbookItem(data))
        return DropEffect::None;
    if (state.m_feedbackShown) DrawDragFeedback(nullptr, &state.m_dragPoint);
    state.m_dragPoint = ScrapDragPointAt(point);
    DrawDragFeedback(&state.m_dragPoint, nullptr);
    ShowScrapExtent(true);
    state.m_feedbackShown = true;
    return DropEffect::Copy;
}

DropEffect CVellumixView::OnDragOver(const QMimeData* data, unsigned keyState, plat::Point point)
{
    ScrapPayload payload;
    if (!AcceptsScrapDrag() || !ReadScrapMimeData(data, &payload)) return DropEffect::None;
    ScrapDragState& state = ScrapDrag();
    // Without feedback on the view, or with another drag's objects pending, this move is treated
    // as an enter.
    if (!state.m_feedbackShown || state.m_serial != payload.serial) return OnDragEnter(data, keyState, point);
    const plat::Point next = ScrapDragPointAt(point);
    // Points are compared after snapping, so small mouse moves within one grid step do not redraw
    // the outlines.
    if (next != state.m_dragPoint) {
        DrawDragFeedback(&state.m_dragPoint, &next);
        state.m_dragPoint = next;
    }
    ShowScrapExtent(true);
    return DropEffect::Copy;
}

// Erases the feedback but keeps the pending objects, ready for the same drag to come back.
void CVellumixView::OnDragLeave()
{
    ScrapDragState& state = ScrapDrag();
    if (!state.m_feedbackShown) return;
    DrawDragFeedback(nullptr, &state.m_dragPoint);
    ShowScrapExtent(false);
    state.m_feedbackShown = false;
}

// The drop's own point is ignored: the objects land at m_dragPoint, where the outlines last stood.
// False, with the pending objects kept, when the data, its serial or the current layer does not
// fit.
bool CVellumixView::OnDrop(const QMimeData* data, DropEffect, plat::Point)
{
    ScrapDragState& state = ScrapDrag();
    // The outlines are erased first, while m_pending still holds the objects they were drawn from.
    if (state.m_feedbackShown) {
        DrawDragFeedback(nullptr, &state.m_dragPoint);
        ShowScrapExtent(false);
        state.m_feedbackShown = false;
    }
    ScrapPayload payload;
    if (!AcceptsScrapDrag() || !ReadScrapMimeData(data, &payload) || state.m_serial != payload.serial ||
        state.m_pending.empty())
        return false;
    CVlxLayerBase* layer = CurrentLayer();
    if (!layer) return false;
    ClearSelection();
    plat::SendMessage(FrameHandle(), OBM_SYNCSELECTION, 0, 0);
    const VlxObjectList& sources = *payload.objects;
    // Named only now: the form may have changed since the drag began.
    FormTitles titles(m_component);
    for (size_t i = 0; i < state.m_pending.size(); ++i) {
        CVlxObjectBase* object = state.m_pending[i];
        titles.GiveOwnTitles(object);
        // Unlike DropScrapbookItem, this puts the pending objects themselves on the page instead
        // of copying them again.
        layer->GetObjectList()->push_back(object);
        AdoptScrapObject(object, i < sources.size() ? sources[i] : nullptr, layer, state.m_dragPoint);
    }
    // Cleared without deleting: the layer's list now holds these objects, and DeletePending would
    // otherwise destroy them while they are on the page.
    state.m_pending.clear();
    FinishScrapInsert();
    return true;
}

// Ends both kinds of insert. Their callers emptied the selection beforehand, so it now holds the
// inserted objects, which are redrawn and recorded for undo.
void CVellumixView::FinishScrapInsert()
{
    m_selection->UpdateAttributeBars();
    m_selection->GetBounds();
    m_selection->ForEach([](CVlxObjectBase* object) { object->InvalidateOnPage(-1); });
    SetModified(TRUE);
    if (CurrentToolId() == kToolAddIn) plat::PostMessage(plat::GetMainWindow(), MFM_TOOLFINISHED, 0, 0);
    SetCurrentTool(kToolSelect);
    // When no object could be copied there is nothing to undo, so no record is added.
    if (m_selection->IsEmpty()) return;
    const VlxObjectList inserted(m_selection->Objects().begin(), m_selection->Objects().end());
    AddUndoRecord(kUndoCopyFromScrapbook, &inserted, FALSE);
}

void CVellumixView::OleItemDeleter::operator()(CYmrCntrItem* item) const { delete item; }
