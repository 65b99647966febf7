// The move of several objects by their frame: the snapped frame, the drag images and the
// dotted frame with its guide lines, the extent on the rulers, and the committed move.
#include "designer/view/CSelection.h"

#include "common/DeviceUnitsScope.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FeedbackPainters.h"
#include "designer/model/ModelMessages.h"
#include "designer/model/ObjectCallbacks.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/RectUnion.h"
#include "document/api/DCState.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The frame must be erased with the same colour it was drawn in, and this depends on nothing but
// the colour depth of the context.
COLORREF MoveFrameColour(plat::DeviceContext* dc)
{
    return dc->GetDeviceCaps(plat::BITSPIXEL) > 8 ? 0x404040 : 0x808080;
}

// dst ^= src over area, in pixels; the whole client area for an empty area.
void InvertOnto(plat::DeviceContext* dst, plat::DeviceContext* src, plat::Rect area, const plat::Rect& client)
{
    if (area.IsEmpty()) area = client;
    // The context may carry the view mapping, under which BitBlt would take these pixel values as
    // logical units; the scope covers just this transfer.
    DeviceUnitsScope pixels(dst);
    dst->BitBlt(area.left, area.top, area.Width(), area.Height(), src, area.left, area.top, plat::SRCINVERT);
}

} // namespace

// Begin, track and end each work the frame out again from the pixel offset instead of storing it.
// The movable and locked bounds must therefore stay fixed during a track, or the erasing pass
// would miss the lines drawn before.
plat::Rect CSelection::SnappedFrame(plat::Point pixels, plat::Point* moveOffset) const
{
    const plat::Point units = PixelsToUnits(pixels);
    plat::Rect r = m_movableBounds.Offsetted(units.x, units.y);
    // A zero offset is neither snapped nor clamped, so pressing the button without moving does not
    // pull objects that are off the grid onto it.
    if (pixels != plat::Point()) {
        plat::Point corner = r.TopLeft();
        m_document->SnapPoint(&corner.x, &corner.y);
        r.Offset(corner.x - r.left, corner.y - r.top);
        ClampToPage(&r, nullptr);
    }
    // The offset is read back from the final rectangle and so includes snapping and clamping. With
    // a movable left edge at 1000 and a drag of 230 units, the edge comes to 1230; if that snaps
    // to 1200, the offset is 200.
    if (moveOffset) *moveOffset = {r.left - m_movableBounds.left, r.top - m_movableBounds.top};
    // Locked objects stay where they are, yet the frame shown encloses them together with the
    // moved ones.
    if (m_lockedBounds.IsEmpty()) return r;
    return {std::min(r.left, m_lockedBounds.left), std::min(r.top, m_lockedBounds.top),
            std::max(r.right, m_lockedBounds.right), std::max(r.bottom, m_lockedBounds.bottom)};
}

void CSelection::SendExtent(const plat::Rect* frame)
{
    if (!frame) {
        SendToView(RBM_SHOWEXTENT, 0, 0);
        return;
    }
    RulerExtentRecord record;
    record.x = frame->left;
    record.y = frame->top;
    record.cx = frame->Width();
    record.cy = frame->Height();
    // The record lives on this stack frame, so the pointer is good only until SendToView returns.
    SendToView(RBM_SHOWEXTENT, 0xF0001, reinterpret_cast<plat::LPARAM>(&record));
}

