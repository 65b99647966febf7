/*
 * Keeps a curve's look in its own style and its vertices in the host's point list, and derives
 * from both the polyline that bounds and hit tests work on. Each call reads the points from the
 * host again, and changed points go back as a whole set, so nothing here holds vertices between
 * calls except the cache behind Drawn. That cache compares its inputs on every use, which lets
 * style and points change without telling it. Records and copies carry the style together with the
 * points.
 */
#include "addins/oddments/lines/CCurveKind.h"

#include "addins/oddments/lines/CurveSpline.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "addins/oddments/lines/LineRecordIO.h"
#include "common/PointGeometry.h"
#include "platform/archive/Archive.h"

#include <algorithm>

CCurveKind::CCurveKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError)
    : CPointListKindPart(outer, AddInKind::Curve, lastError)
{
}

std::vector<plat::Point> CCurveKind::DrawnPoints(const CurveStyle& style, const std::vector<plat::Point>& controls)
{
    std::vector<plat::Point> scratch = controls;
    // A closed curve runs on through its first two points; the spline blends the seam.
    if (style.closed && controls.size() >= 2) {
        // Three controls A, B, C go to the spline as A, B, C, A, B, so the span from C back to A
        // has neighbours on both sides.
        scratch.push_back(controls[0]);
        scratch.push_back(controls[1]);
    }
    std::vector<plat::Point> output = CurvePoints(scratch, style.curveType, style.closed != 0);
    // The fallback is controls and not scratch, which keeps the two repeated points out of it.
    return output.empty() ? controls : output;
}

const std::vector<plat::Point>& CCurveKind::Drawn(const std::vector<plat::Point>& controls)
{
    // The controls are compared by value, so an edit made directly in the host's list is noticed
    // too. Width and colours are left out because they don't move the polyline. The returned
    // reference holds only until a call with other controls or another style refills the cache.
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

// The middle is summed in 64 bits so that large coordinates can't overflow: x1 = 100 and x2 = 301
// put the top of the arch at x = 200.
HRESULT CCurveKind::InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL block)
{
    // Without vertices in the block: an arch over the rectangle.
    return CreatePoints(block, {{x1, y1}, {static_cast<int32_t>((int64_t{x1} + x2) / 2), y2}, {x2, y1}});
}

HRESULT CCurveKind::Serialize(plat::Archive* ar)
{
    if (!ar || !HostComponent(m_host)) return E_FAIL;
    if (ar->IsStoring()) {
        CurveStored stored{m_style, std::nullopt};
        // A list that can't be read is stored as an empty set of points, while a missing list
        // leaves the record without points.
        if (auto list = HostList()) stored.points = ReadHostPoints(list.Get()).value_or(HostPoints{});
        WriteCurveRecord(*ar, stored);
        return S_OK;
    }
    const auto loaded = LoadRecord(*ar, "Curve record", [](plat::Archive& in) { return ReadCurveRecord(in, true); });
    if (!loaded) return E_FAIL;
    // The style is replaced only once the whole record has been read, so a read that throws leaves
    // the curve as it was.
    m_style = loaded->style;
    if (loaded->points) StorePoints(*loaded->points);
    return S_OK;
}

HRESULT CCurveKind::CopyFrom(IUnknown* other)
{
    plat::ComPtr<IArchLineAddIn> source;
    if (other) other->QueryInterface(IID_IArchLineAddIn, source.PutVoid());
    // Copying from something that is not a curve changes nothing and still counts as success.
    if (!source) return S_OK;
    source->GetCurveStyle(&m_style);
    PointListBlock block;
    // The style has already been taken over here, so a source without points still passes on its
    // look.
    if (FAILED(source->GetPoints(&block)) || !HostList()) return S_OK;
    StorePoints(CopyOfLentPoints(block));
    return S_OK;
}

HRESULT CCurveKind::GetInvalidateRect(plat::Rect* out)
{
    if (!out) return E_POINTER;
    const auto points = Points();
    // Without points the caller's rectangle stays untouched, though the result is S_OK.
    if (!points) return S_OK;
    plat::Rect area;
    int32_t margin = m_style.lineWidth;
    if (WorkingModeOf(m_document.Get()) != 0) {
        if (auto component = HostComponent(m_host))
            component->GetPosition(&area.left, &area.top, &area.right, &area.bottom);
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
    // In a nonzero working mode a line width of 10 widens the area by 12 on each side; in mode 0
    // the design margin takes the place of a smaller width.
    area.Inflate(margin + 2, margin + 2);
    *out = area;
    return S_OK;
}

HRESULT CCurveKind::GetBoundingRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    const auto points = Points();
    if (!points) return S_OK;
    *out = OccupiedBounds(points->vertices);
    return S_OK;
}

BOOL CCurveKind::HitTest(LONG x, LONG y)
{
    const auto points = Points();
    if (!points || points->vertices.empty()) return FALSE;
    const std::vector<plat::Point>& drawn = Drawn(points->vertices);
    for (size_t i = 1; i < drawn.size(); ++i)
        if (PtOnLine(x, y, drawn[i - 1].x, drawn[i - 1].y, drawn[i].x, drawn[i].y, m_style.lineWidth)) return TRUE;
    // An open curve is hit only on its line. A closed one is also hit inside, whatever its
    // pattern, but fewer than three points enclose nothing.
    if (!m_style.closed || drawn.size() < 3) return FALSE;
    return InsideWinding(drawn.data(), drawn.size(), {x, y}) ? TRUE : FALSE;
}

HRESULT CCurveKind::BeginTrack(LONG handle, uint8_t* flags, LONG*, LONG*, LONG* x1, LONG* y1, LONG* x2, LONG* y2)
{
    const auto points = Points();
    if (!points || points->vertices.empty()) return E_FAIL;
    const auto& v = points->vertices;
    // Handle 0 stands for the whole curve and handle n for vertex n - 1, so the vertex count
    // itself is still a valid handle.
    if (handle < 0 || handle > static_cast<LONG>(v.size())) return E_FAIL;
    plat::Point moving, fixed;
    if (handle == 0) {
        // A closed curve has no ends to report, so the corner of its drawn box serves as both
        // points.
        if (m_style.closed) {
            const plat::Rect box = VertexBounds(DrawnPoints(m_style, v));
            moving = fixed = {box.left, box.top};
        } else {
            moving = v.front();
            fixed = v.back();
        }
    } else {
        moving = v[static_cast<size_t>(handle - 1)];
        // The fixed point is the neighbouring vertex: handle 3 moves v[2] against v[1], handle 1
        // moves v[0] against v[1], or against itself when it is the only vertex.
        fixed = v[handle == 1 ? std::min<size_t>(1, v.size() - 1) : static_cast<size_t>(handle - 2)];
    }
    if (x1) *x1 = moving.x;
    if (y1) *y1 = moving.y;
    if (x2) *x2 = fixed.x;
    if (y2) *y2 = fixed.y;
    if (flags) *flags |= 3;
    return S_OK;
}

LONG CCurveKind::GetHandleCount() { return HostComponent(m_host) ? CPointListKindPart::GetHandleCount() : 0; }

HRESULT CCurveKind::GetCurveStyle(CurveStyle* out)
{
    if (!out) return E_POINTER;
    *out = m_style;
    return S_OK;
}

HRESULT CCurveKind::SetCurveStyle(const CurveStyle* in)
{
    if (!in) return E_POINTER;
    // The frame is not refitted here, and the cached polyline needs no reset because Drawn
    // compares type and closing itself.
    m_style = *in;
    return S_OK;
}
