/*
 * Lets the designer move, stretch, turn, convert and edit a line through its two end points. Hit
 * code 0 means the whole line, 1 the first end and 2 the second. The methods read the end points
 * afresh from the object with ReadLine, compute new ones and, when the change is final, store them
 * with WriteLine; the feedback methods only draw. The core keeps a separate position box, which
 * UpdatePosition derives from the end points and which must follow them after a change.
 */
#include "designer/model/VlxLineObjEx.h"

#include "common/KeyState.h"
#include "common/ObjectPainters.h"
#include "common/PointGeometry.h"
#include "common/RoundingAndAngles.h"
#include "designer/model/DesignerCursors.h"
#include "designer/model/FeedbackPainters.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/PageAppliers.h"
#include "designer/model/PageArea.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IPointList.h"
#include "objects/api/IRectStyle.h"
#include "common/LentPoints.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/VirtualKeys.h"

#include <algorithm>
#include <utility>

VLX_IMPLEMENT_SERIAL(CVlxLineObjEx, &CVlxObjBaseEx::ClassRecord(), 1)

namespace {
constexpr int kLineEndCursor = 701;
} // namespace

// False when the object offers no line shape or the read fails; data may then not be used.
bool CVlxLineObjEx::ReadLine(LineShapeData* data) const
{
    const auto shape = QueryObjectInterface<ILineShape>(m_object, IID_ILineShape);
    return shape && SUCCEEDED(shape->GetLineData(data));
}

void CVlxLineObjEx::WriteLine(const LineShapeData& data) const
{
    if (const auto shape = QueryObjectInterface<ILineShape>(m_object, IID_ILineShape)) shape->SetLineData(&data);
}

void CVlxLineObjEx::DrawFeedbackLine(plat::DeviceContext* dc, plat::Point from, plat::Point to,
                                     const LineShapeData& data, plat::Rect* bounds)
{
    LineStyleBlock pen = data.style;
    const bool outline = OutlineMode();
    if (outline) {
        pen.width = 0;
        pen.dashStyle = kDashSolid;
        pen.colour = kOutlineFeedbackColour;
    } else {
        pen.colour = FeedbackColour(dc, data.style.colour);
    }
    // With the XOR pen a black background leaves the screen unchanged, so the gaps of a dashed
    // line do not show up as a solid band.
    const COLORREF oldBackground = dc->SetBkColor(0);
    DrawStyledLine(dc, from, to, pen);
    dc->SetBkColor(oldBackground);
    // In outline mode, or with null bounds, the caller's bounds stay as they were.
    if (outline || !bounds) return;
    // The margin is the line width but at least 40: a width of 25 gives 40, a width of 100 gives
    // 100.
    const LONG margin = data.style.width <= 40 ? 40 : data.style.width;
    UniteBounds(bounds, FeedbackBounds(Document(), plat::Rect(from, to), margin));
}

void CVlxLineObjEx::DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                                    VlxMeasureLineList* lines)
{
    LineShapeData data;
    if (!dc || !ReadLine(&data)) return;
    const plat::Point from(data.points.x1 + dx, data.points.y1 + dy);
    const plat::Point to(data.points.x2 + dx, data.points.y2 + dy);
    // Drawing the same line twice with the XOR pen removes it again; the old mode is put back so
    // that later drawing is not affected.
    const int oldRop = xorPen ? dc->SetROP2(plat::R2_XORPEN) : 0;
    DrawFeedbackLine(dc, from, to, data, bounds);
    if (xorPen) dc->SetROP2(oldRop);
    if (lines) {
        lines->items.push_back({kMeasureVertical, from.x, from.y});
        lines->items.push_back({kMeasureHorizontal, from.x, from.y});
    }
}

void CVlxLineObjEx::DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                                       VlxMeasureLineList* lines)
{
    LineShapeData data;
    // Only the ends can be stretched. The end that is not dragged keeps its stored place.
    if (!dc || !ReadLine(&data) || (hit != 1 && hit != 2)) return;
    plat::Point from(data.points.x1, data.points.y1);
    plat::Point to(data.points.x2, data.points.y2);
    (hit == 1 ? from : to) = {x, y};
    const int oldRop = dc->SetROP2(plat::R2_XORPEN);
    DrawFeedbackLine(dc, from, to, data, bounds);
    dc->SetROP2(oldRop);
    if (lines) {
        lines->items.push_back({kMeasureVertical, x, y});
        lines->items.push_back({kMeasureHorizontal, x, y});
    }
}

void CVlxLineObjEx::OffsetBy(LONG dx, LONG dy)
{
    LineShapeData data;
    // A locked line does not move. Otherwise both ends shift equally, which keeps length and
    // slope.
    if (IsLocked() || !ReadLine(&data)) return;
    data.points.x1 += dx;
    data.points.y1 += dy;
    data.points.x2 += dx;
    data.points.y2 += dy;
    WriteLine(data);
    UpdatePosition();
}

