// Rotation tracking of the extension base. The base has no rotation handles; kinds that
// turn give their handles, centre and feedback.
#include "designer/model/VlxObjBaseEx.h"

#include "common/DeviceUnitsScope.h"
#include "common/KeyState.h"
#include "common/QorSelectObject.h"
#include "common/RoundingAndAngles.h"
#include "designer/model/FeedbackPainters.h"
#include "designer/model/ModelMessages.h"
#include "designer/model/ViewMessaging.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/VirtualKeys.h"

#include <cstdlib>

// Starts a rotation if one of the kind's handles carries the code. The base list is empty, so a
// kind must override GetRotateHandle before anything can turn.
void CVlxObjBaseEx::BeginRotate(plat::DeviceContext* dc, LONG code, LONG)
{
    VlxHandleList handles;
    GetRotateHandle(&handles);
    // Cleared before the search, so that an unknown code leaves the later TrackRotate and
    // EndRotate calls without effect.
    m_rotating = false;
    for (const VlxHandle& handle : handles.items) {
        if (handle.code != code) continue;
        m_rotating = true;
        // Null makes the kind write m_rotateCenter, which the start angle two lines below already
        // needs.
        GetRotateCenter(nullptr);
        m_currentPoint = {handle.x, handle.y};
        m_startAngle = LineAngle(m_rotateCenter.x, m_rotateCenter.y, handle.x, handle.y);
        // Kept in device units, because TrackRotate adds pixel offsets to it; m_currentPoint stays
        // in document units.
        m_rotateStart = DocToDevice(dc, m_currentPoint);
        m_savedFeedbackRect.SetRectEmpty();
        m_measureLines.items.clear();
        DrawRotateTracker(dc, code, &m_currentPoint, nullptr);
        return;
    }
}

// The offsets count from the start of the drag, not from the last call. With a start at pixel
// (100, 50), calls with (10, 0) and then (15, 0) give (110, 50) and (115, 50).
void CVlxObjBaseEx::TrackRotate(plat::DeviceContext* dc, LONG code, LONG dx, LONG dy)
{
    if (!m_rotating) return;
    plat::Point p = DeviceToDoc(dc, m_rotateStart + plat::Point(dx, dy));
    ConstrainRotatePoint(code, &p);
    if (p == m_currentPoint) return;
    // The tracker needs the point it last drew at to take that image away, so it is saved before
    // being overwritten.
    const plat::Point old = m_currentPoint;
    m_currentPoint = p;
    DrawRotateTracker(dc, code, &old, &m_currentPoint);
}

// Ignores the final offsets and uses the point that the last TrackRotate stored, which is also the
// point where the feedback stands.
void CVlxObjBaseEx::EndRotate(plat::DeviceContext* dc, LONG code, LONG, LONG, BOOL apply)
{
    // Nothing was drawn when no rotation began, so there is nothing to remove.
    if (!m_rotating) return;
    m_rotating = false;
    // The feedback must go before the bitmaps do: full mode removes it by transferring the current
    // bitmap once more.
    DrawRotateTracker(dc, code, nullptr, &m_currentPoint);
    DeleteFeedbackBitmaps();
    const double angle = LineAngle(m_rotateCenter.x, m_rotateCenter.y, m_currentPoint.x, m_currentPoint.y);
    // Compares angles, not points: a handle pulled straight away from the centre has not turned
    // the object, so no undo step is sent.
    if (!apply || angle == m_startAngle) return;
    UndoObjectList objects{m_object};
    // The undo list names the object and holds no angle, so it is sent while the object is still
    // unturned.
    SendUndo(Document(), kUndoRotate, &objects);
    ApplyRotation(code, m_currentPoint.x, m_currentPoint.y);
    UpdatePosition();
}

