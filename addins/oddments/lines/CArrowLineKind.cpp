/*
 * Keeps a straight line as two end points in one record and lets the host create, load, move,
 * drag, turn and export it by changing or reading that record. Handle 1 is the start and handle 2
 * the end, in tracking as in rotation. Colour and the other line fields also live in the host's
 * style block: they are pulled before storing and pushed after loading or replacing the record.
 * Coordinate sums are made in 64 bits and clamped where they could leave the 32-bit range.
 */
#include "addins/oddments/lines/CArrowLineKind.h"

#include "addins/oddments/CExportDataDriver.h"
#include "addins/oddments/OddmentsLogging.h"
#include "addins/oddments/lines/LineHandleCursor.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "addins/oddments/lines/LineRecordIO.h"
#include "common/KeyState.h"
#include "common/LentPoints.h"
#include "common/PointGeometry.h"
#include "objects/api/IExportObjData.h"
#include "objects/api/IRectStyle.h"
#include "platform/archive/Archive.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int kShiftKey = 0x10;
// SnapTrackPoint hands this step to the document, with the end that stays put as the pivot.
constexpr UINT kSnapStepDegrees = 15;
// A creation whose ends lie this close on both axes was a click: the line gets this length.
constexpr LONG kClickDistance = 50;
constexpr LONG kClickLineLength = 1000;

// The block is passed as a plain array of LONG, so its fields must keep the order and size the
// interface expects. The style must not be null.
LineStyleBlock ReadLineStyle(ILineStyle* style)
{
    LineStyleBlock block;
    style->GetLineStyle(reinterpret_cast<LONG*>(&block));
    return block;
}

} // namespace

// The error record is held by reference and belongs to the object, so it has to outlive this part.
CArrowLineKind::CArrowLineKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError)
    : CAddInKindPart(outer, AddInKind::ArrowLine), m_lastError(lastError)
{
}

void CArrowLineKind::PullLineStyle() { PullHostLineFields(m_host, m_record); }

void CArrowLineKind::PushLineStyle() { PushHostLineFields(m_host, m_record); }

HRESULT CArrowLineKind::InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL points)
{
    if (points) {
        // Four 32-bit values make 16 bytes. When a block is given the arguments are ignored, and
        // one that is too short or cannot be locked leaves the ends as they were.
        if (plat::GlobalSize(points) >= 4 * sizeof(int32_t)) {
            if (const auto* ends = static_cast<const int32_t*>(plat::GlobalLock(points))) {
                m_record.startX = ends[0];
                m_record.startY = ends[1];
                m_record.endX = ends[2];
                m_record.endY = ends[3];
                plat::GlobalUnlock(points);
            }
        }
    } else {
        m_record.startX = x1;
        m_record.startY = y1;
        m_record.endX = x2;
        m_record.endY = y2;
    }
    // Widened before subtracting, since two far apart 32-bit coordinates can differ by more than
    // 32 bits hold.
    const int64_t spanX = int64_t{m_record.endX} - m_record.startX;
    const int64_t spanY = int64_t{m_record.endY} - m_record.startY;
    // Both spans must be small. From (100, 200) to (130, 180) they are 30 and -20, so the end
    // becomes (1100, 200); from (100, 200) to (151, 200) the span of 51 keeps the line as drawn.
    // Ends taken from a block are treated alike.
    if (std::abs(spanX) <= kClickDistance && std::abs(spanY) <= kClickDistance) {
        m_record.endX = SaturateToInt(int64_t{m_record.startX} + kClickLineLength);
        m_record.endY = m_record.startY;
    }
    return S_OK;
}

