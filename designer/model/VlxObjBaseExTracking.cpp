// Move and resize tracking of the extension base: the anchor of each handle, the clamped
// tracked point, the feedback of a moved or resized object, and applying the track.
#include "designer/model/VlxObjBaseEx.h"

#include "designer/model/FeedbackPainters.h"
#include "designer/model/ModelMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/PageArea.h"
#include "designer/model/ViewMessaging.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IRectStyle.h"
#include "platform/gdi/GdiObjects.h"
#include "common/DeviceUnitsScope.h"
#include "common/QorSelectObject.h"

#include <algorithm>

// Sets up the record that TrackTo and EndTrack work from. The first image is empty, because
// DrawFeedback skips a point equal to the start.
void CVlxObjBaseEx::BeginTrack(plat::DeviceContext* dc, LONG hit)
{
    uint16_t flags = 0;
    // Besides its results this stores the handle's anchor in m_trackedPoint, in document units.
    GetTrackInfo(hit, &flags, &m_extent);
    // Must come before the next line, which turns m_trackedPoint into device units. Start and
    // current point stay in document units.
    m_startPoint = m_currentPoint = m_trackedPoint;
    m_trackedPoint = DocToDevice(dc, m_trackedPoint);
    ShowExtent(flags);
    m_tracking = true;
    m_savedFeedbackRect.SetRectEmpty();
    m_measureLines.items.clear();
    DrawTracker(dc, hit, &m_currentPoint, nullptr);
}

// Offsets are pixels from the start of the drag. The point is converted, snapped, limited to the
// page and drawn if it has changed.
void CVlxObjBaseEx::TrackTo(plat::DeviceContext* dc, LONG hit, LONG dx, LONG dy)
{
    // Back at the start the handle is where it began: no round trip through pixels.
    plat::Point p = m_startPoint;
    if (dx != 0 || dy != 0) {
        p = DeviceToDoc(dc, m_trackedPoint + plat::Point(dx, dy));
        SnapPoint(hit, &p);
    }
    uint16_t flags = 0;
    plat::Size extent = m_extent;
    // FALSE also means no change along the handle's axis: dragging the top middle handle sideways
    // ends here without redrawing or touching the rulers.
    if (!ComputeTrackRect(hit, m_currentPoint.x, m_currentPoint.y, &p, &flags, &extent)) return;
    m_extent = extent;
    const plat::Point old = m_currentPoint;
    // Goes through a virtual call, so a kind can store the point in its own way. The old point is
    // saved above for erasing.
    ApplyTrackPoint(&m_currentPoint, hit, p.x, p.y);
    DrawTracker(dc, hit, &old, &m_currentPoint);
    ShowExtent(flags);
}

// Takes the feedback away first and then applies the track. The final offsets are ignored in
// favour of the last accepted point.
void CVlxObjBaseEx::EndTrack(plat::DeviceContext* dc, LONG hit, LONG, LONG, BOOL apply)
{
    {
        // Kinds whose tracking an add-in does learn here that the track is over.
        plat::Point end;
        uint16_t flags = 0;
        plat::Size extent;
        ComputeTrackRect(hit, m_currentPoint.x, m_currentPoint.y, &end, &flags, &extent);
    }
    HideExtent();
    // Comes before the bitmaps are deleted, as full mode needs the current one to erase its image.
    DrawTracker(dc, hit, nullptr, &m_currentPoint);
    DeleteFeedbackBitmaps();
    const plat::Point d = m_currentPoint - m_startPoint;
    // A cancelled track, or one that ended where it began, changes no data and leaves no undo
    // step.
    if (!apply || d == plat::Point()) return;
    if (hit == 0) {
        // MoveBy sends its own undo record, so none is sent here.
        MoveBy(dc, d.x, d.y);
        return;
    }
    UndoObjectList objects{m_object};
    // A resize is recorded by naming the object, so the undo step has to be sent before SetBounds
    // changes the rectangle.
    SendUndo(Document(), kUndoResize, &objects);
    SetBounds(hit, m_currentPoint.x, m_currentPoint.y);
    UpdatePosition();
}

// Hit 0 is a move and goes to the offset drawing, any other code to the resize drawing. This
// routine is used both to draw and to erase, so each call with the same arguments must give the
// same image.
void CVlxObjBaseEx::DrawFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds, BOOL xorPen,
                                 VlxMeasureLineList* lines)
{
    if (hit == 0) {
        DrawOffsetFeedback(dc, x, y, bounds, xorPen, lines);
        return;
    }
    // The object still stands at its start, so no feedback is drawn there, and an erasing call for
    // that point has nothing to remove either.
    if (plat::Point(x, y) == m_startPoint) return;
    const int oldRop = xorPen ? dc->SetROP2(plat::R2_XORPEN) : 0;
    DrawResizeFeedback(dc, hit, x, y, bounds, lines);
    if (xorPen) dc->SetROP2(oldRop);
}

