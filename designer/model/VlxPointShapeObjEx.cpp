/*
 * Draws, tracks and edits shapes stored as a list of vertices. Drag feedback works on a local copy
 * of the points and passes through DrawShapeFeedback; edits go through a VertexBlock, which is
 * changed and then committed. Hit code 0 stands for the whole shape and code n for vertex n - 1.
 * The shape also carries a four-cornered frame, kept beside the vertices, which supplies the
 * rotation centre and handles, so edits must shift, turn or refit it too. The two derived classes
 * supply line style, fill, property pages and conversion from other objects.
 */
#include "designer/model/VlxPointShapeObjEx.h"

#include "common/DeviceUnitsScope.h"
#include "common/KeyState.h"
#include "common/LentPoints.h"
#include "common/PointGeometry.h"
#include "common/QorSelectObject.h"
#include "common/RoundingAndAngles.h"
#include "designer/model/DesignerCursors.h"
#include "designer/model/FeedbackPainters.h"
#include "platform/gdi/Region.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/PageAppliers.h"
#include "designer/model/PageArea.h"
#include "designer/model/VertexBlock.h"
#include "document/api/IFileComponent.h"
#include "objects/api/ILineShape.h"
#include "objects/api/IPointList.h"
#include "objects/api/IRectStyle.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/VirtualKeys.h"

#include <algorithm>
#include <cstdlib>

VLX_IMPLEMENT_SERIAL(CVlxPolyGonObjEx, &CVlxObjBaseEx::ClassRecord(), 1)
VLX_IMPLEMENT_SERIAL(CVlxPolyLineObjEx, &CVlxObjBaseEx::ClassRecord(), 1)

