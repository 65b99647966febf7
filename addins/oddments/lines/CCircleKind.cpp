/*
 * Keeps a circle, arc, pie or chord as ten points and turns handle drags, rotation, stored records
 * and copied attributes into changes of those points. Points 0 to 3 are the frame's corners, 4 to
 * 7 its side midpoints, and 8 and 9 the arc ends; a handle's number is the point's index plus 100.
 * Edits do not work out the radii or the exact arc ends themselves but leave m_radii and
 * m_reproject to say what is pending. Outline settles both the next time drawing, hit testing or
 * bounds ask for it. Line style and fill are read from and written to the host, while the radii
 * stay here.
 */
#include "addins/oddments/lines/CCircleKind.h"

#include "addins/oddments/AddInStrings.h"
#include "addins/oddments/OddmentsLogging.h"
#include "addins/oddments/lines/LineHandleCursor.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "addins/oddments/lines/LineRecordIO.h"
#include "common/KeyState.h"
#include "common/PointGeometry.h"
#include "common/RoundingAndAngles.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IRectStyle.h"
#include "platform/archive/Archive.h"
#include "platform/ui/Cursor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>

namespace {

constexpr int kCircleShiftKey = 0x10;
constexpr UINT kCircleSnapStep = 15;
constexpr LONG kFirstHandle = 100;
constexpr LONG kLastHandle = 109;
// Handles up to this one reshape the frame and so change the radii; 108 and 109 move only the arc
// ends.
constexpr LONG kLastFrameHandle = 107;
// How far (units) a frame's own radius may lie from the length it was built for: each
// corner and midpoint is truncated to whole units (up to 3 units), and every turn of the
// frame truncates again (about one more each).
constexpr int64_t kFrameRounding = 8;

// The difference is taken in 64 bits so that extreme values from a record cannot overflow. A
// measured 1195 fits a given 1200, being 5 apart, while 1191 is 9 apart and does not.
bool WithinFrameRounding(int32_t measured, int32_t given)
{
    return std::abs(int64_t{measured} - given) <= kFrameRounding;
}

plat::ComPtr<ILineFill> HostLineFill(IUnknown* host) { return HostInterface<ILineFill>(host, IID_ILineFill); }

// The frame's direction class of the size cursors (1-4).
int CursorClass(const CircleGeometry& g)
{
    const plat::Point p0 = CirclePoint(g, 0), p1 = CirclePoint(g, 1);
    // The factor turns radians into degrees, and subtracting from a full turn reverses the
    // direction of counting. A top edge at an angle of an eighth of a turn gives about 315, which
    // falls in class 4.
    const int alpha = static_cast<int>((kAngleTwoPi - LineAngle(p0.x, p0.y, p1.x, p1.y)) * 57.29577957855229);
    auto in = [alpha](int from, int to) { return alpha >= from && alpha <= to; };
    // Ranges come in pairs half a turn apart, because a size cursor points both ways. What is
    // left, 0 to 20, 160 to 200 and 340 upwards, is a nearly level edge and gives class 1.
    if (in(21, 69) || in(201, 249)) return 3;
    if (in(70, 110) || in(250, 290)) return 2;
    if (in(111, 159) || in(291, 339)) return 4;
    return 1;
}

} // namespace

CCircleKind::CCircleKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError)
    : CAddInKindPart(outer, AddInKind::Circle), m_lastError(lastError)
{
}

CCircleKind::~CCircleKind() = default;

// The outline is rebuilt when the geometry's bytes or the sub-type differ from the kept ones. The
// reference points into m_cache, so a later call with another geometry overwrites what an earlier
// caller still holds.
const CCircleKind::OutlineCache& CCircleKind::Cached(const CircleGeometry& geometry)
{
    if (!m_cache.valid || m_cache.subType != m_subType ||
        std::memcmp(&m_cache.geometry, &geometry, sizeof geometry) != 0) {
        m_cache.valid = true;
        m_cache.geometry = geometry;
        m_cache.subType = m_subType;
        m_cache.outline = CircleOutlineOf(geometry, m_subType);
    }
    return m_cache;
}