// Has to run before BeginMoveFrame: SnappedFrame reads the two bounds and DrawMoveOutlines the
// outline list gathered here.
void CSelection::PrepareMoveFrame()
{
    // The selected objects in paint order: by layer, then by place in the layer; any the
    // page's layers do not hold follow in selection order.
    m_paintOrder.clear();
    m_paintOrder.reserve(m_objects.size());
    VlxLayerList* layers = nullptr;
    if (SUCCEEDED(m_document->GetLayerList(&layers, -1)) && layers) {
        for (CVlxLayerBase* layer : *layers)
            for (CVlxObjectBase* object : *layer->GetObjectList())
                if (Contains(object)) m_paintOrder.push_back(object);
    }
    // Differing sizes mean that some selected objects were not found in the layers. The set keeps
    // the search for them from scanning the list once per object.
    if (m_paintOrder.size() != m_objects.size()) {
        const std::unordered_set<CVlxObjectBase*> placed(m_paintOrder.begin(), m_paintOrder.end());
        for (CVlxObjectBase* object : m_objects)
            if (!placed.count(object)) m_paintOrder.push_back(object);
    }
    // One visit of each object: its share of the locked or movable bounds, its outline and,
    // unless known, its share of the repaint area the drop starts from.
    const bool invalidUnknown = !m_invalidBoundsKnown;
    plat::Rect positions;
    m_lockedBounds = m_movableBounds = plat::Rect();
    // The flags tell an empty group from a real rectangle. Objects at 100 to 200 and 300 to 400
    // give 100 to 400; joined to the zero rectangle they would give 0 to 400.
    bool haveLocked = false;
    bool haveMovable = false;
    m_moveOutlines.clear();
    m_moveOutlines.reserve(m_paintOrder.size());
    const bool outlineMode = m_document->GetQuickEdit() != FALSE;
    for (size_t i = 0; i < m_paintOrder.size(); ++i) {
        CVlxObjectBase* object = m_paintOrder[i];
        plat::Rect position;
        object->Core()->GetPosition(&position.left, &position.top, &position.right, &position.bottom);
        const bool locked = object->Core()->GetLocked() != FALSE;
        plat::Rect& group = locked ? m_lockedBounds : m_movableBounds;
        bool& have = locked ? haveLocked : haveMovable;
        group = have ? plat::Rect(std::min(group.left, position.left), std::min(group.top, position.top),
                                  std::max(group.right, position.right), std::max(group.bottom, position.bottom))
                     : position;
        have = true;
        if (invalidUnknown) {
            // The first object sets the area afresh, so nothing of a stale one is left in the
            // union.
            if (!m_invalidBoundsKnown) object->GetInvalidateRect(&m_invalidBounds);
            ObjectsCallbackUnion(object, &positions, &m_invalidBounds);
            m_invalidBoundsKnown = true;
        }
        CVlxObjBaseExV* extension = object->GetExtension();
        // An object without an extension gets no outline, which is why DrawMoveOutlines can call
        // the extension without a test.
        if (!extension || locked) continue;
        MoveOutline outline{object, {}, false};
        outline.ownDrawing = !outlineMode || !extension->GetOutlineRect(&outline.rect);
        m_moveOutlines.push_back(outline);
    }
}

// At offset zero no outline is drawn, so this pass just prepares a black first image and changes
// nothing on the view. The frame and the ruler extent do appear at once.
void CSelection::BeginMoveFrame(plat::DeviceContext* dc, LONG dx, LONG dy)
{
    plat::Point offset;
    const plat::Rect frame = SnappedFrame({dx, dy}, &offset);
    m_dragImageRect = plat::Rect();
    const plat::Point zero;
    DrawMoveImages(dc, &zero, nullptr);
    DrawMoveFrame(dc, frame, nullptr);
    SendExtent(&frame);
}

// The old offset must be the one last shown, since its frame and outlines are drawn again to
// remove them. Equal offsets would cancel out, so they are skipped.
void CSelection::TrackMoveFrame(plat::DeviceContext* dc, plat::Point oldPixels, plat::Point newPixels)
{
    if (oldPixels == newPixels) return;
    plat::Point oldOffset;
    plat::Point newOffset;
    const plat::Rect oldFrame = SnappedFrame(oldPixels, &oldOffset);
    const plat::Rect newFrame = SnappedFrame(newPixels, &newOffset);
    DrawMoveImages(dc, &oldOffset, &newOffset);
    DrawMoveFrame(dc, newFrame, &oldFrame);
    SendExtent(&newFrame);
}

// The offset must again be the one last shown. Feedback is removed before CommitMove, because
// outlines that objects draw themselves would follow the moved objects and no longer match those
// on the view.
void CSelection::EndMoveFrame(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL commit)
{
    SendExtent(nullptr);
    plat::Point offset;
    const plat::Rect frame = SnappedFrame({dx, dy}, &offset);
    const bool moving = commit && (dx != 0 || dy != 0);
    // Outlines drawn straight on the view stay when the move commits: the repaint that shows
    // the moved objects covers them, so drawing every outline once more to take it away
    // would only double the work. Bitmap feedback goes in one transfer as ever.
    if (moving && offset != plat::Point() && m_outlinesOnView)
        m_outlinesLeft = InvalidBounds().Offsetted(offset.x, offset.y);
    else DrawMoveImages(dc, nullptr, &offset);
    m_outlinesOnView = false;
    // The images have the client size of the moment they were made; dropping them lets the next
    // track make new ones at the size of that time.
    m_dragImages[0].reset();
    m_dragImages[1].reset();
    DrawMoveFrame(dc, frame, nullptr);
    if (moving) CommitMove(offset);
}