namespace {

constexpr int kVertexCursor = 701;

// Needs at least one point, since it starts from front(); the callers return early on an empty
// list. Right and bottom are the largest coordinates themselves, so (10,20) and (50,20) give a
// rectangle of zero height.
plat::Rect BoundsOfPoints(const std::vector<plat::Point>& points)
{
    plat::Rect r(points.front(), points.front());
    for (const plat::Point& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

} // namespace

// Hands out a bare pointer without a reference for the caller, so it must not be kept beyond the
// life of m_object. Null when the object, its core or the interface is absent.
IPointList* CVlxPointShapeObjEx::PointList() const
{
    return m_object && m_object->Core() ? QueryObjectInterface<IPointList>(m_object, IID_IPointList).Get() : nullptr;
}

// With four vertices, index 3 is anchored to 2. Index 0 has no predecessor: a closed shape wraps
// round to 3, an open one uses its other neighbour, 1. That last case needs two vertices, which
// Editable demands of an open shape.
int CVlxPointShapeObjEx::AnchorIndex(int index, int count) const
{
    if (index > 0) return index - 1;
    return m_closed ? count - 1 : 1;
}

// Common painter for move, resize and rotate feedback. Points arrive in document units and are
// drawn in pixels, while the bounds are computed from the document-unit points.
void CVlxPointShapeObjEx::DrawShapeFeedback(plat::DeviceContext* dc, const std::vector<plat::Point>& points, bool fill,
                                            plat::Rect* bounds)
{
    if (!dc || points.empty()) return;
    const bool outline = OutlineMode();
    const LineStyleBlock style = OutlineStyle();
    // Points and pen width have to be converted here, while the context still maps document units;
    // inside the DeviceUnitsScope below coordinates are already pixels.
    std::vector<plat::Point> device = points;
    dc->LPtoDP(device.data(), static_cast<int>(device.size()));
    plat::Size width(style.width, style.width);
    dc->LPtoDP(&width);
    FillBlock fillBlock;
    // Outline mode suppresses the fill even when the caller asks for it, and an open shape is not
    // filled at all.
    const bool filled = fill && !outline && m_closed && GetFill(&fillBlock) && !fillBlock.FillsNothing();
    {
        DeviceUnitsScope pixels(dc);
        dc->SetBkColor(0);
        // The gaps of a dashed border leave what lies under the feedback untouched.
        dc->SetBkMode(plat::TRANSPARENT);
        plat::Pen pen;
        // The border's dash style numbers are the pen styles, "none" included.
        if (outline) pen.CreatePen(plat::PS_SOLID, 1, kOutlineFeedbackColour);
        else pen.CreatePen(style.dashStyle, std::max(1, std::abs(width.cx)), FeedbackColour(dc, style.colour));
        CQorSelectObject<plat::Pen> selectPen(dc, &pen);
        const int count = static_cast<int>(device.size());
        plat::Region area;
        // The region uses the context's own polygon fill mode, so a self-crossing outline gets the
        // same interior here as from Polygon. If the region or the pattern fails, the solid brush
        // below takes over.
        const bool patterned = filled && area.CreatePolygonRgn(device.data(), count, dc->GetPolyFillMode()) &&
                               FillFeedbackPattern(Document(), dc, &area, fillBlock);
        if (filled && !patterned) {
            plat::Brush brush;
            // A plain fill shows its background colour; another pattern that could not be painted
            // falls back to its foreground colour.
            const COLORREF shown =
                fillBlock.pattern == kPlainPattern ? static_cast<COLORREF>(fillBlock.background) : fillBlock.foreground;
            brush.CreateSolidBrush(FeedbackColour(dc, shown));
            CQorSelectObject<plat::Brush> selectBrush(dc, &brush);
            dc->Polygon(device.data(), count);
        } else if (m_closed) {
            // Reached for an unfilled closed shape and also after a painted pattern, where a solid
            // brush would cover the pattern; the hollow one adds just the border.
            CQorSelectObject<plat::GdiObject> hollow(dc, plat::HOLLOW_BRUSH);
            dc->Polygon(device.data(), count);
        } else {
            dc->Polyline(device.data(), count);
        }
    }
    // In outline mode the caller's bounds stay as they were. Otherwise they grow by the shape plus
    // a margin of at least 40: a line width of 25 gives 40, a width of 60 gives 60.
    if (outline || !bounds) return;
    const LONG margin = style.width <= 40 ? 40 : style.width;
    UniteBounds(bounds, FeedbackBounds(Document(), BoundsOfPoints(points), margin));
}

// Shows the shape displaced by (dx, dy) without touching the stored vertices. With xorPen set,
// drawing the same outline a second time removes it, so the raster mode is switched around the
// call and then put back.
void CVlxPointShapeObjEx::DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                                          VlxMeasureLineList* lines)
{
    std::vector<plat::Point> points;
    {
        const LentPoints lent(PointList());
        for (int i = 0; i < lent.Count(); ++i) points.emplace_back(lent[i].x + dx, lent[i].y + dy);
    }
    if (!dc || points.empty()) return;
    const int oldRop = xorPen ? dc->SetROP2(plat::R2_XORPEN) : 0;
    DrawShapeFeedback(dc, points, true, bounds);
    if (xorPen) dc->SetROP2(oldRop);
    // Both measuring lines start at the first displaced vertex, not at a corner of the bounding
    // box.
    if (lines) {
        lines->items.push_back({kMeasureVertical, points[0].x, points[0].y});
        lines->items.push_back({kMeasureHorizontal, points[0].x, points[0].y});
    }
}

// Previews a vertex drag by replacing one point in the local copy; the stored shape changes only
// in SetBounds. Code 0 is refused, as it names no vertex.
void CVlxPointShapeObjEx::DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                                             VlxMeasureLineList* lines)
{
    std::vector<plat::Point> points;
    {
        const LentPoints lent(PointList());
        for (int i = 0; i < lent.Count(); ++i) points.emplace_back(lent[i].x, lent[i].y);
    }
    const int count = static_cast<int>(points.size());
    if (!dc || !Editable(count) || hit < 1 || hit > count) return;
    points[hit - 1] = {x, y};
    const int oldRop = dc->SetROP2(plat::R2_XORPEN);
    // No fill is requested, so even a filled polygon shows just its border while a vertex is
    // dragged.
    DrawShapeFeedback(dc, points, false, bounds);
    dc->SetROP2(oldRop);
    if (lines) {
        lines->items.push_back({kMeasureVertical, x, y});
        lines->items.push_back({kMeasureHorizontal, x, y});
    }
}

// A locked object or an empty list is left alone. Vertices and frame corners shift by the same
// amount, which keeps a turned frame turned without a refit.
void CVlxPointShapeObjEx::OffsetBy(LONG dx, LONG dy)
{
    if (IsLocked()) return;
    VertexBlock block(PointList());
    if (block.Count() == 0) return;
    for (int i = 0; i < block.Count(); ++i) {
        block[i].x += dx;
        block[i].y += dy;
    }
    for (ShapePoint& corner : block.Frame().corners) {
        corner.x += dx;
        corner.y += dy;
    }
    block.Commit();
    // Must follow Commit, because UpdatePosition reads the vertices back from the object's list.
    UpdatePosition();
}