CircleStyle CCircleKind::Style() const
{
    CircleStyle style;
    style.radius1 = m_radius1;
    style.radius2 = m_radius2;
    if (auto fill = HostLineFill(m_host)) {
        LineStyleBlock line;
        FillBlock area;
        // The block is handed over as a plain run of LONGs, so the order and size of its fields
        // are part of the interface and must not change. If the call fails, the style keeps its
        // defaults for the line.
        if (SUCCEEDED(fill->GetLineStyle(reinterpret_cast<LONG*>(&line)))) {
            style.lineWidth = line.width;
            style.lineStyle = line.dashStyle;
            style.lineColour = line.colour;
            style.weightIndex = line.widthIndex;
        }
        if (SUCCEEDED(fill->GetFill(reinterpret_cast<LONG*>(&area)))) {
            style.fillForeground = area.foreground;
            style.fillBackground = area.background;
            style.pattern = area.pattern;
        }
    }
    return style;
}

// The radii are stored even without a host, but line and fill have nowhere else to go and are then
// dropped. Callers set m_radii afterwards to say how far the radii can be relied on.
void CCircleKind::SetStyle(const CircleStyle& style)
{
    m_radius1 = style.radius1;
    m_radius2 = style.radius2;
    if (auto fill = HostLineFill(m_host)) {
        const LineStyleBlock line{style.lineWidth, style.lineStyle, style.lineColour, style.weightIndex};
        const FillBlock area{style.fillForeground, style.fillBackground, style.pattern};
        fill->SetLineStyle(reinterpret_cast<const LONG*>(&line));
        fill->SetFill(reinterpret_cast<const LONG*>(&area));
    }
}

const CircleOutline& CCircleKind::Outline(CircleGeometry& geometry)
{
    // A sub-type outside 0 to 3 can arrive from a record or from SetCircleAttributes. It becomes a
    // full circle here, before Cached uses it to build and key the outline.
    if (m_subType < 0 || m_subType > 3) m_subType = kCircleFull;
    const CircleOutline& outline = Cached(geometry).outline;
    // With nothing to measure, the pending state is left as it is, so a later outline can still
    // settle the radii and arc ends.
    if (outline.points.empty() && outline.radius1 == 0 && outline.radius2 == 0) return outline;
    const bool fit = WithinFrameRounding(outline.radius1, m_radius1) && WithinFrameRounding(outline.radius2, m_radius2);
    // A frame that was dragged gives its measured radii. Given ones are replaced only when they do
    // not fit: 1200 stays against a measured 1195 but becomes 1100 if the frame measures 1100.
    if (m_radii == Radii::FromFrame || (m_radii == Radii::Given && !fit)) {
        m_radius1 = outline.radius1;
        m_radius2 = outline.radius2;
    }
    // From here on the radii hold until an edit marks them again, so repeated outlines do not let
    // them drift with rounding.
    m_radii = Radii::Kept;
    m_drawnRadius1 = m_radius1;
    m_drawnRadius2 = m_radius2;
    if (m_reproject && m_subType != kCircleFull && !outline.points.empty()) {
        // A pie's outline has one more point after the end of its arc. Of 40 points, the arc ends
        // at index 38 for a pie and at 39 for an arc or chord.
        const size_t last = outline.points.size() - (m_subType == kCirclePie ? 2 : 1);
        const plat::Point first = outline.points.front(), end = outline.points[last];
        m_reproject = false;
        // Both ends were copied out of the outline first, because moving them changes the
        // geometry, and the Cached call below then rebuilds the outline that the reference points
        // to.
        SetCirclePoint(geometry, 8, first);
        SetCirclePoint(geometry, 9, end);
        return Cached(geometry).outline;
    }
    return outline;
}

void CCircleKind::NameHostAfterSubType() const
{
    plat::ComPtr<IExternalObject> external;
    if (m_host) m_host->QueryInterface(IID_IExternalObject, external.PutVoid());
    // The sub-type from a creation block has not been through Outline yet, so it is checked here
    // before it indexes the name table.
    const bool known = m_subType >= 0 && m_subType < static_cast<int32_t>(std::size(kCircleSubTypeNames));
    if (external) external->SetAddInName(AddInString(kCircleSubTypeNames[known ? m_subType : kCircleFull]).c_str());
}

