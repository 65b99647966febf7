/*
 * Holds the attached object's line shape and style interfaces, and hit-tests against end points
 * and width read afresh from the shape each time.
 */
#include "common/LineObject_Base.h"

#include "common/PointGeometry.h"
#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CLineObject_Base, &CVlxObjectBase::ClassRecord(), 1)

void CLineObject_Base::AttachComObject(IUnknown* object)
{
    CVlxObjectBase::AttachComObject(object);
    // Both are cleared before the null check, so detaching keeps nothing of the former object.
    m_lineShape.Reset();
    m_lineStyle.Reset();
    if (!object) return;
    object->QueryInterface(IID_ILineShape, m_lineShape.PutVoid());
    object->QueryInterface(IID_ILineStyle, m_lineStyle.PutVoid());
}

BOOL CLineObject_Base::HitTest(LONG x, LONG y)
{
    // Without the line interface there are no end points to measure from.
    if (!m_lineShape) return CVlxObjectBase::HitTest(x, y);
    LineShapeData data;
    if (FAILED(m_lineShape->GetLineData(&data))) return FALSE;
    return PtOnLine(x, y, data.points.x1, data.points.y1, data.points.x2, data.points.y2, data.style.width);
}
