#include "addins/oddments/lines/CCurveKind.h"

#include "addins/oddments/OddmentsLogging.h"
#include "addins/oddments/lines/CurveSpline.h"
#include "addins/oddments/lines/LineHandleCursor.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "addins/oddments/lines/VertexHandles.h"
#include "addins/oddments/lines/LineRecordIO.h"
#include "common/PointGeometry.h"
#include "common/RoundingAndAngles.h"
#include "platform/archive/Archive.h"

#include <algorithm>
#include <exception>

CCurveKind::CCurveKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError)
    : CAddInKindPart(outer, AddInKind::Curve), m_lastError(lastError)
{
}

std::vector<plat::Point> CCurveKind::DrawnPoints(const CurveStyle& style, const std::vector<plat::Point>& controls)
{
    std::vector<plat::Point> scratch = controls;
    // A closed curve runs on through its first two points; the spline blends the seam.
    if (style.closed && controls.size() >= 2) {
        scratch.push_back(controls[0]);
        scratch.push_back(controls[1]);
    }
    std::vector<plat::Point> output = CurvePoints(scratch, style.curveType, style.closed != 0);
    return output.empty() ? controls : output;
}

const std::vector<plat::Point>& CCurveKind::Drawn(const std::vector<plat::Point>& controls)
{
    if (!m_drawn.valid || m_drawn.curveType != m_style.curveType || m_drawn.closed != m_style.closed ||
        m_drawn.controls != controls) {
        m_drawn.drawn = DrawnPoints(m_style, controls);
        m_drawn.controls = controls;
        m_drawn.curveType = m_style.curveType;
        m_drawn.closed = m_style.closed;
        m_drawn.valid = true;
    }
    return m_drawn.drawn;
}

plat::ComPtr<IPointList> CCurveKind::HostList() const
{
    return HostInterface<IPointList>(m_host, IID_IPointList);
}

std::optional<HostPoints> CCurveKind::Points() const
{
    return ReadHostPoints(HostList().Get());
}

bool CCurveKind::StorePoints(const HostPoints& points)
{
    return WriteHostPoints(HostList().Get(), points);
}

HRESULT CCurveKind::InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL block)
{
    auto list = HostList();
    if (!HostComponent(m_host) || !list) return E_FAIL;
    HostPoints points;
    const size_t size = block ? plat::GlobalSize(block) : 0;
    const auto* data = size >= sizeof(int32_t) ? static_cast<const int32_t*>(plat::GlobalLock(block)) : nullptr;
    if (data) {
        // The count is trusted only as far as the block holds points.
        const size_t room = (size - sizeof(int32_t)) / (2 * sizeof(int32_t));
        const size_t count = data[0] > 0 ? std::min<size_t>(static_cast<size_t>(data[0]), room) : 0;
        for (size_t i = 0; i < count; ++i) points.vertices.push_back({data[1 + 2 * i], data[2 + 2 * i]});
        plat::GlobalUnlock(block);
    } else {
        // An arch over the rectangle.
        points.vertices = {{x1, y1}, {static_cast<int32_t>((int64_t{x1} + x2) / 2), y2}, {x2, y1}};
    }
    points.FrameAroundVertices();
    return WriteHostPoints(list.Get(), points) ? S_OK : E_FAIL;
}

HRESULT CCurveKind::Serialize(plat::Archive* ar)
{
    if (!ar || !HostComponent(m_host)) return E_FAIL;
    auto list = HostList();
    if (ar->IsStoring()) {
        CurveStored stored{m_style, std::nullopt};
        if (list) stored.points = ReadHostPoints(list.Get()).value_or(HostPoints{});
        WriteCurveRecord(*ar, stored);
        return S_OK;
    }
    // The vertices follow the record in every stored record: without the host's point list
    // they could be neither kept nor skipped soundly.
    if (!list) {
        m_lastError.Set(lcOddments(), "Curve record: the host lends no point list",
                        static_cast<int64_t>(ar->Position()));
        return E_FAIL;
    }
    CurveStored loaded;
    try {
        loaded = ReadCurveRecord(*ar, true);
    } catch (const std::exception& error) {
        m_lastError.SetFrom(lcOddments(), error, "Curve record");
        throw;
    }
    m_lastError.Clear();
    m_style = loaded.style;
    if (loaded.points) StorePoints(*loaded.points);
    return S_OK;
}