HRESULT CCircleKind::InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL block)
{
    const size_t size = block ? plat::GlobalSize(block) : 0;
    // The block holds the sub-type and then five points of two 32-bit values, 44 bytes in all. A
    // missing, shorter or unlockable block falls back to the rectangle and a full circle.
    const auto* data = size >= 4 + 5 * 8 ? static_cast<const int32_t*>(plat::GlobalLock(block)) : nullptr;
    m_radii = Radii::FromFrame;
    if (!data) {
        SetCircleGeometryFromRect(m_geometry, x1, y1, x2, y2);
        m_subType = kCircleFull;
        NameHostAfterSubType();
        return S_OK;
    }
    m_subType = data[0];
    // Point i starts one value after the sub-type: point 3, the first arc end, is read from
    // data[7] and data[8].
    auto point = [data](int i) { return plat::Point{data[1 + 2 * i], data[2 + 2 * i]}; };
    SetCircleGeometryFromPoints(m_geometry, point(0), point(1), point(2));
    if (m_subType > 0) {
        SetCirclePoint(m_geometry, 8, point(3));
        SetCirclePoint(m_geometry, 9, point(4));
        // The given ends only need to show the direction; the next outline moves them to the ends
        // of the curve.
        m_reproject = true;
    }
    plat::GlobalUnlock(block);
    NameHostAfterSubType();
    return S_OK;
}

HRESULT CCircleKind::Serialize(plat::Archive* ar)
{
    if (!ar) return E_FAIL;
    if (ar->IsStoring()) {
        WriteCircleRecord(*ar, {m_subType, m_geometry, Style()});
        return S_OK;
    }
    CircleStored loaded;
    try {
        // The record is read into a local first, so a read that throws leaves this circle and its
        // host's style unchanged. The error is noted and then passed on to the caller.
        loaded = ReadCircleRecord(*ar);
    } catch (const std::exception& error) {
        m_lastError.SetFrom(lcOddments(), error, "Circle record");
        throw;
    }
    m_lastError.Clear();
    m_subType = loaded.subType;
    m_geometry = loaded.geometry;
    SetStyle(loaded.style);
    // Stored radii are provisional until the next outline has compared them with the loaded frame.
    m_radii = Radii::Given;
    return S_OK;
}

HRESULT CCircleKind::CopyFrom(IUnknown* other)
{
    plat::ComPtr<ICircleLineAddIn> source;
    if (other) other->QueryInterface(IID_ICircleLineAddIn, source.PutVoid());
    // A source that is not a circle is no error: nothing is copied and the call succeeds.
    if (!source) return S_OK;
    CircleStyle style;
    CircleGeometry geometry;
    LONG subType = 0;
    source->GetCircleAttributes(&style, &geometry, &subType);
    return SetCircleAttributes(&style, &geometry, subType);
}

HRESULT CCircleKind::GetInvalidateRect(plat::Rect* out)
{
    if (!out) return E_POINTER;
    if (!HostComponent(m_host)) return E_FAIL;
    const int32_t width = Style().lineWidth;
    // In working mode 0 the area is at least kLineDesignMargin wider on each side; in other modes
    // the line width alone counts. There a width of 30 around a frame from 100 to 500 gives 68 to
    // 532, with the 2 extra units added below.
    const int32_t margin = WorkingModeOf(m_document.Get()) == 0 ? std::max(width, kLineDesignMargin) : width;
    std::vector<plat::Point> corners;
    // The bounds are taken over all four corners, since in a turned frame no two of them need mark
    // the extremes.
    for (int i = 0; i < 4; ++i) corners.push_back(CirclePoint(m_geometry, i));
    plat::Rect area = VertexBounds(corners);
    area.Inflate(margin + 2, margin + 2);
    *out = area;
    return S_OK;
}