HRESULT CArrowLineKind::Serialize(plat::Archive* ar)
{
    if (!ar) return E_FAIL;
    if (ar->IsStoring()) {
        // Brings the record up to the host's current style, which would otherwise be missing from
        // what is written.
        PullLineStyle();
        WriteArrowLineRecord(*ar, m_record);
        return S_OK;
    }
    // Read into a local first, so a failed load leaves m_record and the host's style unchanged.
    ArrowLineRecord loaded;
    try {
        loaded = ReadArrowLineRecord(*ar);
    } catch (const std::exception& error) {
        m_lastError.SetFrom(lcOddments(), error, "Arrow line record");
        // The reason is noted for the object and the exception goes on to the caller, who gets no
        // HRESULT in this case.
        throw;
    }
    // Cleared only after a complete read, so an earlier failure is not reported for a good load.
    m_lastError.Clear();
    m_record = loaded;
    PushLineStyle();
    return S_OK;
}

// A null source or one of another kind changes nothing and still returns S_OK. The record holds
// both ends, so no points need copying.
HRESULT CArrowLineKind::CopyFrom(IUnknown* other)
{
    plat::ComPtr<IArrowLineAddIn> source;
    if (other) other->QueryInterface(IID_IArrowLineAddIn, source.PutVoid());
    if (!source) return S_OK;
    ArrowLineRecord record;
    source->GetArrowLine(&record);
    return SetArrowLine(&record);
}

HRESULT CArrowLineKind::GetInvalidateRect(plat::Rect* out)
{
    if (!out) return E_POINTER;
    int32_t margin = std::max(m_record.arrowLength, m_record.lineWidth);
    if (WorkingModeOf(m_document.Get()) == 0) margin = std::max(margin, kLineDesignMargin);
    // The start may lie right of or below the end. From (500, 300) to (100, 100) gives (100, 100,
    // 500, 300); left unordered, the margin would be applied to the wrong sides.
    plat::Rect area = plat::Rect{m_record.startX, m_record.startY, m_record.endX, m_record.endY}.Normalized();
    area.Inflate(margin + 2, margin + 2);
    *out = area;
    return S_OK;
}

HRESULT CArrowLineKind::MoveBy(LONG dx, LONG dy)
{
    m_record.startX = SaturateToInt(int64_t{m_record.startX} + dx);
    m_record.startY = SaturateToInt(int64_t{m_record.startY} + dy);
    m_record.endX = SaturateToInt(int64_t{m_record.endX} + dx);
    m_record.endY = SaturateToInt(int64_t{m_record.endY} + dy);
    return S_OK;
}

// Covers the two end points alone, without the margin for heads and line width that
// GetInvalidateRect adds.
HRESULT CArrowLineKind::GetBoundingRect(plat::Rect* out)
{
    if (out) *out = plat::Rect{m_record.startX, m_record.startY, m_record.endX, m_record.endY}.Normalized();
    return S_OK;
}

// FALSE means that the cursor was not changed, either because the handle is unknown or because no
// cursor was available.
BOOL CArrowLineKind::SetHandleCursor(LONG handle)
{
    if (handle != 1 && handle != 2) return FALSE;
    const plat::HCURSOR cursor = LineHandleCursor();
    if (!cursor) return FALSE;
    plat::SetCursor(cursor);
    return TRUE;
}

HRESULT CArrowLineKind::BeginTrack(LONG handle, uint8_t* flags, LONG*, LONG*, LONG* x1, LONG* y1, LONG* x2, LONG* y2)
{
    // Handle 0 is accepted and treated as the start. Other unknown handles return S_OK with the
    // outputs untouched, so callers cannot tell them by the result.
    if (handle < 0 || handle > 2) return S_OK;
    const bool endMoves = handle == 2;
    // The first pair is the moving end and the second the fixed one: handle 2 gives the end, then
    // the start.
    if (x1) *x1 = endMoves ? m_record.endX : m_record.startX;
    if (y1) *y1 = endMoves ? m_record.endY : m_record.startY;
    if (x2) *x2 = endMoves ? m_record.startX : m_record.endX;
    if (y2) *y2 = endMoves ? m_record.startY : m_record.endY;
    if (flags) *flags |= 3;
    return S_OK;
}

