/*
 * Keeps an open polyline in step between its own record and the host object, and answers loading,
 * copying, hit testing, tracking and export from the two. Vertices and frame are read from the
 * host's point list when needed and go back through StorePoints. The line style fields exist on
 * both sides: they are pulled from the host before the record is stored, and pushed to it after
 * the record has been replaced. Without a host component, storing, loading and export fail.
 */
#include "addins/oddments/lines/CAnnotationLineKind.h"

#include "addins/oddments/CExportDataDriver.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "common/PointGeometry.h"
#include "objects/api/IExportObjData.h"
#include "objects/api/IRectStyle.h"
#include "addins/oddments/lines/LineRecordIO.h"
#include "platform/archive/Archive.h"

#include <algorithm>

CAnnotationLineKind::CAnnotationLineKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError)
    : CPointListKindPart(outer, AddInKind::AnnotationLine, lastError)
{
}

void CAnnotationLineKind::PullLineStyle() { PullHostLineFields(m_host, m_record); }

void CAnnotationLineKind::PushLineStyle() { PushHostLineFields(m_host, m_record); }

HRESULT CAnnotationLineKind::InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL block)
{
    return CreatePoints(block, {{x1, y1}, {x2, y2}});
}

HRESULT CAnnotationLineKind::Serialize(plat::Archive* ar)
{
    if (!ar || !HostComponent(m_host)) return E_FAIL;
    if (ar->IsStoring()) {
        // The host's style may have changed since the last pull or push, and without this step the
        // old one would be written.
        PullLineStyle();
        AnnotationLineStored stored{m_record, std::nullopt};
        // Without a host list the points stay absent; a list that cannot be read is stored as an
        // empty set.
        if (auto list = HostList()) stored.points = ReadHostPoints(list.Get()).value_or(HostPoints{});
        WriteAnnotationLineRecord(*ar, stored);
        return S_OK;
    }
    const auto loaded =
        LoadRecord(*ar, "Annotation line record", [](plat::Archive& in) { return ReadAnnotationLineRecord(in, true); });
    // A failed read returns before the record or the host has been touched, so the line keeps its
    // former state.
    if (!loaded) return E_FAIL;
    m_record = loaded->record;
    PushLineStyle();
    // A record that brought no points leaves the host's list as it is.
    if (loaded->points) StorePoints(*loaded->points);
    return S_OK;
}

// A source that is null or of another kind is ignored with S_OK. The record is taken over even
// when the points cannot follow, for want of a host or list here or because the source fails to
// give its points.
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
    // The block's points are only lent by the source, so they are copied before being stored.
    StorePoints(CopyOfLentPoints(block));
    return S_OK;
}

HRESULT CAnnotationLineKind::GetInvalidateRect(plat::Rect* out)
{
    const auto points = Points();
    if (!out || !points) return S_OK;
    int32_t margin = std::max(m_record.arrowLength, m_record.lineWidth);
    plat::Rect area;
    // In mode 0 the whole frame has to be covered, with at least the design margin; in other modes
    // the host's position is enough.
    if (WorkingModeOf(m_document.Get()) == 0) {
        margin = std::max(margin, kLineDesignMargin);
        area = VertexBounds({points->frame.begin(), points->frame.end()});
    } else if (auto component = HostComponent(m_host)) {
        component->GetPosition(&area.left, &area.top, &area.right, &area.bottom);
    }
    // Outside mode 0, an arrow length of 300 and a line width of 20 grow the area by 302 on each
    // side.
    area.Inflate(margin + 2, margin + 2);
    *out = area;
    return S_OK;
}

HRESULT CAnnotationLineKind::GetBoundingRect(plat::Rect* out)
{
    if (!out || !HostComponent(m_host)) return E_FAIL;
    const auto points = Points();
    if (!points) return S_OK;
    *out = OccupiedBounds(points->vertices);
    return S_OK;
}

BOOL CAnnotationLineKind::HitTest(LONG x, LONG y)
{
    const auto points = Points();
    if (!points || points->vertices.size() < 2) return FALSE;
    const auto& v = points->vertices;
    // Each pair of neighbouring vertices is one segment. The last vertex is not joined to the
    // first, as the line is open.
    for (size_t i = 1; i < v.size(); ++i)
        if (PtOnLine(x, y, v[i - 1].x, v[i - 1].y, v[i].x, v[i].y, m_record.lineWidth)) return TRUE;
    return FALSE;
}

HRESULT CAnnotationLineKind::BeginTrack(LONG handle, uint8_t* flags, LONG*, LONG*, LONG* x1, LONG* y1, LONG* x2,
                                        LONG* y2)
{
    const auto points = Points();
    if (!points || points->vertices.empty()) return E_FAIL;
    const auto& v = points->vertices;
    const LONG count = static_cast<LONG>(v.size());
    // Handles count from 1, one for each vertex; 0 is accepted as well and moves the first vertex.
    if (handle < 0 || handle > count) return E_FAIL;
    const size_t moving = handle == 0 ? 0 : static_cast<size_t>(handle - 1);
    // The fixed point is the neighbour the moving vertex is measured from. With four vertices,
    // handle 3 moves index 2 against index 1, handle 1 moves index 0 against index 1, and handle 0
    // moves index 0 against index 3. The minimum keeps a single vertex from indexing past the end.
    const size_t fixed = handle == 0 ? v.size() - 1 : handle == 1 ? std::min<size_t>(1, v.size() - 1) : moving - 1;
    if (x1) *x1 = v[moving].x;
    if (y1) *y1 = v[moving].y;
    if (x2) *x2 = v[fixed].x;
    if (y2) *y2 = v[fixed].y;
    if (flags) *flags |= 3;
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
        // Rectangle data is preferred to the component's position. An area of (10, 20, 110, 80)
        // gives (10, 20), (110, 20), (110, 80), (10, 80), leaving the left side open.
        plat::Rect area;
        RectData data;
        if (auto rect = ObjectInterface<IRectStyle>(source, IID_IRectStyle);
            rect && SUCCEEDED(rect->GetRectData(&data)))
            area = {data.rect.left, data.rect.top, data.rect.right, data.rect.bottom};
        else if (auto component = HostComponent(source))
            component->GetPosition(&area.left, &area.top, &area.right, &area.bottom);
        // An open line round three sides of the rectangle.
        points.vertices = {
            {area.left, area.top}, {area.right, area.top}, {area.right, area.bottom}, {area.left, area.bottom}};
    }
    // Only vertices were taken from the source, so the frame has to be built from them before both
    // are stored.
    points.FrameAroundVertices();
    StorePoints(points);
    return S_OK;
}

HRESULT CAnnotationLineKind::FillExportData(IDispatch* exportData, LONG, LONG, LONG)
{
    // Colour, dash style and width are read from the host, because the record is not pulled here;
    // the arrow and corner values exist only in the record.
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
    // Without this push the next pull would replace the line fields just set with the host's old
    // ones.
    PushLineStyle();
    return S_OK;
}