// Moving shifts all points alike and keeps the size, so neither the radii nor the arc ends have to
// be settled again.
HRESULT CCircleKind::MoveBy(LONG dx, LONG dy)
{
    for (auto& p : m_geometry.p) {
        p.x = SaturateToInt(int64_t{p.x} + dx);
        p.y = SaturateToInt(int64_t{p.y} + dy);
    }
    return S_OK;
}

HRESULT CCircleKind::GetBoundingRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    const CircleOutline& outline = Outline();
    plat::Rect box;
    if (outline.points.empty()) {
        // A circle without an outline is bounded by its frame.
        std::vector<plat::Point> corners;
        for (int i = 0; i < 4; ++i) corners.push_back(CirclePoint(m_geometry, i));
        box = VertexBounds(corners);
    } else {
        box = VertexBounds(outline.points);
    }
    // A flat outline is widened by one unit, so the caller does not receive a box of zero width or
    // height.
    if (box.right == box.left) ++box.right;
    if (box.bottom == box.top) ++box.bottom;
    *out = box;
    return S_OK;
}

BOOL CCircleKind::HitTest(LONG x, LONG y)
{
    const auto& v = Outline().points;
    if (v.size() < 2) return FALSE;
    // An arc encloses nothing, so only its segments can be hit, within the line width. The other
    // sub-types are hit anywhere inside, whatever their fill.
    if (m_subType == kCircleArc) {
        const int32_t width = Style().lineWidth;
        for (size_t i = 1; i < v.size(); ++i)
            if (PtOnLine(x, y, v[i - 1].x, v[i - 1].y, v[i].x, v[i].y, width)) return TRUE;
        return FALSE;
    }
    return InsideWinding(v.data(), v.size(), {x, y}) ? TRUE : FALSE;
}

BOOL CCircleKind::SetHandleCursor(LONG handle)
{
    if (handle < kFirstHandle || handle > kLastHandle) return FALSE;
    if (handle >= 108) {
        const plat::HCURSOR cursor = LineHandleCursor();
        if (!cursor) return FALSE;
        plat::SetCursor(cursor);
        return TRUE;
    }
    static constexpr int kCursors[4][4] = {
        {plat::IDC_SIZENWSE, plat::IDC_SIZENESW, plat::IDC_SIZEWE, plat::IDC_SIZENS},
        {plat::IDC_SIZENESW, plat::IDC_SIZENWSE, plat::IDC_SIZENS, plat::IDC_SIZEWE},
        {plat::IDC_SIZENS, plat::IDC_SIZEWE, plat::IDC_SIZENWSE, plat::IDC_SIZENESW},
        {plat::IDC_SIZEWE, plat::IDC_SIZENS, plat::IDC_SIZENESW, plat::IDC_SIZENWSE},
    };
    // Opposite handles share a row, and the column follows the frame's rotation. Handle 100 on an
    // upright frame takes row 0, column 0, the NWSE cursor; in class 3 the same corner takes
    // column 2, the WE cursor.
    static constexpr int kRowOfHandle[8] = {0, 1, 1, 0, 2, 3, 3, 2};
    plat::SetCursor(
        plat::LoadStandardCursor(kCursors[kRowOfHandle[handle - kFirstHandle]][CursorClass(m_geometry) - 1]));
    return TRUE;
}

HRESULT CCircleKind::BeginTrack(LONG handle, uint8_t* flags, LONG*, LONG*, LONG* x1, LONG* y1, LONG* x2, LONG* y2)
{
    plat::Point moving, fixed;
    // Handle 0 stands for the whole circle, and both points are then the top left of the outline's
    // box.
    if (handle == 0) {
        const CircleOutline outline = Outline();
        const plat::Rect box = VertexBounds(outline.points);
        moving = fixed = {box.left, box.top};
    } else if (handle >= kFirstHandle && handle <= kLastHandle) {
        moving = CirclePoint(m_geometry, handle - kFirstHandle);
        // The fixed point is the one numbered just before the handle, so 105 is paired with point
        // 4. Handle 100 has none before it and uses itself.
        fixed = CirclePoint(m_geometry, handle == kFirstHandle ? 0 : handle - 101);
    } else {
        return E_FAIL;
    }
    if (x1) *x1 = moving.x;
    if (y1) *y1 = moving.y;
    if (x2) *x2 = fixed.x;
    if (y2) *y2 = fixed.y;
    if (flags) *flags |= 3;
    return S_OK;
}

