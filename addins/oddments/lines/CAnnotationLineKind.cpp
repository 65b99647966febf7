#include "addins/oddments/lines/CAnnotationLineKind.h"

#include "addins/oddments/CExportDataDriver.h"
#include "addins/oddments/OddmentsLogging.h"
#include "addins/oddments/lines/LineHandleCursor.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "addins/oddments/lines/VertexHandles.h"
#include "common/PointGeometry.h"
#include "common/RoundingAndAngles.h"
#include "objects/api/IExportObjData.h"
#include "objects/api/IRectStyle.h"
#include "addins/oddments/lines/LineRecordIO.h"
#include "platform/archive/Archive.h"

#include <algorithm>
#include <cstring>
#include <exception>

CAnnotationLineKind::CAnnotationLineKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError)
    : CAddInKindPart(outer, AddInKind::AnnotationLine), m_lastError(lastError)
{
}

plat::ComPtr<IPointList> CAnnotationLineKind::HostList() const
{
    return HostInterface<IPointList>(m_host, IID_IPointList);
}

std::optional<HostPoints> CAnnotationLineKind::Points() const
{
    return ReadHostPoints(HostList().Get());
}

bool CAnnotationLineKind::StorePoints(const HostPoints& points)
{
    return WriteHostPoints(HostList().Get(), points);
}

void CAnnotationLineKind::PullLineStyle()
{
    if (const auto line = HostLineStyle(m_host)) {
        m_record.lineWidth = line->width;
        m_record.lineStyle = line->dashStyle;
        m_record.lineColour = line->colour;
        m_record.weightIndex = line->widthIndex;
    }
}

void CAnnotationLineKind::PushLineStyle()
{
    SetHostLineStyle(m_host, {m_record.lineWidth, m_record.lineStyle, m_record.lineColour, m_record.weightIndex});
}

HRESULT CAnnotationLineKind::InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL block)
{
    auto list = HostList();
    if (!HostComponent(m_host) || !list) return E_FAIL;
    HostPoints points;
    const size_t size = block ? plat::GlobalSize(block) : 0;
    const auto* data = size >= sizeof(int32_t) ? static_cast<const int32_t*>(plat::GlobalLock(block)) : nullptr;
    if (data) {
        // The count is trusted only as far as the block holds vertices.
        const size_t room = (size - sizeof(int32_t)) / sizeof(ShapePoint);
        const size_t count = data[0] > 0 ? std::min<size_t>(static_cast<size_t>(data[0]), room) : 0;
        for (size_t i = 0; i < count; ++i) points.vertices.push_back({data[1 + 2 * i], data[2 + 2 * i]});
        plat::GlobalUnlock(block);
    } else {
        points.vertices = {{x1, y1}, {x2, y2}};
    }
    points.FrameAroundVertices();
    return WriteHostPoints(list.Get(), points) ? S_OK : E_FAIL;
}

HRESULT CAnnotationLineKind::Serialize(plat::Archive* ar)
{
    if (!ar || !HostComponent(m_host)) return E_FAIL;
    auto list = HostList();
    if (ar->IsStoring()) {
        PullLineStyle();
        AnnotationLineStored stored{m_record, std::nullopt};
        if (list) stored.points = ReadHostPoints(list.Get()).value_or(HostPoints{});
        WriteAnnotationLineRecord(*ar, stored);
        return S_OK;
    }
    // The vertices follow the record in every stored record: without the host's point list
    // they could be neither kept nor skipped soundly.
    if (!list) {
        m_lastError.Set(lcOddments(), "Annotation line record: the host lends no point list",
                        static_cast<int64_t>(ar->Position()));
        return E_FAIL;
    }
    AnnotationLineStored loaded;
    try {
        loaded = ReadAnnotationLineRecord(*ar, true);
    } catch (const std::exception& error) {
        m_lastError.SetFrom(lcOddments(), error, "Annotation line record");
        throw;
    }
    m_lastError.Clear();
    m_record = loaded.record;
    PushLineStyle();
    if (loaded.points) StorePoints(*loaded.points);
    return S_OK;
}