// For a rectangle from (100, 200) to (300, 400) this gives verticals at x 100 and 300, measured
// from y 200, and horizontals at y 200 and 400, measured from x 100.
void CVlxObjBaseEx::AddRectMeasureLines(VlxMeasureLineList* lines, const plat::Rect& r)
{
    if (!lines) return;
    lines->items.push_back({kMeasureVertical, r.left, r.top});
    lines->items.push_back({kMeasureVertical, r.right, r.top});
    lines->items.push_back({kMeasureHorizontal, r.left, r.top});
    lines->items.push_back({kMeasureHorizontal, r.left, r.bottom});
}

// Draws the object as if moved by (dx, dy) without changing its data. The bounds and measure lines
// come from the core position, the shape from IRectStyle where there is one.
void CVlxObjBaseEx::DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                                    VlxMeasureLineList* lines)
{
    if (!Core() || !dc) return;
    plat::Rect moved;
    Core()->GetPosition(&moved.left, &moved.top, &moved.right, &moved.bottom);
    moved.Offset(dx, dy);
    const bool outline = OutlineMode();
    const auto style = QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle);
    LONG margin = 40;
    if (!style) {
        // Without a rectangle style a plain closed outline is drawn, the fifth corner repeating
        // the first. A cell field gets no outline but still has bounds and measure lines.
        if (!m_object->IsTableCellField()) {
            plat::Point corners[5] = {{moved.left, moved.top},
                                      {moved.right, moved.top},
                                      {moved.right, moved.bottom},
                                      {moved.left, moved.bottom},
                                      {moved.left, moved.top}};
            // The corners are converted under the document mapping, before the scope below
            // switches the context to pixels.
            dc->LPtoDP(corners, 5);
            DeviceUnitsScope pixels(dc);
            if (xorPen) dc->SetROP2(plat::R2_XORPEN);
            plat::Pen pen;
            pen.CreatePen(plat::PS_SOLID, 1, kOutlineFeedbackColour);
            CQorSelectObject<plat::Pen> selectPen(dc, &pen);
            dc->Polyline(corners, 5);
        }
    } else {
        const RectData data = MovedRectData(style.Get(), dx, dy);
        DrawMoveFeedback(dc, data, outline, xorPen);
        // Half the line lies outside the rectangle, so a thick line needs a wider margin: width
        // 100 gives 51, while width 20 gives 11 and stays at 40.
        margin = std::max<LONG>(data.line.width / 2 + 1, 40);
    }
    // Full mode clears and transfers by these bounds, so they must enclose all that was drawn.
    // Outline mode erases by redrawing and needs none.
    if (!outline && bounds) UniteBounds(bounds, FeedbackBounds(Document(), moved, margin));
    AddRectMeasureLines(lines, moved.Normalized());
}

// Turns the tracked point into an offset. For a move the start point is the top left corner, as
// GetTrackInfo gives it for hit 0.
void CVlxObjBaseEx::DrawOffsetFeedback(plat::DeviceContext* dc, LONG x, LONG y, plat::Rect* bounds, BOOL xorPen,
                                       VlxMeasureLineList* lines)
{
    if (plat::Point(x, y) == m_startPoint) return;
    DrawMoveOutline(dc, x - m_startPoint.x, y - m_startPoint.y, bounds, xorPen, lines);
}

// Needs IRectStyle and otherwise draws nothing. The caller has already set the drawing mode.
void CVlxObjBaseEx::DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                                       VlxMeasureLineList* lines)
{
    const auto style = QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle);
    if (!style || !dc) return;
    RectData data;
    style->GetRectData(&data);
    const bool outline = OutlineMode();
    DrawTrackFeedback(dc, data, hit, x, y, outline, false);
    const plat::Rect rect(data.rect.left, data.rect.top, data.rect.right, data.rect.bottom);
    // Works on the normalized rectangle, so that handle numbers mean the same sides even if the
    // data has them swapped.
    const plat::Rect tracked = TrackedRect(rect.Normalized(), hit, x, y);
    if (!outline && bounds)
        UniteBounds(bounds, FeedbackBounds(Document(), tracked, std::max<LONG>(data.line.width / 2 + 1, 40)));
    AddRectMeasureLines(lines, tracked);
}