// Called for each tracked point, so pressing or releasing Shift during the drag takes effect with
// the next movement.
void CVlxObjBaseEx::ConstrainRotatePoint(LONG, plat::Point* point)
{
    if (point && Document() && IsKeyDown(plat::VK_SHIFT))
        Document()->ConstrainAngle(&point->x, &point->y, 15, m_rotateCenter.x, m_rotateCenter.y);
}

// The base marks just the rotation centre, a hollow ring around a filled disc, and ignores the
// tracked point. Kinds override it to show the turned shape.
void CVlxObjBaseEx::DrawRotateFeedback(plat::DeviceContext* dc, LONG, LONG, LONG, LONG)
{
    if (!dc) return;
    plat::Point centre;
    GetRotateCenter(&centre);
    plat::Size radii[2] = {{40, 40}, {20, 20}};
    // Centre and radii are converted while the context still has its document mapping; the scope
    // below switches to pixels.
    dc->LPtoDP(&centre);
    dc->LPtoDP(&radii[0]);
    dc->LPtoDP(&radii[1]);
    DeviceUnitsScope pixels(dc);
    plat::Pen pen;
    pen.CreatePen(plat::PS_SOLID, 1, kOutlineFeedbackColour);
    CQorSelectObject<plat::Pen> selectPen(dc, &pen);
    {
        CQorSelectObject<plat::GdiObject> hollow(dc, plat::HOLLOW_BRUSH);
        // The converted width takes the sign of the horizontal scale, so the absolute value keeps
        // the radius positive.
        const LONG r = std::abs(radii[0].cx);
        dc->Ellipse(centre.x - r, centre.y - r, centre.x + r, centre.y + r);
    }
    // In exclusive-or mode a white fill inverts the screen, so drawing the disc a second time
    // restores it.
    plat::Brush white;
    white.CreateSolidBrush(0xFFFFFF);
    CQorSelectObject<plat::Brush> selectBrush(dc, &white);
    const LONG r = std::abs(radii[1].cx);
    dc->Ellipse(centre.x - r, centre.y - r, centre.x + r, centre.y + r);
}

// With xorPen FALSE the drawing mode is left alone. The bitmap renderer uses that, since its
// exclusive-or happens later in the transfer.
void CVlxObjBaseEx::DrawRotateFeedbackXor(plat::DeviceContext* dc, LONG code, LONG x, LONG y, LONG extra, BOOL xorPen)
{
    if (!dc) return;
    const int oldRop = xorPen ? dc->SetROP2(plat::R2_XORPEN) : 0;
    DrawRotateFeedback(dc, code, x, y, extra);
    if (xorPen) dc->SetROP2(oldRop);
}

// Tests a box reaching 80 units to each side of a handle: one at (500, 300) answers for (430,
// 370). Where boxes overlap the earlier handle wins; -1 means none was hit.
LONG CVlxObjBaseEx::HitTestRotateHandle(LONG x, LONG y)
{
    VlxHandleList handles;
    GetRotateHandle(&handles);
    for (const VlxHandle& h : handles.items)
        if (plat::Rect(h.x - 80, h.y - 80, h.x + 80, h.y + 80).PtInRect({x, y})) return h.code;
    return -1;
}

void CVlxObjBaseEx::GetRotateHandle(VlxHandleList* handles)
{
    if (handles) handles->items.clear();
}

// Called by EndRotate after the undo step is sent and before UpdatePosition; a kind that turns
// changes its data here.
void CVlxObjBaseEx::ApplyRotation(LONG, LONG, LONG) {}

void CVlxObjBaseEx::DrawRotateHandle(plat::DeviceContext* dc, plat::Rect)
{
    if (!m_object || m_object->IsTableCellField()) return;
    VlxHandleList handles;
    GetRotateHandle(&handles);
    for (const VlxHandle& h : handles.items) DrawMarker(dc, h.x, h.y);
}

// A kind with rotation handles has to override this and fill m_rotateCenter for a null point,
// because both the start and the end angle are measured from it.
void CVlxObjBaseEx::GetRotateCenter(plat::Point*) {}
