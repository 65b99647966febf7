// The selection's tracks: a single object's move, resize or rotation carried out by its
// extension, the move of several objects by their frame, and the copying drop.
#include "designer/view/CSelection.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ModelMessages.h"
#include "designer/model/ObjectCallbacks.h"
#include "designer/model/ObjectIdSequence.h"
#include "designer/model/PageArea.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/creation/FormTitles.h"
#include "designer/view/undo/UndoTypes.h"
#include "designer/view/ViewFeedbackDC.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IImageObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Capture.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/WindowApi.h"

namespace {

// In document units. A group's old and new areas are widened by this and then by kHandleReach in
// FinishTrack, 80 units on each side in all.
constexpr LONG kFrameRepaintMargin = 40;
// Handle squares reach this far beyond an object.
constexpr LONG kHandleReach = 40;
// A copy dropped closer than this to its sources lands this far right of and below them.
constexpr LONG kDuplicateStep = 50;

// The codes -100, -101 and -102. A drag with one of them only records the pointer's position; no
// extension is called and no object moves.
bool IsRotateCorner(LONG code) { return code <= -100 && code >= -102; }

// Each corner is converted on its own, and the result is normalized so that left and top stay the
// smaller values whatever the conversion does to their order.
plat::Rect ToClient(IFileComponent* document, plat::Rect r)
{
    document->DocToClient(&r.left, &r.top);
    document->DocToClient(&r.right, &r.bottom);
    return r.Normalized();
}

} // namespace

// Shifts the rectangle without changing its size; a null limit means the shared page area. The
// left and top tests come last, so a rectangle larger than the page ends flush with its left or
// top edge: on a page 0 to 1000 wide, -100 to 1100 first becomes -200 to 1000, then 0 to 1200.
void CSelection::ClampToPage(plat::Rect* rect, const plat::Rect* limit)
{
    const plat::Rect area = limit ? *limit : GetPageArea();
    if (rect->right > area.right) rect->Offset(area.right - rect->right, 0);
    if (rect->left < area.left) rect->Offset(area.left - rect->left, 0);
    if (rect->bottom > area.bottom) rect->Offset(0, area.bottom - rect->bottom);
    if (rect->top < area.top) rect->Offset(0, area.top - rect->top);
}

// Code -2 moves the selection by its frame, while codes from 0 up hand the drag to the head
// object's extension. Without objects or a document no track starts.
void CSelection::BeginTrack(LONG x, LONG y)
{
    if (m_objects.empty() || !m_document) return;
    if (m_hitCode == -2) {
        PrepareMoveFrame();
        // Bounds left empty by PrepareMoveFrame mean there is nothing to move. Returning before
        // m_tracking is set makes the later TrackTo and EndTrack calls do nothing.
        if (m_movableBounds == plat::Rect()) return;
    }
    // ClampToPage falls back on the shared page area, which must match this view's document before
    // the drag begins.
    m_pView->RefreshPageLimit();
    m_tracking = true;
    SetTrackingCursor();
    m_startPoint = m_lastPoint = {x, y};
    ViewFeedbackDC dc(m_pView, m_document);
    if (m_hitCode == -2) {
        // Frames are exclusive-or feedback, so this paint is one half of a pair; EndTrack makes
        // the other.
        if (dc) PaintMultiFrame(dc.get(), m_bounds);
        plat::SetCapture(m_pView->GetSafeHwnd());
        BeginMoveFrame(dc.get(), 0, 0);
    } else if (m_hitCode >= 0) {
        CVlxObjectBase* head = Head();
        // A locked object, or one without an extension, cannot be tracked. The flag is cleared
        // before the mouse is captured, so no capture is left behind.
        if (head->Core()->GetLocked() || !head->GetExtension()) {
            m_tracking = false;
            return;
        }
        plat::SetCapture(m_pView->GetSafeHwnd());
        head->GetExtension()->BeginTrack(dc.get(), m_hitCode);
    }
}

// Offsets are measured from the start point, so rounding does not add up from step to step. With
// start (100, 100), last point (110, 100) and new point (115, 104), the frame goes from offset
// (10, 0) to (15, 4), and an extension is given (15, 4).
void CSelection::TrackTo(LONG x, LONG y)
{
    if (!m_tracking || plat::GetCapture() != m_pView->GetSafeHwnd()) return;
    const plat::Point point(x, y);
    // A return to the start point is shown too, so that the drop commits no move.
    if (point == m_lastPoint) return;
    ViewFeedbackDC dc(m_pView, m_document);
    if (m_hitCode == -2) {
        TrackMoveFrame(dc.get(), m_lastPoint - m_startPoint, point - m_startPoint);
    } else if (m_hitCode >= 0 && Head()->GetExtension()) {
        const plat::Point d = point - m_startPoint;
        Head()->GetExtension()->TrackTo(dc.get(), m_hitCode, d.x, d.y);
    }
    m_lastPoint = point;
}