void CVlxPointShapeObjEx::GetTrackInfo(LONG hit, uint16_t* rulerFlags, plat::Size*)
{
    const LentPoints lent(PointList());
    if (hit < 0 || hit > lent.Count() || lent.Count() == 0) return;
    // A whole-shape drag, code 0, tracks the first vertex; code 3 tracks index 2.
    const ShapePoint& p = lent[hit == 0 ? 0 : hit - 1];
    m_trackedPoint = {p.x, p.y};
    if (rulerFlags) *rulerFlags |= 3;
}

// Returns TRUE only if the resulting point differs from the previous one. Just the whole-shape
// drag is held to the page here; a vertex drag keeps the point it was given.
BOOL CVlxPointShapeObjEx::ComputeTrackRect(LONG hit, LONG previousX, LONG previousY, plat::Point* point,
                                           uint16_t* rulerFlags, plat::Size*)
{
    if (!point || !Core()) return FALSE;
    if (hit == 0) {
        plat::Rect position;
        Core()->GetPosition(&position.left, &position.top, &position.right, &position.bottom);
        // The position is moved by the pointer's travel since m_startPoint and then clamped, and
        // the clamp's correction is added to the pointer. If the pointer went 30 left and the
        // clamp pushes the rectangle 20 back to the right, the point ends 10 left of the start.
        position.Offset(*point - m_startPoint);
        const plat::Point before = position.TopLeft();
        ClampRectToPage(&position, false);
        *point = *point + (position.TopLeft() - before);
    }
    if (rulerFlags) *rulerFlags |= 3;
    return *point != plat::Point(previousX, previousY);
}

// Ends a vertex drag by storing (x, y) as vertex hit - 1. The frame is refitted before the commit
// so that both are written together.
void CVlxPointShapeObjEx::SetBounds(LONG hit, LONG x, LONG y)
{
    VertexBlock block(PointList());
    if (!Editable(block.Count()) || hit < 1 || hit > block.Count()) return;
    block[hit - 1] = {x, y};
    block.RefitFrame();
    block.Commit();
}

void CVlxPointShapeObjEx::GetHandlePoints(VlxHandleList* handles)
{
    if (!handles) return;
    const LentPoints lent(PointList());
    // Codes are the index plus one, leaving 0 free for the whole shape; the methods taking a hit
    // code subtract that one again.
    for (int i = 0; i < lent.Count(); ++i) handles->items.push_back({i + 1, lent[i].x, lent[i].y, 0});
}

// The base class gets the first say; only codes above 0 that it leaves unhandled receive the
// vertex cursor.
BOOL CVlxPointShapeObjEx::SetTrackCursor(LONG hit)
{
    if (CVlxObjBaseEx::SetTrackCursor(hit)) return TRUE;
    if (hit <= 0) return FALSE;
    plat::SetCursor(LoadDesignerCursor(kVertexCursor));
    return TRUE;
}

// Derives the object's position from its vertices, so it has to run after they change.
void CVlxPointShapeObjEx::UpdatePosition()
{
    std::vector<plat::Point> points;
    {
        const LentPoints lent(PointList());
        for (int i = 0; i < lent.Count(); ++i) points.emplace_back(lent[i].x, lent[i].y);
    }
    if (!Core() || points.empty()) return;
    plat::Rect r = BoundsOfPoints(points);
    // A flat shape would give an empty rectangle, so each zero extent is widened by one: a level
    // line from (10,20) to (50,20) is positioned at 10,20,50,21.
    if (r.right == r.left) r.right = r.left + 1;
    if (r.bottom == r.top) r.bottom = r.top + 1;
    Core()->SetPosition(r.left, r.top, r.right, r.bottom);
}

// With Shift down the point is constrained about the neighbouring vertex and the base class's
// snapping is skipped. Any failed condition, such as code 0 or too few vertices, falls through to
// the base.
void CVlxPointShapeObjEx::SnapPoint(LONG hit, plat::Point* point)
{
    if (point && hit >= 1 && IsKeyDown(plat::VK_SHIFT) && Document()) {
        const LentPoints lent(PointList());
        if (Editable(lent.Count()) && hit <= lent.Count()) {
            const ShapePoint& anchor = lent[AnchorIndex(hit - 1, lent.Count())];
            Document()->ConstrainAngle(&point->x, &point->y, 15, anchor.x, anchor.y);
            return;
        }
    }
    CVlxObjBaseEx::SnapPoint(hit, point);
}

// Measures from the stored corner rather than the last pointer position, so repeated feedback does
// not accumulate. Preview and final rotation both use it and therefore agree. The centre must not
// be null, as it is read right after being filled.
bool CVlxPointShapeObjEx::RotationAngle(LONG code, LONG x, LONG y, plat::Point* centre, double* angle)
{
    PointListBlock block;
    IPointList* list = PointList();
    if (code < 1 || code > 4 || !list || FAILED(list->GetPoints(&block))) return false;
    GetRotateCenter(centre);
    const ShapePoint& corner = block.frame.corners[code - 1];
    *angle = AngleDiff(LineAngle(centre->x, centre->y, corner.x, corner.y), LineAngle(centre->x, centre->y, x, y));
    return true;
}