bool CVlxObjBaseEx::MoveObjectRect(LONG dx, LONG dy, plat::Rect* kept)
{
    if (IsLocked()) return false;
    // A move runs over every selected object: the interface the proxy keeps spares a lookup
    // and a reference count each.
    plat::ComPtr<IRectStyle> asked;
    IRectStyle* style = m_object ? m_object->KeptRectStyle() : nullptr;
    if (!style) {
        // The smart pointer is declared outside this block so that its reference lasts as long as
        // style is used.
        asked = QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle);
        style = asked.Get();
    }
    plat::Rect r;
    if (!style || FAILED(style->GetRect(&r))) return false;
    r.Offset(dx, dy);
    // Uses the same clamping call as ComputeTrackRect does for a move, so the object lands where
    // its feedback was shown.
    ClampRectToPage(&r, false);
    style->SetRect(&r);
    return !kept || SUCCEEDED(style->GetRect(kept));
}

// Skips the update when the object is locked or has no readable rectangle.
void CVlxObjBaseEx::OffsetBy(LONG dx, LONG dy)
{
    if (MoveObjectRect(dx, dy, nullptr)) UpdatePosition();
}

// The areas pointer must not be null. It is reset first, so that without an object the caller
// finds default values.
void CVlxObjBaseEx::OffsetByWithAreas(LONG dx, LONG dy, VlxMoveAreas* areas)
{
    *areas = VlxMoveAreas();
    // Has to be read before the move, since afterwards the object no longer knows the area it
    // covered.
    if (m_object) m_object->GetInvalidateRect(&areas->before);
    OffsetBy(dx, dy);
    if (m_object) m_object->GetInvalidateRect(&areas->after);
    if (IObjComponent* core = Core()) {
        core->GetPosition(&areas->position.left, &areas->position.top, &areas->position.right, &areas->position.bottom);
        areas->locked = core->GetLocked();
    }
}

// Moves the object and records an undo step for the distance it covered. The device context is not
// used.
void CVlxObjBaseEx::MoveBy(plat::DeviceContext*, LONG dx, LONG dy)
{
    if (IsLocked() || !Core()) return;
    auto anchor = [this] {
        plat::Rect r;
        // Objects without IRectStyle are measured by their core position instead.
        if (!GetObjectRect(&r)) Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
        return r.TopLeft();
    };
    const plat::Point before = anchor();
    OffsetBy(dx, dy);
    // The record holds what the object really moved, so that undo puts it back where it was
    // even when the page edge stopped it.
    const plat::Point applied = anchor() - before;
    // An object already held at the page edge may not move at all, and then no undo step is sent.
    // If an asked 50 is stopped at 30, the record holds 30.
    if (applied == plat::Point()) return;
    // Unlike a resize, a move is recorded after it happens, as an offset with the object's
    // identifier.
    const MoveUndoList record{{applied.x, applied.y, Core()->GetId()}};
    SendUndo(Document(), kUndoMove, &record);
}

// Gives the anchor of a handle and the signed distance from it to the opposite side. Corners are 1
// top left, 2 top right, 3 bottom left and 4 bottom right; side middles are 5 top, 6 bottom, 7
// left and 8 right. For (100, 200) to (300, 500), handle 4 has anchor (300, 500) and extent (-200,
// -300).
void CVlxObjBaseEx::GetTrackInfo(LONG hit, uint16_t* rulerFlags, plat::Size* extent)
{
    plat::Rect r;
    if (!GetObjectRect(&r)) return;
    plat::Size e(r.Width(), r.Height());
    // 15 combines 5, used for handles that move sideways, and 10, used for those that move up and
    // down.
    uint16_t flags = 15;
    plat::Point p(r.left, r.top);
    switch (hit) {
    case 2:
        p = {r.right, r.top};
        e.cx = -e.cx;
        break;
    case 3:
        p = {r.left, r.bottom};
        e.cy = -e.cy;
        break;
    case 4:
        p = {r.right, r.bottom};
        e.cx = -e.cx;
        e.cy = -e.cy;
        break;
    case 5:
        p = {(r.left + r.right) / 2, r.top};
        flags = 10;
        break;
    case 6:
        p = {(r.left + r.right) / 2, r.bottom};
        flags = 10;
        e.cy = -e.cy;
        break;
    case 7:
        p = {r.left, (r.top + r.bottom) / 2};
        flags = 5;
        break;
    case 8:
        p = {r.right, (r.top + r.bottom) / 2};
        flags = 5;
        e.cx = -e.cx;
        break;
    // Hit 0 and handle 1 share the values set above: the top left corner and a positive extent.
    default: break;
    }
    m_trackedPoint = p;
    if (rulerFlags) *rulerFlags = flags;
    if (extent) *extent = e;
}