HRESULT CCurveKind::CopyFrom(IUnknown* other)
{
    plat::ComPtr<IArchLineAddIn> source;
    if (other) other->QueryInterface(IID_IArchLineAddIn, source.PutVoid());
    if (!source) return S_OK;
    source->GetCurveStyle(&m_style);
    PointListBlock block;
    if (FAILED(source->GetPoints(&block)) || !HostList()) return S_OK;
    HostPoints points;
    if (block.points && block.count > 0 &&
        plat::GlobalSize(block.points) >= static_cast<size_t>(block.count) * sizeof(ShapePoint)) {
        const auto* vertices = static_cast<const ShapePoint*>(plat::GlobalLock(block.points));
        for (int32_t i = 0; vertices && i < block.count; ++i) points.vertices.push_back({vertices[i].x, vertices[i].y});
        plat::GlobalUnlock(block.points);
    }
    for (int i = 0; i < 4; ++i) points.frame[i] = {block.frame.corners[i].x, block.frame.corners[i].y};
    StorePoints(points);
    return S_OK;
}

HRESULT CCurveKind::GetInvalidateRect(plat::Rect* out)
{
    if (!out) return E_POINTER;
    const auto points = Points();
    if (!points) return S_OK;
    plat::Rect area;
    int32_t margin = m_style.lineWidth;
    if (WorkingModeOf(m_document.Get()) != 0) {
        if (auto component = HostComponent(m_host)) component->GetPosition(&area.left, &area.top, &area.right, &area.bottom);
    } else {
        std::vector<plat::Point> spanned(points->frame.begin(), points->frame.end());
        // A curve through its points may swing outside the frame.
        if (m_style.curveType == 0) {
            const std::vector<plat::Point>& drawn = Drawn(points->vertices);
            if (drawn.size() > 1) spanned.insert(spanned.end(), drawn.begin() + 1, drawn.end());
        }
        area = VertexBounds(spanned);
        margin = std::max(margin, kLineDesignMargin);
    }
    area.Inflate(margin + 2, margin + 2);
    *out = area;
    return S_OK;
}

HRESULT CCurveKind::MoveBy(LONG dx, LONG dy)
{
    auto points = Points();
    if (!points) return S_OK;
    points->Offset(dx, dy);
    StorePoints(*points);
    return S_OK;
}

HRESULT CCurveKind::GetBoundingRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    const auto points = Points();
    if (!points) return S_OK;
    plat::Rect box = VertexBounds(points->vertices);
    if (box.right == box.left) ++box.right;
    if (box.bottom == box.top) ++box.bottom;
    *out = box;
    return S_OK;
}

BOOL CCurveKind::HitTest(LONG x, LONG y)
{
    const auto points = Points();
    if (!points || points->vertices.empty()) return FALSE;
    const std::vector<plat::Point>& drawn = Drawn(points->vertices);
    for (size_t i = 1; i < drawn.size(); ++i)
        if (PtOnLine(x, y, drawn[i - 1].x, drawn[i - 1].y, drawn[i].x, drawn[i].y, m_style.lineWidth)) return TRUE;
    if (!m_style.closed || drawn.size() < 3) return FALSE;
    return InsideWinding(drawn.data(), drawn.size(), {x, y}) ? TRUE : FALSE;
}

BOOL CCurveKind::SetHandleCursor(LONG handle)
{
    if (handle <= 0) return FALSE;
    const plat::HCURSOR cursor = LineHandleCursor();
    if (!cursor) return FALSE;
    plat::SetCursor(cursor);
    return TRUE;
}