void CVlxPointShapeObjEx::DrawRotateFeedback(plat::DeviceContext* dc, LONG code, LONG x, LONG y, LONG extra)
{
    plat::Point centre;
    double angle = 0;
    if (!dc || !RotationAngle(code, x, y, &centre, &angle)) return;
    std::vector<plat::Point> points;
    {
        const LentPoints lent(PointList());
        for (int i = 0; i < lent.Count(); ++i) {
            plat::Point turned;
            RotatePointAround(&turned, centre.x, centre.y, lent[i].x, lent[i].y, angle);
            points.push_back(turned);
        }
    }
    DrawShapeFeedback(dc, points, true, nullptr);
    CVlxObjBaseEx::DrawRotateFeedback(dc, code, x, y, extra);
}

void CVlxPointShapeObjEx::GetRotateHandle(VlxHandleList* handles)
{
    if (!handles) return;
    // Unlike GetHandlePoints, which appends, this replaces the list; when the points cannot be
    // read or are too few it stays empty.
    handles->items.clear();
    PointListBlock block;
    IPointList* list = PointList();
    if (!list || FAILED(list->GetPoints(&block)) || !Editable(block.count)) return;
    for (int i = 0; i < 4; ++i)
        handles->items.push_back({i + 1, block.frame.corners[i].x, block.frame.corners[i].y, 0});
}

// Vertices and frame corners turn by one angle about one centre, fixed before the block is opened.
// Turning the frame instead of refitting it preserves its slant for the next rotation.
void CVlxPointShapeObjEx::ApplyRotation(LONG code, LONG x, LONG y)
{
    plat::Point centre;
    double angle = 0;
    if (!RotationAngle(code, x, y, &centre, &angle)) return;
    VertexBlock block(PointList());
    if (!Editable(block.Count())) return;
    auto turn = [&](ShapePoint& p) {
        plat::Point turned;
        RotatePointAround(&turned, centre.x, centre.y, p.x, p.y, angle);
        p = {turned.x, turned.y};
    };
    for (int i = 0; i < block.Count(); ++i) turn(block[i]);
    for (ShapePoint& corner : block.Frame().corners) turn(corner);
    block.Commit();
}

// The frame is refitted last, once every page has been applied, since the pages may have altered
// the vertices. The base class's result is dropped and 1 returned.
LONG CVlxPointShapeObjEx::ApplyPages(CVlxPropertySheet* sheet, BOOL single)
{
    ApplyStylePage(sheet);
    ApplyPolyPositionPage(sheet, m_object);
    CVlxObjBaseEx::ApplyPages(sheet, single);
    VertexBlock block(PointList());
    if (block.Count() > 0) {
        block.RefitFrame();
        block.Commit();
    }
    return 1;
}

// The centre is the midpoint of the opposite corners 0 and 2, in whole units: (0,0) and (5,8) give
// (2,4). A null point stores it in m_rotateCenter; if the points cannot be read, neither is
// written.
void CVlxPointShapeObjEx::GetRotateCenter(plat::Point* point)
{
    PointListBlock block;
    IPointList* list = PointList();
    if (!list || FAILED(list->GetPoints(&block))) return;
    const ShapePoint& a = block.frame.corners[0];
    const ShapePoint& c = block.frame.corners[2];
    const plat::Point centre((a.x + c.x) / 2, (a.y + c.y) / 2);
    if (point) *point = centre;
    else m_rotateCenter = centre;
}

// Tries the rectangle first, then the point list, then the position. A rectangle 0,0,40,20 becomes
// (0,0), (40,0), (40,20), (0,20), in order round the edge. The last resort uses the source's core
// unchecked, so callers test it beforehand.
std::vector<plat::Point> CVlxPointShapeObjEx::VerticesFrom(CVlxObjectBase* source)
{
    plat::Rect r;
    if (const auto rect = QueryObjectInterface<IRectStyle>(source, IID_IRectStyle);
        rect && SUCCEEDED(rect->GetRect(&r)))
        return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    if (const auto list = QueryObjectInterface<IPointList>(source, IID_IPointList)) {
        const LentPoints lent(list.Get());
        std::vector<plat::Point> points;
        for (int i = 0; i < lent.Count(); ++i) points.emplace_back(lent[i].x, lent[i].y);
        return points;
    }
    source->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
}