void CSelection::CommitMove(plat::Point offset)
{
    // The objects move by the offset the feedback showed. The bounds they end with are
    // gathered on the way, as GetBounds would work them out after the move: a moved object
    // reports its position and repaint area with the move, the others are read.
    m_moveEntries.clear();
    m_moveEntries.reserve(m_objects.size());
    MovedBounds moved;
    // The seed for Enclosing; an empty selection keeps plain zero rectangles instead.
    if (!m_objects.empty()) moved = {kEnclosingNothing, kEnclosingNothing};
    for (size_t i = 0; i < m_objects.size(); ++i) {
        CVlxObjectBase* object = m_objects[i];
        IObjComponent* core = object->Core();
        CVlxObjBaseExV* extension = object->GetExtension();
        VlxMoveAreas move;
        if (!core->GetLocked() && extension) {
            extension->OffsetByWithAreas(offset.x, offset.y, &move);
            m_moveEntries.push_back({offset.x, offset.y, core->GetId()});
        } else {
            core->GetPosition(&move.position.left, &move.position.top, &move.position.right, &move.position.bottom);
            object->GetInvalidateRect(&move.after);
        }
        moved.bounds = Enclosing(moved.bounds, move.position);
        moved.invalid = Enclosing(moved.invalid, move.after);
    }
    // Kept aside rather than written to m_bounds, which still describes the selection before the
    // move.
    m_boundsAfterMove = moved;
    SendToView(FVM_SETMODIFIED, 1, 0);
    // A drag of a few pixels can snap back to its start and give offset zero, and a selection of
    // locked objects gives no entries; neither leaves a move to record.
    if (offset == plat::Point() || m_moveEntries.empty()) return;
    SendMoveRecord();
}

void CSelection::DrawMoveOutlines(plat::Point offset, plat::DeviceContext* dc, BOOL xorPen, plat::Rect* bounds)
{
    // Nothing is shown at the start position, and the erasing pass for that position skips in the
    // same way, so the two stay in step.
    if (offset == plat::Point()) return;
    // Runs of rectangles go out with one pen, before the next object that draws its own, so
    // that the drawing order stays the paint order.
    auto drawRects = [&] {
        DrawOutlineRects(dc, m_outlineRects.data(), m_outlineRects.size(), xorPen != FALSE);
        m_outlineRects.clear();
    };
    m_outlineRects.clear();
    for (const MoveOutline& outline : m_moveOutlines) {
        if (outline.ownDrawing) {
            drawRects();
            // Only outlines drawn by the object report to bounds. That suffices, as bounds are
            // asked for by the bitmap path alone, which is not used in the quick edit mode that
            // yields plain rectangles.
            outline.object->GetExtension()->DrawMoveOutline(dc, offset.x, offset.y, bounds, xorPen, nullptr);
            continue;
        }
        plat::Rect r = outline.rect.Offsetted(offset.x, offset.y);
        dc->LPtoDP(&r);
        m_outlineRects.push_back(r.Normalized());
    }
    drawRects();
}