BOOL CArrowLineKind::TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG*, LONG*)
{
    if (handle < 0 || handle > 2) return FALSE;
    if (flags) *flags |= 3;
    // TRUE only if the point has left (x0, y0), while the flags are set for an unmoved point too.
    return x != x0 || y != y0 ? TRUE : FALSE;
}

// Passes the point through unchanged; the angle constraint is applied in SnapTrackPoint.
HRESULT CArrowLineKind::AdjustTrackPoint(LONG, LONG* xOut, LONG* yOut, LONG x, LONG y)
{
    if (xOut) *xOut = x;
    if (yOut) *yOut = y;
    return S_OK;
}

// Writes the end as given, without snapping or the minimum length of InitNew. Handle 0, though
// tracking accepts it, changes nothing.
HRESULT CArrowLineKind::SetHandlePoint(LONG handle, LONG x, LONG y)
{
    if (handle == 1) {
        m_record.startX = x;
        m_record.startY = y;
    } else if (handle == 2) {
        m_record.endX = x;
        m_record.endY = y;
    }
    return S_OK;
}

HRESULT CArrowLineKind::GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    if (index != 0 && index != 1) return S_OK;
    // Indexes count from 0 and handle ids from 1, so index 1 reports id 2, the end of the line.
    if (id) *id = index + 1;
    if (x) *x = index == 0 ? m_record.startX : m_record.endX;
    if (y) *y = index == 0 ? m_record.startY : m_record.endY;
    if (reserved) *reserved = 0;
    return S_OK;
}

HRESULT CArrowLineKind::GetRotateHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    return GetHandle(index, id, x, y, reserved);
}

BOOL CArrowLineKind::SnapTrackPoint(LONG handle, plat::Point* pt)
{
    if ((handle != 1 && handle != 2) || !pt || !m_document || !IsKeyDown(kShiftKey)) return FALSE;
    // The opposite end is the pivot: dragging the start measures the angle from the end, and the
    // other way round.
    const LONG x0 = handle == 1 ? m_record.endX : m_record.startX;
    const LONG y0 = handle == 1 ? m_record.endY : m_record.startY;
    m_document->ConstrainAngle(&pt->x, &pt->y, kSnapStepDegrees, x0, y0);
    return TRUE;
}

// The sum is made in 64 bits, as two large coordinates can overflow 32; half of it fits a LONG
// again.
HRESULT CArrowLineKind::GetRotateCenter(LONG* x, LONG* y)
{
    // Integer halves truncated towards zero, as the line has always turned.
    if (x) *x = static_cast<LONG>((int64_t{m_record.startX} + m_record.endX) / 2);
    if (y) *y = static_cast<LONG>((int64_t{m_record.startY} + m_record.endY) / 2);
    return S_OK;
}

std::optional<std::pair<plat::Point, plat::Point>> CArrowLineKind::RotatedEnds(LONG handle, LONG x, LONG y)
{
    if (handle != 1 && handle != 2) return std::nullopt;
    LONG cx = 0, cy = 0;
    GetRotateCenter(&cx, &cy);
    const plat::Point dragged =
        handle == 1 ? plat::Point{m_record.startX, m_record.startY} : plat::Point{m_record.endX, m_record.endY};
    plat::Point turned;
    RotatePointToDirection(&turned, cx, cy, dragged.x, dragged.y, x, y);
    // The other end is the turned one mirrored through the centre, which keeps the centre in
    // place. With centre (100, 0) and the dragged end turned to (100, 100), it becomes (200 - 100,
    // 0 - 100), that is (100, -100).
    const plat::Point mirrored{SaturateToInt(2 * int64_t{cx} - turned.x), SaturateToInt(2 * int64_t{cy} - turned.y)};
    // The pair is in start, end order whichever handle was dragged, so Rotate can store it without
    // asking.
    return handle == 1 ? std::pair{turned, mirrored} : std::pair{mirrored, turned};
}