// Takes both areas in document units and does the closing steps shared by moves, resizes and
// rotations. boundsKnown tells that the caller has already renewed m_bounds; otherwise GetBounds
// is called here.
void CSelection::FinishTrack(plat::Rect oldArea, plat::Rect newArea, bool boundsKnown, bool committed)
{
    oldArea.Inflate(kHandleReach, kHandleReach);
    newArea.Inflate(kHandleReach, kHandleReach);
    oldArea = ToClient(m_document, oldArea);
    newArea = ToClient(m_document, newArea);
    plat::ReleaseCapture();
    m_tracking = false;
    if (!boundsKnown) GetBounds();
    if (m_objects.size() == 1 && Head()->Core()->GetKind() == kKindImage) {
        plat::ComPtr<IImageObject> image;
        if (SUCCEEDED(Head()->Core()->QueryInterface(IID_IImageObject, image.PutVoid())) && image)
            image->SetAsPaletteImage();
        SendToView(FVM_REALIZEPALETTE, 0, 0);
    }
    // The area is painted again even when nothing moved (a repaint during the track left
    // out the handles, and a table's row or column line is drawn afresh), but only a move
    // that was carried out changed the form: one let go over another form's window, or
    // given up, left the objects where they were.
    oldArea.Inflate(1, 1);
    // This pixel is added after the conversion, so it stays one pixel at any zoom, while
    // kHandleReach was added in document units and scales with the form.
    newArea.Inflate(1, 1);
    m_pView->InvalidateChanged(oldArea);
    m_pView->InvalidateChanged(newArea);
    if (!m_outlinesLeft.IsEmpty()) {
        // Objects the page edge stopped lie apart from their outlines.
        plat::Rect outlines = m_outlinesLeft;
        outlines.Inflate(kFrameRepaintMargin + kHandleReach, kFrameRepaintMargin + kHandleReach);
        outlines = ToClient(m_document, outlines);
        outlines.Inflate(1, 1);
        m_pView->InvalidateChanged(outlines);
        // Emptied once used, so that the next track does not repaint these outlines again.
        m_outlinesLeft = plat::Rect();
    }
    if (committed && m_lastPoint != m_startPoint) SendToView(FVM_SETMODIFIED, 1, 0);
}

// The coordinates passed in are ignored: the drop uses m_lastPoint, the last position TrackTo
// accepted. A false commit gives the move up but still takes down the feedback and repaints.
void CSelection::EndTrack(LONG, LONG, BOOL commit)
{
    if (!m_tracking) return;
    plat::Rect oldArea;
    plat::Rect newArea;
    const bool multiple = m_hitCode == -2;
    {
        // The inner block ends the feedback context before FinishTrack releases the capture and
        // invalidates the areas.
        ViewFeedbackDC dc(m_pView, m_document);
        if (m_hitCode == -2) {
            // Where the objects were, taken before the move (bounds not yet worked out
            // would be those of where they are going).
            oldArea = InvalidBounds();
            const plat::Point d = m_lastPoint - m_startPoint;
            EndMoveFrame(dc.get(), d.x, d.y, commit);
            // Must come before m_bounds is replaced below, because it answers the paint BeginTrack
            // made with the old bounds.
            if (dc) PaintMultiFrame(dc.get(), m_bounds);
            // Bounds already worked out for the finished move are used once and then dropped, so a
            // later track cannot pick up stale ones. Without them GetBounds measures the objects
            // again.
            if (m_boundsAfterMove) {
                m_bounds = m_boundsAfterMove->bounds;
                m_invalidBounds = m_boundsAfterMove->invalid;
                m_invalidBoundsKnown = true;
                m_boundsAfterMove.reset();
            } else {
                GetBounds();
            }
            newArea = m_invalidBounds; // GetBounds worked it out
            oldArea.Inflate(kFrameRepaintMargin, kFrameRepaintMargin);
            newArea.Inflate(kFrameRepaintMargin, kFrameRepaintMargin);
        } else if (m_hitCode >= 0) {
            CVlxObjectBase* head = Head();
            // Asked for before and again after the extension finishes, so that both the place the
            // object left and the one it now fills are repainted.
            head->GetInvalidateRect(&oldArea);
            const plat::Point d = m_lastPoint - m_startPoint;
            if (head->GetExtension()) head->GetExtension()->EndTrack(dc.get(), m_hitCode, d.x, d.y, commit);
            head->GetInvalidateRect(&newArea);
        }
    }
    FinishTrack(oldArea, newArea, multiple, commit != FALSE);
}