// The pointers choose the step: old alone begins, both move the outlines, and new alone removes
// those shown at that offset. If a memory context or bitmap cannot be made, the outlines are drawn
// straight on the view.
void CSelection::DrawMoveImages(plat::DeviceContext* dc, const plat::Point* oldOffset, const plat::Point* newOffset)
{
    if (!dc) return;
    auto drawOutlines = [&](const plat::Point* offset, plat::DeviceContext* target, BOOL xorPen, plat::Rect* bounds) {
        if (offset) DrawMoveOutlines(*offset, target, xorPen, bounds);
    };
    const plat::Rect client = m_pView->GetClientRect();
    if (!m_document->GetQuickEdit() && !client.IsEmpty()) {
        plat::DeviceContext memory[2];
        bool ready = true;
        for (int i = 0; i < 2 && ready; ++i) {
            ready = memory[i].CreateCompatibleDC(dc);
            if (ready && !m_dragImages[i]) {
                auto bitmap = std::make_unique<plat::Bitmap>();
                ready = bitmap->CreateCompatibleBitmap(dc->GetSafeHdc(), client.Width(), client.Height());
                if (ready) m_dragImages[i] = std::move(bitmap);
            }
            if (ready) memory[i].SelectObject(m_dragImages[i].get());
        }
        if (ready) {
            auto render = [&](plat::DeviceContext& target, const plat::Point* offset) {
                // Black is zero and leaves the view unchanged under exclusive or, so just the
                // outline pixels count.
                target.PatBlt(0, 0, client.Width(), client.Height(), plat::BLACKNESS);
                DCState state;
                m_document->PrepareViewDC(&target, &state);
                plat::Rect drawn;
                drawOutlines(offset, &target, FALSE, &drawn);
                m_document->RestoreViewDC(&target, &state);
                return drawn;
            };
            m_outlinesOnView = false;
            if (oldOffset && !newOffset) {
                const plat::Rect drawn = render(memory[0], oldOffset);
                InvertOnto(dc, &memory[0], drawn, client);
                m_dragImageFlip = true;
                m_dragImageRect = drawn;
            } else if (oldOffset && newOffset) {
                // The flip flag is true while image 0 holds what the view shows.
                const int shown = m_dragImageFlip ? 0 : 1;
                const int other = 1 - shown;
                const plat::Rect drawn = render(memory[other], newOffset);
                // With old outlines A and new ones B, the shown image becomes A xor B. Putting
                // that on the view, which holds A, removes A and shows B in one transfer. The
                // other image still holds pure B and becomes the shown one.
                InvertOnto(&memory[shown], &memory[other], drawn, client);
                // An empty rectangle may mean that no extent was reported, so the whole client
                // area is taken.
                const plat::Rect both =
                    m_dragImageRect.IsEmpty() || drawn.IsEmpty() ? client : plat::Rect::Union(m_dragImageRect, drawn);
                InvertOnto(dc, &memory[shown], both, client);
                m_dragImageFlip = !m_dragImageFlip;
                m_dragImageRect = drawn;
            } else if (newOffset) {
                InvertOnto(dc, &memory[m_dragImageFlip ? 0 : 1], m_dragImageRect, client);
            }
            return;
        }
    }
    drawOutlines(oldOffset, dc, TRUE, nullptr);
    drawOutlines(newOffset, dc, TRUE, nullptr);
    // Also true after the removing call with new alone; EndMoveFrame clears it afterwards.
    m_outlinesOnView = newOffset != nullptr;
}

// One frame is toggled: shown when the track begins, removed when it ends. With oldFrame as well,
// the old one goes and the new one appears.
void CSelection::DrawMoveFrame(plat::DeviceContext* dc, const plat::Rect& frame, const plat::Rect* oldFrame)
{
    if (!dc) return;
    plat::Pen pen(plat::PS_DOT, 1, MoveFrameColour(dc));
    plat::Pen* oldPen = dc->SelectObject(&pen);
    const int oldRop = dc->SetROP2(plat::R2_XORPEN);
    const int oldMode = dc->SetBkMode(plat::TRANSPARENT);
    const COLORREF oldBk = dc->SetBkColor(0);
    auto edges = [&](const plat::Rect& r) {
        const plat::Point points[5] = {
            {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
        dc->Polyline(points, 5);
    };
    edges(frame);
    if (oldFrame) edges(*oldFrame);
    dc->SetBkColor(oldBk);
    dc->SetBkMode(oldMode);
    dc->SetROP2(oldRop);
    // The pen is destroyed when the function returns, so it must no longer be selected in the
    // context by then.
    dc->SelectObject(oldPen);
    plat::Rect visible = m_pView->GetClientRect();
    dc->DPtoLP(&visible);
    visible.Normalize();
    // Guides run from the frame's corners to the top and left of the visible area. They follow the
    // same toggling as the frame, so a scroll or resize between two calls would change their ends
    // and leave remains.
    auto guides = [&](const plat::Rect& r) {
        DrawXorGuide(m_document, dc, {r.left, r.top}, {r.left, visible.top});
        DrawXorGuide(m_document, dc, {r.right, r.top}, {r.right, visible.top});
        DrawXorGuide(m_document, dc, {r.left, r.top}, {visible.left, r.top});
        DrawXorGuide(m_document, dc, {r.left, r.bottom}, {visible.left, r.bottom});
    };
    guides(frame);
    if (oldFrame) guides(*oldFrame);
}