HRESULT CCurveKind::BeginTrack(LONG handle, uint8_t* flags, LONG*, LONG*, LONG* x1, LONG* y1, LONG* x2, LONG* y2)
{
    const auto points = Points();
    if (!points || points->vertices.empty()) return E_FAIL;
    const auto& v = points->vertices;
    if (handle < 0 || handle > static_cast<LONG>(v.size())) return E_FAIL;
    plat::Point moving, fixed;
    if (handle == 0) {
        if (m_style.closed) {
            const plat::Rect box = VertexBounds(DrawnPoints(m_style, v));
            moving = fixed = {box.left, box.top};
        } else {
            moving = v.front();
            fixed = v.back();
        }
    } else {
        moving = v[static_cast<size_t>(handle - 1)];
        fixed = v[handle == 1 ? std::min<size_t>(1, v.size() - 1) : static_cast<size_t>(handle - 2)];
    }
    if (x1) *x1 = moving.x;
    if (y1) *y1 = moving.y;
    if (x2) *x2 = fixed.x;
    if (y2) *y2 = fixed.y;
    if (flags) *flags |= 3;
    return S_OK;
}

BOOL CCurveKind::TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG*, LONG*)
{
    if (handle < 0 || handle > GetHandleCount()) return FALSE;
    if (flags) *flags |= 3;
    return x != x0 || y != y0 ? TRUE : FALSE;
}

HRESULT CCurveKind::AdjustTrackPoint(LONG, LONG* xOut, LONG* yOut, LONG x, LONG y)
{
    if (xOut) *xOut = x;
    if (yOut) *yOut = y;
    return S_OK;
}

HRESULT CCurveKind::SetHandlePoint(LONG handle, LONG x, LONG y)
{
    auto points = Points();
    if (!points || handle < 1 || handle > static_cast<LONG>(points->vertices.size())) return E_FAIL;
    points->vertices[static_cast<size_t>(handle - 1)] = {x, y};
    points->RefitFrame();
    StorePoints(*points);
    return S_OK;
}

LONG CCurveKind::GetHandleCount()
{
    if (!HostComponent(m_host)) return 0;
    const auto points = Points();
    return points ? static_cast<LONG>(points->vertices.size()) : 0;
}

HRESULT CCurveKind::GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    return GetVertexHandle(Points(), index, id, x, y, reserved);
}

BOOL CCurveKind::SnapTrackPoint(LONG handle, plat::Point* pt)
{
    return SnapVertexTrackPoint(m_document.Get(), Points(), handle, pt);
}

LONG CCurveKind::GetRotateHandleCount()
{
    return HostList() ? 4 : 0;
}

HRESULT CCurveKind::GetRotateHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    return GetFrameCornerHandle(Points(), index, id, x, y, reserved);
}

HRESULT CCurveKind::GetRotateCenter(LONG* x, LONG* y)
{
    return GetFrameCentre(Points(), x, y);
}

HRESULT CCurveKind::Rotate(LONG handle, LONG x, LONG y)
{
    auto points = Points();
    const auto angle = points ? FrameRotationAngle(*points, handle, x, y) : std::nullopt;
    if (!angle) return E_FAIL;
    LONG cx = 0, cy = 0;
    GetRotateCenter(&cx, &cy);
    for (plat::Point& p : points->vertices) RotatePointAround(&p, cx, cy, p.x, p.y, *angle);
    for (plat::Point& p : points->frame) RotatePointAround(&p, cx, cy, p.x, p.y, *angle);
    StorePoints(*points);
    return S_OK;
}

HRESULT CCurveKind::GetCurveStyle(CurveStyle* out)
{
    if (!out) return E_POINTER;
    *out = m_style;
    return S_OK;
}

HRESULT CCurveKind::SetCurveStyle(const CurveStyle* in)
{
    if (!in) return E_POINTER;
    m_style = *in;
    return S_OK;
}

HRESULT CCurveKind::GetPoints(void* outPointList)
{
    auto list = HostList();
    if (!outPointList || !list) return E_FAIL;
    return list->GetPoints(outPointList);
}

HRESULT CCurveKind::SetPoints(const void* inPointList)
{
    auto list = HostList();
    if (!inPointList || !list) return E_FAIL;
    return list->SetPoints(inPointList);
}