// Drops copies at the dragged position and leaves the sources where they were. The copies then
// replace the sources as the selection and are recorded as one undo step.
void CSelection::EndTrackDuplicate(LONG x, LONG y)
{
    // Only codes -2 and 0 move whole objects. With a resize handle there is nothing to copy, so
    // the drop is an ordinary committed one.
    if (m_hitCode != -2 && m_hitCode != 0) {
        EndTrack(x, y, TRUE);
        return;
    }
    if (!m_tracking) return;
    const bool multiple = m_hitCode == -2;
    const plat::Point offset = m_lastPoint - m_startPoint;
    // Ended without commit, so the sources keep their places and the offset saved above is applied
    // to the copies alone.
    EndTrack(x, y, FALSE);
    const plat::HCURSOR previous = plat::SetCursor(plat::LoadStandardCursor(plat::IDC_WAIT));
    SendToView(OBM_SYNCSELECTION, 0, 0);
    // Toggles the sources' handles and frame while m_objects still lists them; after the loop it
    // holds the copies.
    OnViewWindow([&](plat::DeviceContext* dc, const plat::Rect& clip) {
        DrawHandles(dc, clip);
        if (m_objects.size() > 1) PaintMultiFrame(dc, clip);
    });
    CVlxLayerBase* layer = nullptr;
    m_document->GetCurrentLayer(&layer, -1);
    const size_t count = m_objects.size();
    // The paint order is used only when it covers the whole selection, so that copies join the
    // layer in the order their sources are painted. An empty list makes the loop take the front of
    // m_objects instead.
    const std::vector<CVlxObjectBase*> sources =
        multiple && m_paintOrder.size() == count ? m_paintOrder : std::vector<CVlxObjectBase*>();
    ObjectIdSequence ids(m_document);
    // A copy's field would otherwise share its source's database column name.
    FormTitles titles(m_document);
    for (size_t n = 0; n < count && layer; ++n) {
        CVlxObjectBase* source = sources.empty() ? m_objects.front() : sources[n];
        source->SelectedCells().clear();
        CVlxObjectBase* copy = nullptr;
        if (FAILED(ids.Create(&copy, source->Core()->GetKind())) || !copy) break;
        layer->GetObjectList()->push_back(copy);
        copy->CopyFrom(source, FALSE);
        titles.GiveOwnTitles(copy);
        IDrawObject* draw = copy->DrawObject();
        if (draw && draw->IsDataField()) {
            // Done after GiveOwnTitles, so the copy already has its own titles when it is
            // registered.
            draw->RegisterField();
            if (source->DrawObject() && source->DrawObject()->IsDataField())
                copy->Core()->SetAttachedValue(source->Core()->HasAttachedValue());
        }
        copy->Core()->SetLayer(layer);
        // The copy joins at the tail and the head (a source) leaves.
        m_members.remove(m_objects.front());
        // m_members and m_objects must change together. Each pass drops the head and appends a
        // copy: A, B, C becomes B, C, A', then C, A', B', then A', B', C'. In paint order the head
        // need not be the object just copied, but after count passes all the sources are gone.
        m_objects.erase(m_objects.begin());
        m_objects.push_back(copy);
        m_members.insert(copy);
        const auto id = static_cast<plat::WPARAM>(copy->Core()->GetId());
        SendToView(OBM_ADDITEM, id, 0);
        SendToView(OBM_SELECTITEM, id, 0);
    }
    // Must run before GetBounds: m_bounds still describes the sources here, and the offset is
    // worked out from their corner.
    OffsetDuplicates(offset.x, offset.y);
    GetBounds();
    for (CVlxObjectBase* object : m_objects) object->InvalidateOnPage(-1);
    if (m_objects.size() > 1)
        OnViewWindow([&](plat::DeviceContext* dc, const plat::Rect& clip) { PaintMultiFrame(dc, clip); });
    SendToView(FVM_SETMODIFIED, 1, 0);
    const UndoObjectList copies(m_objects.begin(), m_objects.end());
    // The list is local and passed by address, so it is valid only until this method returns. It
    // is sent after the offset, when the copies are in their final places.
    SendToView(FVM_ADDUNDO, kUndoDuplicate, reinterpret_cast<plat::LPARAM>(&copies));
    plat::SetCursor(previous);
}

