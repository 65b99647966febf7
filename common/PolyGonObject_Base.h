#pragma once
// Object proxy of the polygon (kind 4).

#include "common/VlxObjectBase.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/IPointList.h"

class CPolyGonObject_Base : public CVlxObjectBase {
    VLX_DECLARE_SERIAL(CPolyGonObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the polygon (winding fill) or near one of its edges, the closing one too.
    BOOL HitTest(LONG x, LONG y) override;

    IPolygonShape* PolygonShape() const { return m_polygonShape.Get(); }
    IPointList* PointList() const { return m_pointList.Get(); }
    ILineFill* LineFill() const { return m_lineFill.Get(); }

private:
    plat::ComPtr<IPolygonShape> m_polygonShape;
    plat::ComPtr<IPointList> m_pointList;
    plat::ComPtr<ILineFill> m_lineFill;
};