void CVlxLineObjEx::GetTrackInfo(LONG hit, uint16_t* rulerFlags, plat::Size*)
{
    LineShapeData data;
    if (hit < 0 || hit > 2 || !ReadLine(&data)) return;
    // A whole move is tracked by the first end, the same point that carries the measure lines in
    // DrawMoveOutline.
    m_trackedPoint =
        hit == 2 ? plat::Point(data.points.x2, data.points.y2) : plat::Point(data.points.x1, data.points.y1);
    if (rulerFlags) *rulerFlags |= 3;
}

BOOL CVlxLineObjEx::ComputeTrackRect(LONG hit, LONG previousX, LONG previousY, plat::Point* point, uint16_t* rulerFlags,
                                     plat::Size*)
{
    if (!point || hit < 0 || hit > 2 || !Core()) return FALSE;
    if (hit == 0) {
        plat::Rect position;
        Core()->GetPosition(&position.left, &position.top, &position.right, &position.bottom);
        // The position box is moved by the drag distance and clamped, and the clamp's correction
        // is added to the point. If clamping shifts the box's left from -30 to 0, a point at x 20
        // becomes 50, so the line stops at the page edge with its shape intact.
        position.Offset(*point - m_startPoint);
        const plat::Point before = position.TopLeft();
        ClampRectToPage(&position, false);
        *point = *point + (position.TopLeft() - before);
    } else {
        ClampPointToPage(point);
    }
    if (rulerFlags) *rulerFlags |= 3;
    // FALSE when the clamped point equals the previous one, as when the mouse goes on beyond the
    // page edge.
    return *point != plat::Point(previousX, previousY);
}

void CVlxLineObjEx::SetBounds(LONG hit, LONG x, LONG y)
{
    LineShapeData data;
    if (!ReadLine(&data)) return;
    if (hit == 1) {
        data.points.x1 = x;
        data.points.y1 = y;
    } else if (hit == 2) {
        data.points.x2 = x;
        data.points.y2 = y;
    }
    // Both coordinates are swapped together, so the segment is the same and only its ends trade
    // numbers. Dragging end 1 of (100,100)-(300,200) to (400,50) stores (300,200)-(400,50); the
    // dragged end is now end 2. A vertical line is not swapped.
    if (data.points.x2 < data.points.x1) {
        std::swap(data.points.x1, data.points.x2);
        std::swap(data.points.y1, data.points.y2);
    }
    WriteLine(data);
}

void CVlxLineObjEx::GetHandlePoints(VlxHandleList* handles)
{
    LineShapeData data;
    if (!handles || !ReadLine(&data)) return;
    // The handles are appended to whatever the list holds, so a caller reusing a list must clear
    // it first, as GetRotateHandle does.
    handles->items.push_back({1, data.points.x1, data.points.y1, 0});
    handles->items.push_back({2, data.points.x2, data.points.y2, 0});
}

BOOL CVlxLineObjEx::SetTrackCursor(LONG hit)
{
    // The base serves the move cursor. For an end it returns FALSE if the object has no rectangle,
    // and the line's own cursor is used.
    if (CVlxObjBaseEx::SetTrackCursor(hit)) return TRUE;
    if (hit != 1 && hit != 2) return FALSE;
    plat::SetCursor(LoadDesignerCursor(kLineEndCursor));
    return TRUE;
}

void CVlxLineObjEx::UpdatePosition()
{
    LineShapeData data;
    if (!Core() || !ReadLine(&data)) return;
    plat::Rect r(data.points.x1, data.points.y1, data.points.x2, data.points.y2);
    r.Normalize();
    // A level or upright line would give an empty box that contains no point. One unit is added
    // instead: y 500 at both ends gives top 500 and bottom 501.
    if (r.right == r.left) r.right = r.left + 1;
    if (r.bottom == r.top) r.bottom = r.top + 1;
    Core()->SetPosition(r.left, r.top, r.right, r.bottom);
}

void CVlxLineObjEx::CopyAttributesFrom(CVlxObjectBase* source)
{
    CVlxObjBaseEx::CopyAttributesFrom(source);
    LineShapeData data;
    if (!source || !source->Core() || !ReadLine(&data)) return;
    if (const auto style = QueryObjectInterface<ILineStyle>(source, IID_ILineStyle))
        style->GetLineStyle(reinterpret_cast<LONG*>(&data.style));
    plat::Rect r;
    const auto rect = QueryObjectInterface<IRectStyle>(source, IID_IRectStyle);
    const auto list = QueryObjectInterface<IPointList>(source, IID_IPointList);
    // The line runs along the bottom edge of a rectangle, (100,100,400,300) giving
    // (100,300)-(400,300). A point list gives its first and last points and drops those between;
    // any other source gives the bottom of its position box.
    if (rect && SUCCEEDED(rect->GetRect(&r))) {
        data.points = {r.left, r.bottom, r.right, r.bottom};
    } else if (LentPoints points(list.Get()); list && points.Count() > 0) {
        const ShapePoint first = points[0];
        const ShapePoint last = points[points.Count() - 1];
        data.points = {first.x, first.y, last.x, last.y};
    } else {
        source->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
        data.points = {r.left, r.bottom, r.right, r.bottom};
    }
    WriteLine(data);
    UpdatePosition();
}

