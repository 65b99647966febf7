#pragma once
// Object proxy of the polygon (kind 4).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/VlxObjectBase.h"
#include "objects/IRectStyle.h"

class CPolyGonObject_Base : public CVlxObjectBase {
    VLX_DECLARE_SERIAL(CPolyGonObject_Base)
public:
    void AttachComObject(IUnknown* object) override;

    IUnknown* PolygonShape() const { return polygonShape_.Get(); }
    IUnknown* PointList() const { return pointList_.Get(); }
    ILineFill* LineFill() const { return lineFill_.Get(); }

private:
    plat::ComPtr<IUnknown> polygonShape_;
    plat::ComPtr<IUnknown> pointList_;
    plat::ComPtr<ILineFill> lineFill_;
};