// Limits the wanted point to the page in place and works out the extent for the rulers. Answers
// TRUE if the point differs from the previous one in a direction the handle can move.
BOOL CVlxObjBaseEx::ComputeTrackRect(LONG hit, LONG previousX, LONG previousY, plat::Point* point, uint16_t* rulerFlags,
                                     plat::Size* extent)
{
    plat::Rect r;
    if (!point || !GetObjectRect(&r)) return FALSE;
    const plat::Point previous(previousX, previousY);
    plat::Point& p = *point;
    uint16_t flags = 15;
    plat::Size e(r.Width(), r.Height());
    BOOL changed = FALSE;
    if (hit == 0) {
        plat::Rect moved = r;
        moved.Offset(p - m_startPoint);
        const plat::Point before = moved.TopLeft();
        ClampRectToPage(&moved, false);
        // A move is limited by the whole rectangle, and the correction is then added to the point.
        // With start and left edge at 100, a page edge at 0 and a wanted x of -20, the rectangle
        // is pushed back by 20 and x becomes 0.
        p = p + (moved.TopLeft() - before);
        changed = p != previous;
    } else if (hit >= 1 && hit <= 8) {
        ClampPointToPage(&p);
        switch (hit) {
        // The extent runs from the dragged point to the fixed opposite corner, with the signs
        // GetTrackInfo uses. With the right side at 300, x 120 gives 180, and x 350, past that
        // side, gives -50.
        case 1: e = {r.right - p.x, r.bottom - p.y}; break;
        case 2: e = {r.left - p.x, r.bottom - p.y}; break;
        case 3: e = {r.right - p.x, r.top - p.y}; break;
        case 4: e = {r.left - p.x, r.top - p.y}; break;
        case 5:
            // A side handle changes one dimension; the other keeps the size of the object's
            // rectangle.
            e.cy = r.bottom - p.y;
            flags = 10;
            break;
        case 6:
            e.cy = r.top - p.y;
            flags = 10;
            break;
        case 7:
            e.cx = r.right - p.x;
            flags = 5;
            break;
        case 8:
            e.cx = r.left - p.x;
            flags = 5;
            break;
        default: break;
        }
        // A middle handle ignores movement along its own side, so such movement does not count as
        // a change.
        if (hit <= 4) changed = p != previous;
        else if (hit <= 6) changed = p.y != previous.y;
        else changed = p.x != previous.x;
    } else {
        // Unknown codes leave the point, flags and extent as the caller passed them.
        return FALSE;
    }
    if (rulerFlags) *rulerFlags = flags;
    if (extent) *extent = e;
    return changed;
}

void CVlxObjBaseEx::ApplyTrackPoint(plat::Point* current, LONG, LONG x, LONG y)
{
    if (current) *current = {x, y};
}

// Writes the dragged sides into the rectangle. Handle numbers are those of GetTrackInfo, and x and
// y are document coordinates except for code -2000.
void CVlxObjBaseEx::SetBounds(LONG hit, LONG x, LONG y)
{
    const auto style = QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle);
    plat::Rect r;
    if (!style || FAILED(style->GetRect(&r))) return;
    switch (hit) {
    case 1:
        r.left = x;
        r.top = y;
        break;
    case 2:
        r.right = x;
        r.top = y;
        break;
    case 3:
        r.left = x;
        r.bottom = y;
        break;
    case 4:
        r.right = x;
        r.bottom = y;
        break;
    case 5: r.top = y; break;
    case 6: r.bottom = y; break;
    case 7: r.left = x; break;
    case 8: r.right = x; break;
    // Here x and y are a new width and height, with the top left corner fixed: left 100 and x 250
    // put the right side at 350. A value of zero or less leaves that dimension as it is.
    case -2000:
        if (x > 0) r.right = r.left + x;
        if (y > 0) r.bottom = r.top + y;
        break;
    default: break;
    }
    // A handle may be dragged past the opposite side: left 400 with right 300 becomes 300 to 400.
    // This comes first, so that the clamping gets an ordered rectangle.
    r.Normalize();
    ClampRectToPage(&r, true);
    style->SetRect(&r);
    UpdatePosition();
}