// Takes the drag in pixels. The corner of the bounds is snapped rather than the distance: with
// left at 130 and a drag of 95 units, a snap from 225 to 200 gives an offset of 70.
void CSelection::OffsetDuplicates(LONG dx, LONG dy)
{
    const plat::Point units = PixelsToUnits({dx, dy});
    plat::Point corner(m_bounds.left + units.x, m_bounds.top + units.y);
    if (dx != 0 || dy != 0) m_document->SnapPoint(&corner.x, &corner.y);
    plat::Point offset(corner.x - m_bounds.left, corner.y - m_bounds.top);
    // Both distances must be under 50 for the fixed step to apply: (30, -20) becomes (50, 50),
    // while (30, 60) is kept. A drop without movement skips the snap and lands here too.
    if (std::abs(offset.x) <= kDuplicateStep - 1 && std::abs(offset.y) <= kDuplicateStep - 1)
        offset = {kDuplicateStep, kDuplicateStep};
    // Copies of locked objects move too (left on their sources they could not be seen) and
    // stay locked.
    for (CVlxObjectBase* object : m_objects) {
        const BOOL locked = object->Core()->GetLocked();
        if (locked) object->Core()->SetLocked(FALSE);
        ObjectsCallbackOffset(object, &offset, TRUE);
        if (locked) object->Core()->SetLocked(TRUE);
    }
    SendToView(FVM_SETMODIFIED, 1, 0);
}

// Codes -2 and 0 start a plain move, as in BeginTrack; a positive code starts a rotation by the
// head's extension, and a rotate corner only takes the capture.
void CSelection::BeginRotateTrack(LONG x, LONG y)
{
    if (m_objects.empty() || !m_document) return;
    if (m_hitCode == -2) {
        PrepareMoveFrame();
        if (m_movableBounds == plat::Rect()) return;
    }
    m_tracking = true;
    m_startPoint = m_lastPoint = {x, y};
    ViewFeedbackDC dc(m_pView, m_document);
    if (m_hitCode == -2 || IsRotateCorner(m_hitCode)) {
        if (dc) PaintMultiFrame(dc.get(), m_bounds);
        plat::SetCapture(m_pView->GetSafeHwnd());
        if (m_hitCode == -2) BeginMoveFrame(dc.get(), 0, 0);
        return;
    }
    CVlxObjectBase* head = Head();
    // Other negative codes have no action here, so the track is called off before the mouse is
    // captured.
    if (m_hitCode < 0 || head->Core()->GetLocked() || !head->GetExtension()) {
        m_tracking = false;
        return;
    }
    plat::SetCapture(m_pView->GetSafeHwnd());
    if (m_hitCode == 0) head->GetExtension()->BeginTrack(dc.get(), 0);
    else head->GetExtension()->BeginRotate(dc.get(), m_hitCode, 0);
}

void CSelection::TrackRotate(LONG x, LONG y)
{
    if (!m_tracking || plat::GetCapture() != m_pView->GetSafeHwnd()) return;
    const plat::Point point(x, y);
    if (point == m_lastPoint) return;
    if (m_hitCode <= 0) {
        // TrackTo compares with m_lastPoint and updates it itself, so the point must not be stored
        // before this call.
        if (!IsRotateCorner(m_hitCode)) TrackTo(x, y);
        else m_lastPoint = point;
        return;
    }
    // The extension takes the offset from where the rotation began.
    ViewFeedbackDC dc(m_pView, m_document);
    const plat::Point d = point - m_startPoint;
    if (Head()->GetExtension()) Head()->GetExtension()->TrackRotate(dc.get(), m_hitCode, d.x, d.y);
    m_lastPoint = point;
}

// Moves begun with the rotate tool end through EndTrack, which also toggles their frame. Corners
// and real rotations are finished here.
void CSelection::EndRotateTrack(LONG x, LONG y, BOOL commit)
{
    if (!m_tracking) return;
    if (m_hitCode <= 0 && !IsRotateCorner(m_hitCode)) {
        EndTrack(x, y, commit);
        return;
    }
    plat::Rect oldArea;
    plat::Rect newArea;
    if (IsRotateCorner(m_hitCode)) {
        {
            ViewFeedbackDC dc(m_pView, m_document);
            if (dc) PaintMultiFrame(dc.get(), m_bounds);
        }
        // A corner drag moves nothing, so a single area serves as both old and new.
        oldArea = newArea = InvalidBounds();
        oldArea.Inflate(kFrameRepaintMargin, kFrameRepaintMargin);
        newArea = oldArea;
    } else {
        CVlxObjectBase* head = Head();
        head->GetInvalidateRect(&oldArea);
        {
            ViewFeedbackDC dc(m_pView, m_document);
            const plat::Point d = m_lastPoint - m_startPoint;
            if (head->GetExtension()) head->GetExtension()->EndRotate(dc.get(), m_hitCode, d.x, d.y, commit);
        }
        head->GetInvalidateRect(&newArea);
    }
    // Neither branch renewed m_bounds, so false makes FinishTrack work them out.
    FinishTrack(oldArea, newArea, false, commit != FALSE);
}
