/*
 * Connects the proxy to a polygon's COM interfaces and answers hit tests from its current points.
 * AttachComObject fills the pointers that HitTest relies on, and an object without a point list is
 * left to the base class test.
 */
#include "common/PolyGonObject_Base.h"

#include "common/LentPoints.h"
#include "common/PointGeometry.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/gdi/Region.h"

#include <vector>

VLX_IMPLEMENT_SERIAL(CPolyGonObject_Base, &CVlxObjectBase::ClassRecord(), 1)

void CPolyGonObject_Base::AttachComObject(IUnknown* object)
{
    CVlxObjectBase::AttachComObject(object);
    // The old references go first, so attaching null leaves the proxy with none of the previous
    // object's interfaces.
    m_polygonShape.Reset();
    m_pointList.Reset();
    m_lineFill.Reset();
    if (!object) return;
    object->QueryInterface(IID_IPolygonShape, m_polygonShape.PutVoid());
    object->QueryInterface(IID_IPointList, m_pointList.PutVoid());
    object->QueryInterface(IID_ILineFill, m_lineFill.PutVoid());
}

BOOL CPolyGonObject_Base::HitTest(LONG x, LONG y)
{
    if (!m_pointList) return CVlxObjectBase::HitTest(x, y);
    const LentPoints points(m_pointList.Get());
    const int count = points.Count();
    if (count == 0) return FALSE;
    std::vector<plat::Point> corners;
    corners.reserve(count);
    for (int i = 0; i < count; ++i) corners.emplace_back(points[i].x, points[i].y);
    plat::Region inside;
    // The interior is tried first; a miss, or a region that could not be made, still leaves the
    // edges to test.
    if (inside.CreatePolygonRgn(corners.data(), count, plat::WINDING) && inside.PtInRegion(x, y)) return TRUE;
    PolygonBlock style;
    if (m_polygonShape) m_polygonShape->GetPolygonData(&style);
    for (int i = 0; i < count; ++i) {
        const plat::Point& a = corners[i];
        // The modulo joins the last point to the first: with four points the last edge runs from 3
        // to 0.
        const plat::Point& b = corners[(i + 1) % count];
        if (PtOnLine(x, y, a.x, a.y, b.x, b.y, style.line.width)) return TRUE;
    }
    return FALSE;
}