BOOL CCircleKind::TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG*, LONG*)
{
    if (handle != 0 && (handle < kFirstHandle || handle > kLastHandle)) return FALSE;
    if (flags) *flags |= 3;
    // A drag counts as begun only once the pointer has left the point where it started.
    return x != x0 || y != y0 ? TRUE : FALSE;
}

HRESULT CCircleKind::AdjustTrackPoint(LONG, LONG* xOut, LONG* yOut, LONG x, LONG y)
{
    if (xOut) *xOut = x;
    if (yOut) *yOut = y;
    return S_OK;
}

// SetHandlePoint and the track image both start from this copy, so the preview follows the same
// rules as the final edit. Callers must check the handle first: a number below 100 would give a
// negative index and be taken for a corner.
CircleGeometry CCircleKind::Dragged(LONG handle, LONG x, LONG y) const
{
    CircleGeometry g = m_geometry;
    const int index = handle - kFirstHandle;
    if (index <= 3) DragCircleCorner(g, {x, y}, index);
    else if (index <= 7) DragCircleSide(g, {x, y}, index);
    else if (m_subType >= 1 && m_subType <= 3) SetCirclePoint(g, index, {x, y});
    return g;
}

HRESULT CCircleKind::SetHandlePoint(LONG handle, LONG x, LONG y)
{
    if (handle < kFirstHandle || handle > kLastHandle) return E_FAIL;
    // The centre is noted before the drag because the arc ends are later moved by as much as it
    // shifts.
    const plat::Point before = CircleCentre(m_geometry);
    m_geometry = Dragged(handle, x, y);
    if (handle <= kLastFrameHandle) m_radii = Radii::FromFrame;
    // A corner dragged past its opposite leaves the corners in another order. They are put right
    // first, and the midpoints are then computed from the final corners.
    NormalizeCircleCorners(m_geometry);
    SetCircleMidpoints(m_geometry);
    m_reproject = true;
    const plat::Point after = CircleCentre(m_geometry);
    // The ends travel with the centre: if it goes from (200, 100) to (250, 100), both move 50 to
    // the right. The reprojection flag then lets the next outline fit them to the new curve.
    for (int i : {8, 9}) {
        const plat::Point p = CirclePoint(m_geometry, i);
        SetCirclePoint(
            m_geometry, i,
            {SaturateToInt(int64_t{p.x} + after.x - before.x), SaturateToInt(int64_t{p.y} + after.y - before.y)});
    }
    return S_OK;
}

HRESULT CCircleKind::GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    if (index < 0 || index > 9) return E_FAIL;
    if (id) *id = kFirstHandle + index;
    if (x) *x = m_geometry.p[index].x;
    if (y) *y = m_geometry.p[index].y;
    // The last value tells the arc ends, 1, from the frame's points, 0.
    if (reserved) *reserved = index >= 8 ? 1 : 0;
    return S_OK;
}

BOOL CCircleKind::SnapTrackPoint(LONG handle, plat::Point* pt)
{
    if (!pt || !m_document || handle < 101 || handle > 108 || !IsKeyDown(kCircleShiftKey)) return FALSE;
    // The angle is constrained about the same point that BeginTrack gives as fixed for these
    // handles; for handle 103 that is point 2.
    const plat::Point about = CirclePoint(m_geometry, handle - 101);
    m_document->ConstrainAngle(&pt->x, &pt->y, kCircleSnapStep, about.x, about.y);
    return TRUE;
}

// Only the four corners turn the circle, and they keep the numbers 100 to 103 that Rotated
// expects.
HRESULT CCircleKind::GetRotateHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    if (index < 0 || index > 3) return E_FAIL;
    return GetHandle(index, id, x, y, reserved);
}

