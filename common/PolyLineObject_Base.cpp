/*
 * Connects the proxy to a polyline's COM interfaces and hit-tests its segments one by one with the
 * current line width. Without a point list the base class decides.
 */
#include "common/PolyLineObject_Base.h"

#include "common/LentPoints.h"
#include "common/PointGeometry.h"
#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CPolyLineObject_Base, &CVlxObjectBase::ClassRecord(), 1)

void CPolyLineObject_Base::AttachComObject(IUnknown* object)
{
    CVlxObjectBase::AttachComObject(object);
    m_lineStyle.Reset();
    m_pointList.Reset();
    if (!object) return;
    object->QueryInterface(IID_ILineStyle, m_lineStyle.PutVoid());
    object->QueryInterface(IID_IPointList, m_pointList.PutVoid());
}

BOOL CPolyLineObject_Base::HitTest(LONG x, LONG y)
{
    if (!m_pointList) return CVlxObjectBase::HitTest(x, y);
    LineStyleBlock line;
    if (m_lineStyle) m_lineStyle->GetLineStyle(reinterpret_cast<LONG*>(&line));
    const LentPoints points(m_pointList.Get());
    // Starting at 1 pairs each point with the one before it, so four points give three segments,
    // and none or one gives FALSE.
    for (int i = 1; i < points.Count(); ++i) {
        const ShapePoint& a = points[i - 1];
        const ShapePoint& b = points[i];
        if (PtOnLine(x, y, a.x, a.y, b.x, b.y, line.width)) return TRUE;
    }
    return FALSE;
}