// ---- polygon ----------------------------------------------------------------------------

LineStyleBlock CVlxPolyGonObjEx::OutlineStyle() const
{
    PolygonBlock block;
    if (const auto shape = QueryObjectInterface<IPolygonShape>(m_object, IID_IPolygonShape))
        shape->GetPolygonData(&block);
    return block.line;
}

bool CVlxPolyGonObjEx::GetFill(FillBlock* fill) const
{
    PolygonBlock block;
    const auto shape = QueryObjectInterface<IPolygonShape>(m_object, IID_IPolygonShape);
    if (!shape || FAILED(shape->GetPolygonData(&block))) return false;
    *fill = block.fill;
    return true;
}

void CVlxPolyGonObjEx::ApplyStylePage(CVlxPropertySheet* sheet) { ApplyBackgroundPage(sheet, m_object); }

BOOL CVlxPolyGonObjEx::UsesPageSet(const VlxPageEntry* entry, BOOL single)
{
    if (!entry || entry->group == 1) return FALSE;
    if (entry->page == kPageBackground) return TRUE;
    // The vertex position page describes one shape, so it is offered for a single selection only
    // and the base class is not asked.
    if (entry->page == kPagePolyPosition) return single;
    return CVlxObjBaseEx::UsesPageSet(entry, single);
}

void CVlxPolyGonObjEx::CopyAttributesFrom(CVlxObjectBase* source)
{
    CVlxObjBaseEx::CopyAttributesFrom(source);
    const auto shape = QueryObjectInterface<IPolygonShape>(m_object, IID_IPolygonShape);
    if (!source || !source->Core() || !shape) return;
    // Starting from the polygon's own data keeps whatever the source cannot supply: one with only
    // a line style changes the border and leaves the fill.
    PolygonBlock block;
    shape->GetPolygonData(&block);
    if (const auto lineFill = QueryObjectInterface<ILineFill>(source, IID_ILineFill)) {
        lineFill->GetLineStyle(reinterpret_cast<LONG*>(&block.line));
        lineFill->GetFill(reinterpret_cast<LONG*>(&block.fill));
    } else if (const auto style = QueryObjectInterface<ILineStyle>(source, IID_ILineStyle)) {
        style->GetLineStyle(reinterpret_cast<LONG*>(&block.line));
    }
    shape->SetPolygonData(&block);
    ReplaceVertices(PointList(), VerticesFrom(source));
    UpdatePosition();
}

// ---- polyline ---------------------------------------------------------------------------

LineStyleBlock CVlxPolyLineObjEx::OutlineStyle() const
{
    LineStyleBlock line;
    if (const auto style = QueryObjectInterface<ILineStyle>(m_object, IID_ILineStyle))
        style->GetLineStyle(reinterpret_cast<LONG*>(&line));
    return line;
}

bool CVlxPolyLineObjEx::GetFill(FillBlock*) const { return false; }

void CVlxPolyLineObjEx::ApplyStylePage(CVlxPropertySheet* sheet) { ApplyLineAttrPage(sheet, m_object); }

BOOL CVlxPolyLineObjEx::UsesPageSet(const VlxPageEntry* entry, BOOL single)
{
    if (!entry || entry->group == 1) return FALSE;
    if (entry->page == kPageLineAttr) return TRUE;
    if (entry->page == kPagePolyPosition) return single;
    return CVlxObjBaseEx::UsesPageSet(entry, single);
}

void CVlxPolyLineObjEx::CopyAttributesFrom(CVlxObjectBase* source)
{
    CVlxObjBaseEx::CopyAttributesFrom(source);
    const auto own = QueryObjectInterface<ILineStyle>(m_object, IID_ILineStyle);
    if (!source || !source->Core() || !own) return;
    if (const auto style = QueryObjectInterface<ILineStyle>(source, IID_ILineStyle)) {
        LineStyleBlock line;
        style->GetLineStyle(reinterpret_cast<LONG*>(&line));
        own->SetLineStyle(reinterpret_cast<const LONG*>(&line));
    }
    std::vector<plat::Point> points;
    // A plain line is converted by its two end points; VerticesFrom might instead give the four
    // corners of its box.
    LineShapeData line;
    const auto shape = QueryObjectInterface<ILineShape>(source, IID_ILineShape);
    if (shape && SUCCEEDED(shape->GetLineData(&line)))
        points = {{line.points.x1, line.points.y1}, {line.points.x2, line.points.y2}};
    else points = VerticesFrom(source);
    ReplaceVertices(PointList(), points);
    UpdatePosition();
}