HRESULT CCircleKind::GetRotateCenter(LONG* x, LONG* y)
{
    const plat::Point c = CircleCentre(m_geometry);
    if (x) *x = c.x;
    if (y) *y = c.y;
    return S_OK;
}

std::optional<CircleGeometry> CCircleKind::Rotated(LONG handle, LONG x, LONG y)
{
    if (handle < kFirstHandle || handle > 103) return std::nullopt;
    const plat::Point c = CircleCentre(m_geometry);
    const plat::Point corner = CirclePoint(m_geometry, handle - kFirstHandle);
    // The turn is the difference between the directions from the centre to the stored corner and
    // to the pointer. It starts from the stored geometry each time, so previews do not add up
    // their rounding.
    const double angle = AngleDiff(LineAngle(c.x, c.y, corner.x, corner.y), LineAngle(c.x, c.y, x, y));
    CircleGeometry g = m_geometry;
    for (int i = 0; i < 10; ++i) {
        plat::Point turned;
        RotatePointAround(&turned, c.x, c.y, g.p[i].x, g.p[i].y, angle);
        SetCirclePoint(g, i, turned);
    }
    return g;
}

HRESULT CCircleKind::Rotate(LONG handle, LONG x, LONG y)
{
    const auto turned = Rotated(handle, x, y);
    if (!turned) return E_FAIL;
    // m_radii is left alone, so radii already kept do not shrink when the turned points are cut to
    // whole units. The arc ends have turned with the frame and need no new projection.
    m_geometry = *turned;
    return S_OK;
}

HRESULT CCircleKind::InitFromObject(IUnknown* source)
{
    auto fill = HostLineFill(m_host);
    if (!HostComponent(m_host) || !fill) return E_FAIL;
    LineStyleBlock line;
    FillBlock area;
    // The host's own values are read first, so a source that offers a line style but no fill
    // leaves the host's fill unchanged when both are written back.
    fill->GetLineStyle(reinterpret_cast<LONG*>(&line));
    fill->GetFill(reinterpret_cast<LONG*>(&area));
    if (auto sourceFill = ObjectInterface<ILineFill>(source, IID_ILineFill)) {
        sourceFill->GetLineStyle(reinterpret_cast<LONG*>(&line));
        sourceFill->GetFill(reinterpret_cast<LONG*>(&area));
    } else if (auto sourceLine = ObjectInterface<ILineStyle>(source, IID_ILineStyle)) {
        sourceLine->GetLineStyle(reinterpret_cast<LONG*>(&line));
    }
    fill->SetLineStyle(reinterpret_cast<const LONG*>(&line));
    fill->SetFill(reinterpret_cast<const LONG*>(&area));
    plat::Rect r;
    RectData data;
    // The rectangle from the source's own data is preferred; its position in the document serves
    // when that interface is absent or fails.
    if (auto rect = ObjectInterface<IRectStyle>(source, IID_IRectStyle); rect && SUCCEEDED(rect->GetRectData(&data)))
        r = {data.rect.left, data.rect.top, data.rect.right, data.rect.bottom};
    else if (auto component = HostComponent(source)) component->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    SetCircleGeometryFromRect(m_geometry, r.left, r.top, r.right, r.bottom);
    m_subType = kCircleFull;
    m_radii = Radii::FromFrame;
    // The host does not read the answer.
    return E_FAIL;
}

HRESULT CCircleKind::GetCircleAttributes(CircleStyle* style, CircleGeometry* geometry, LONG* subType)
{
    if (style) *style = Style();
    if (geometry) *geometry = m_geometry;
    if (subType) *subType = m_subType;
    return S_OK;
}

HRESULT CCircleKind::SetCircleAttributes(const CircleStyle* style, const CircleGeometry* geometry, LONG subType)
{
    if (style) SetStyle(*style);
    if (geometry) m_geometry = *geometry;
    // A style brings radii with it, so they are checked against the frame; geometry alone means
    // they must be measured. A negative sub-type keeps the present one.
    if (style) m_radii = Radii::Given;
    else if (geometry) m_radii = Radii::FromFrame;
    if (subType >= 0) m_subType = subType;
    return S_OK;
}