HRESULT CAnnotationLineKind::CopyFrom(IUnknown* other)
{
    plat::ComPtr<IAnnotationLineAddIn> source;
    if (other) other->QueryInterface(IID_IAnnotationLineAddIn, source.PutVoid());
    if (!source) return S_OK;
    AnnotationLineRecord record;
    source->GetAnnotationLine(&record);
    SetAnnotationLine(&record);
    auto list = HostList();
    if (!HostComponent(m_host) || !list) return S_OK;
    PointListBlock block;
    if (FAILED(source->GetPoints(&block))) return S_OK;
    // The other object's array stays its host's: a copy of it is handed to this host.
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

HRESULT CAnnotationLineKind::GetInvalidateRect(plat::Rect* out)
{
    const auto points = Points();
    if (!out || !points) return S_OK;
    int32_t margin = std::max(m_record.arrowLength, m_record.lineWidth);
    plat::Rect area;
    if (WorkingModeOf(m_document.Get()) == 0) {
        margin = std::max(margin, kLineDesignMargin);
        area = VertexBounds({points->frame.begin(), points->frame.end()});
    } else if (auto component = HostComponent(m_host)) {
        component->GetPosition(&area.left, &area.top, &area.right, &area.bottom);
    }
    area.Inflate(margin + 2, margin + 2);
    *out = area;
    return S_OK;
}

HRESULT CAnnotationLineKind::MoveBy(LONG dx, LONG dy)
{
    auto points = Points();
    if (!points) return S_OK;
    points->Offset(dx, dy);
    StorePoints(*points);
    return S_OK;
}

HRESULT CAnnotationLineKind::GetBoundingRect(plat::Rect* out)
{
    if (!out || !HostComponent(m_host)) return E_FAIL;
    const auto points = Points();
    if (!points) return S_OK;
    plat::Rect box = VertexBounds(points->vertices);
    if (box.right == box.left) ++box.right;
    if (box.bottom == box.top) ++box.bottom;
    *out = box;
    return S_OK;
}

BOOL CAnnotationLineKind::HitTest(LONG x, LONG y)
{
    const auto points = Points();
    if (!points || points->vertices.size() < 2) return FALSE;
    const auto& v = points->vertices;
    for (size_t i = 1; i < v.size(); ++i)
        if (PtOnLine(x, y, v[i - 1].x, v[i - 1].y, v[i].x, v[i].y, m_record.lineWidth)) return TRUE;
    return FALSE;
}

BOOL CAnnotationLineKind::SetHandleCursor(LONG handle)
{
    if (handle <= 0) return FALSE;
    const plat::HCURSOR cursor = LineHandleCursor();
    if (!cursor) return FALSE;
    plat::SetCursor(cursor);
    return TRUE;
}

HRESULT CAnnotationLineKind::BeginTrack(LONG handle, uint8_t* flags, LONG*, LONG*, LONG* x1, LONG* y1, LONG* x2,
                                        LONG* y2)
{
    const auto points = Points();
    if (!points || points->vertices.empty()) return E_FAIL;
    const auto& v = points->vertices;
    const LONG count = static_cast<LONG>(v.size());
    if (handle < 0 || handle > count) return E_FAIL;
    const size_t moving = handle == 0 ? 0 : static_cast<size_t>(handle - 1);
    const size_t fixed = handle == 0 ? v.size() - 1 : handle == 1 ? std::min<size_t>(1, v.size() - 1) : moving - 1;
    if (x1) *x1 = v[moving].x;
    if (y1) *y1 = v[moving].y;
    if (x2) *x2 = v[fixed].x;
    if (y2) *y2 = v[fixed].y;
    if (flags) *flags |= 3;
    return S_OK;
}

BOOL CAnnotationLineKind::TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG*, LONG*)
{
    if (handle < 0 || handle > GetHandleCount()) return FALSE;
    if (flags) *flags |= 3;
    return x != x0 || y != y0 ? TRUE : FALSE;
}

HRESULT CAnnotationLineKind::AdjustTrackPoint(LONG, LONG* xOut, LONG* yOut, LONG x, LONG y)
{
    if (xOut) *xOut = x;
    if (yOut) *yOut = y;
    return S_OK;
}

HRESULT CAnnotationLineKind::SetHandlePoint(LONG handle, LONG x, LONG y)
{
    auto points = Points();
    if (!points || handle < 1 || handle > static_cast<LONG>(points->vertices.size())) return E_FAIL;
    points->vertices[static_cast<size_t>(handle - 1)] = {x, y};
    points->RefitFrame();
    StorePoints(*points);
    return S_OK;
}

LONG CAnnotationLineKind::GetHandleCount()
{
    const auto points = Points();
    return points ? static_cast<LONG>(points->vertices.size()) : 0;
}

HRESULT CAnnotationLineKind::GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    return GetVertexHandle(Points(), index, id, x, y, reserved);
}

BOOL CAnnotationLineKind::SnapTrackPoint(LONG handle, plat::Point* pt)
{
    return SnapVertexTrackPoint(m_document.Get(), Points(), handle, pt);
}

LONG CAnnotationLineKind::GetRotateHandleCount()
{
    return HostList() ? 4 : 0;
}

HRESULT CAnnotationLineKind::GetRotateHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    return GetFrameCornerHandle(Points(), index, id, x, y, reserved);
}