// An unknown handle leaves the line as it is and returns S_OK.
HRESULT CArrowLineKind::Rotate(LONG handle, LONG x, LONG y)
{
    const auto ends = RotatedEnds(handle, x, y);
    if (!ends) return S_OK;
    m_record.startX = ends->first.x;
    m_record.startY = ends->first.y;
    m_record.endX = ends->second.x;
    m_record.endY = ends->second.y;
    return S_OK;
}

HRESULT CArrowLineKind::InitFromObject(IUnknown* source)
{
    auto style = HostInterface<ILineStyle>(m_host, IID_ILineStyle);
    if (!HostComponent(m_host) || !style) return E_FAIL;
    LineStyleBlock block = ReadLineStyle(style.Get());
    if (auto sourceStyle = ObjectInterface<ILineStyle>(source, IID_ILineStyle)) {
        block = ReadLineStyle(sourceStyle.Get());
        // The style goes to the host alone; the record takes it over at the next pull.
        style->SetLineStyle(reinterpret_cast<const LONG*>(&block));
    }
    auto points = ObjectInterface<IPointList>(source, IID_IPointList);
    const LentPoints lent(points.Get());
    // A source with points gives its first and last one, and the vertices between are dropped.
    if (lent.Count() > 0) {
        m_record.startX = lent[0].x;
        m_record.startY = lent[0].y;
        m_record.endX = lent[lent.Count() - 1].x;
        m_record.endY = lent[lent.Count() - 1].y;
    } else if (auto component = HostComponent(source)) {
        LONG left = 0, top = 0, right = 0, bottom = 0;
        component->GetPosition(&left, &top, &right, &bottom);
        m_record.startX = left;
        m_record.startY = top;
        m_record.endX = right;
        m_record.endY = top;
    }
    return S_OK;
}

HRESULT CArrowLineKind::FillExportData(IDispatch* exportData, LONG, LONG, LONG)
{
    auto style = HostInterface<ILineStyle>(m_host, IID_ILineStyle);
    if (!exportData || !HostComponent(m_host) || !style) return E_FAIL;
    // Read from the host directly, because the record's line fields are not refreshed here.
    const LineStyleBlock line = ReadLineStyle(style.Get());
    CExportDataDriver driver(exportData);
    // The four rectangle properties carry the two end points as stored.
    driver.SetLong(DISPID_EOD_ADDINSOBJECTID, m_kind.exportId);
    driver.SetLong(DISPID_EOD_RECTBORDERCOLOR, static_cast<long>(line.colour));
    driver.SetLong(DISPID_EOD_RECTBORDERSTYLE, line.dashStyle);
    driver.SetLong(DISPID_EOD_RECTBORDERWIDTH, line.width);
    driver.SetLong(DISPID_EOD_RECTLEFT, m_record.startX);
    driver.SetLong(DISPID_EOD_RECTTOP, m_record.startY);
    // Carries a coordinate and no extent: a line from (10, 20) to (110, 80) exports 110 and 80
    // here, not 100 and 60.
    driver.SetLong(DISPID_EOD_RECTWIDTH, m_record.endX);
    driver.SetLong(DISPID_EOD_RECTHEIGHT, m_record.endY);
    driver.SetLong(DISPID_EOD_ARROWANGLE, m_record.arrowAngle);
    driver.SetLong(DISPID_EOD_ARROWDIRECTION, m_record.arrowEnds);
    driver.SetLong(DISPID_EOD_ARROWLENGTH, m_record.arrowLength);
    driver.SetLong(DISPID_EOD_ARROWTYPE, m_record.arrowType);
    return S_OK;
}

HRESULT CArrowLineKind::GetArrowLine(ArrowLineRecord* out)
{
    if (!out) return E_POINTER;
    *out = m_record;
    return S_OK;
}

HRESULT CArrowLineKind::SetArrowLine(const ArrowLineRecord* in)
{
    if (!in) return E_POINTER;
    m_record = *in;
    // Has to follow the assignment, as the push sends the record's fields; left out, the next pull
    // would bring back the host's old style.
    PushLineStyle();
    return S_OK;
}