// The result tells SnapPoint to leave out the ordinary snapping, which could pull the point off
// its angle again.
bool CVlxLineObjEx::ConstrainToOtherEnd(LONG hit, plat::Point* point)
{
    LineShapeData data;
    if (!point || (hit != 1 && hit != 2) || !IsKeyDown(plat::VK_SHIFT) || !Document() || !ReadLine(&data)) return false;
    const plat::Point anchor =
        hit == 1 ? plat::Point(data.points.x2, data.points.y2) : plat::Point(data.points.x1, data.points.y1);
    Document()->ConstrainAngle(&point->x, &point->y, 15, anchor.x, anchor.y);
    return true;
}

void CVlxLineObjEx::SnapPoint(LONG hit, plat::Point* point)
{
    if (!ConstrainToOtherEnd(hit, point)) CVlxObjBaseEx::SnapPoint(hit, point);
}

void CVlxLineObjEx::ConstrainRotatePoint(LONG hit, plat::Point* point) { ConstrainToOtherEnd(hit, point); }

// Code 2 picks the second end as the dragged one, any other code the first. Call it only after
// ReadLine has succeeded for this line.
void CVlxLineObjEx::RotatedEnds(LONG code, LONG x, LONG y, plat::Point* moved, plat::Point* other)
{
    LineShapeData data;
    ReadLine(&data);
    plat::Point centre;
    GetRotateCenter(&centre);
    const plat::Point m =
        code == 2 ? plat::Point(data.points.x2, data.points.y2) : plat::Point(data.points.x1, data.points.y1);
    const plat::Point o =
        code == 2 ? plat::Point(data.points.x1, data.points.y1) : plat::Point(data.points.x2, data.points.y2);
    RotatePointToDirection(moved, centre.x, centre.y, m.x, m.y, x, y);
    // The other end is turned by the angle between the dragged end's old direction and the mouse
    // direction, both seen from the midpoint.
    const double angle = AngleDiff(LineAngle(centre.x, centre.y, m.x, m.y), LineAngle(centre.x, centre.y, x, y));
    RotatePointAround(other, centre.x, centre.y, o.x, o.y, angle);
}

void CVlxLineObjEx::DrawRotateFeedback(plat::DeviceContext* dc, LONG code, LONG x, LONG y, LONG extra)
{
    LineShapeData data;
    if (!dc || !ReadLine(&data)) return;
    plat::Point moved, other;
    RotatedEnds(code, x, y, &moved, &other);
    // The drawing mode is the one already set in dc, and no bounds are collected.
    DrawFeedbackLine(dc, moved, other, data, nullptr);
    CVlxObjBaseEx::DrawRotateFeedback(dc, code, x, y, extra);
}

void CVlxLineObjEx::GetRotateHandle(VlxHandleList* handles)
{
    if (handles) handles->items.clear();
    GetHandlePoints(handles);
}

void CVlxLineObjEx::ApplyRotation(LONG code, LONG x, LONG y)
{
    LineShapeData data;
    if (!ReadLine(&data)) return;
    plat::Point centre;
    GetRotateCenter(&centre);
    plat::Point moved, other;
    RotatedEnds(code, x, y, &moved, &other);
    // The far end is the dragged end reflected through the centre.
    other = {2 * centre.x - moved.x, 2 * centre.y - moved.y};
    // Each end keeps its number here, even if the turn brings end 1 to the right. With centre
    // (200,100) and the dragged end at (200,200), the other is stored as (200,0).
    if (code == 2) data.points = {other.x, other.y, moved.x, moved.y};
    else data.points = {moved.x, moved.y, other.x, other.y};
    WriteLine(data);
}

BOOL CVlxLineObjEx::UsesPageSet(const VlxPageEntry* entry, BOOL single)
{
    if (!entry || entry->group == 1) return FALSE;
    if (entry->page == kPageLineAttr) return TRUE;
    // The position page is for a single object only.
    if (entry->page == kPageLinePosition) return single;
    return CVlxObjBaseEx::UsesPageSet(entry, single);
}

LONG CVlxLineObjEx::ApplyPages(CVlxPropertySheet* sheet, BOOL single)
{
    ApplyLineAttrPage(sheet, m_object);
    ApplyLinePositionPage(sheet, m_object);
    return CVlxObjBaseEx::ApplyPages(sheet, single);
}

// A given point receives the midpoint and m_rotateCenter stays untouched; a null point stores it
// in m_rotateCenter. Nothing changes if the line cannot be read.
void CVlxLineObjEx::GetRotateCenter(plat::Point* point)
{
    LineShapeData data;
    if (!ReadLine(&data)) return;
    const plat::Point centre((data.points.x1 + data.points.x2) / 2, (data.points.y1 + data.points.y2) / 2);
    if (point) *point = centre;
    else m_rotateCenter = centre;
}