HRESULT CAnnotationLineKind::GetRotateCenter(LONG* x, LONG* y)
{
    return GetFrameCentre(Points(), x, y);
}

HRESULT CAnnotationLineKind::Rotate(LONG handle, LONG x, LONG y)
{
    auto points = Points();
    if (!points) return E_FAIL;
    const auto angle = FrameRotationAngle(*points, handle, x, y);
    if (!angle) return E_FAIL;
    LONG cx = 0, cy = 0;
    GetRotateCenter(&cx, &cy);
    for (plat::Point& p : points->vertices) RotatePointAround(&p, cx, cy, p.x, p.y, *angle);
    for (plat::Point& p : points->frame) RotatePointAround(&p, cx, cy, p.x, p.y, *angle);
    StorePoints(*points);
    return S_OK;
}

HRESULT CAnnotationLineKind::InitFromObject(IUnknown* source)
{
    if (!HostComponent(m_host)) return E_FAIL;
    auto list = HostList();
    if (!list || !HostLineStyle(m_host)) return S_OK;
    if (auto sourceStyle = ObjectInterface<ILineStyle>(source, IID_ILineStyle)) {
        LineStyleBlock line;
        sourceStyle->GetLineStyle(reinterpret_cast<LONG*>(&line));
        SetHostLineStyle(m_host, line);
    }
    HostPoints points;
    if (auto sourceList = ObjectInterface<IPointList>(source, IID_IPointList)) {
        if (auto taken = ReadHostPoints(sourceList.Get())) points.vertices = taken->vertices;
    } else {
        plat::Rect area;
        RectData data;
        if (auto rect = ObjectInterface<IRectStyle>(source, IID_IRectStyle); rect && SUCCEEDED(rect->GetRectData(&data)))
            area = {data.rect.left, data.rect.top, data.rect.right, data.rect.bottom};
        else if (auto component = HostComponent(source))
            component->GetPosition(&area.left, &area.top, &area.right, &area.bottom);
        // An open line round three sides of the rectangle.
        points.vertices = {{area.left, area.top}, {area.right, area.top}, {area.right, area.bottom},
                           {area.left, area.bottom}};
    }
    points.FrameAroundVertices();
    StorePoints(points);
    return S_OK;
}

HRESULT CAnnotationLineKind::FillExportData(IDispatch* exportData, LONG, LONG, LONG)
{
    const auto line = HostLineStyle(m_host);
    const auto points = Points();
    if (!exportData || !HostComponent(m_host) || !line || !points) return E_FAIL;
    CExportDataDriver driver(exportData);
    driver.SetLong(DISPID_EOD_ADDINSOBJECTID, m_kind.exportId);
    driver.SetLong(DISPID_EOD_POLYPOINTCOUNT, static_cast<long>(points->vertices.size()));
    for (size_t i = 0; i < points->vertices.size(); ++i) {
        driver.SetIndexedLong(DISPID_EOD_POLYPOINTX, static_cast<long>(i), points->vertices[i].x);
        driver.SetIndexedLong(DISPID_EOD_POLYPOINTY, static_cast<long>(i), points->vertices[i].y);
    }
    driver.SetLong(DISPID_EOD_RECTBORDERCOLOR, static_cast<long>(line->colour));
    driver.SetLong(DISPID_EOD_RECTBORDERSTYLE, line->dashStyle);
    driver.SetLong(DISPID_EOD_RECTBORDERWIDTH, line->width);
    driver.SetLong(DISPID_EOD_ARROWANGLE, m_record.arrowAngle);
    driver.SetLong(DISPID_EOD_ARROWLENGTH, m_record.arrowLength);
    driver.SetLong(DISPID_EOD_ARROWTYPE, m_record.arrowType);
    driver.SetLong(DISPID_EOD_RECTROUNDED, m_record.roundCorners);
    driver.SetLong(DISPID_EOD_RECTROUNDHEIGHT, m_record.cornerSize);
    return S_OK;
}

HRESULT CAnnotationLineKind::GetAnnotationLine(AnnotationLineRecord* out)
{
    if (!out) return E_POINTER;
    *out = m_record;
    return S_OK;
}

HRESULT CAnnotationLineKind::SetAnnotationLine(const AnnotationLineRecord* in)
{
    if (!in) return E_POINTER;
    m_record = *in;
    PushLineStyle();
    return S_OK;
}

HRESULT CAnnotationLineKind::GetPoints(void* outPointList)
{
    auto list = HostList();
    if (!outPointList || !list) return E_FAIL;
    return list->GetPoints(outPointList);
}

HRESULT CAnnotationLineKind::SetPoints(const void* inPointList)
{
    auto list = HostList();
    if (!inPointList || !list) return E_FAIL;
    return list->SetPoints(inPointList);
}
