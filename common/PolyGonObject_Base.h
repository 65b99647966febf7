#pragma once
// Object proxy of the polygon (kind 4).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/VlxObjectBase.h"
#include "objects/api/IRectStyle.h"

class CPolyGonObject_Base : public CVlxObjectBase {
    VLX_DECLARE_SERIAL(CPolyGonObject_Base)
public:
    void AttachComObject(IUnknown* object) override;

    IUnknown* PolygonShape() const { return m_polygonShape.Get(); }
    IUnknown* PointList() const { return m_pointList.Get(); }
    ILineFill* LineFill() const { return m_lineFill.Get(); }

private:
    plat::ComPtr<IUnknown> m_polygonShape;
    plat::ComPtr<IUnknown> m_pointList;
    plat::ComPtr<ILineFill> m_lineFill;
};
