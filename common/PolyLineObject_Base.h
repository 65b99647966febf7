#pragma once
// Object proxy of the polyline (kind 2).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/VlxObjectBase.h"
#include "objects/IRectStyle.h"

class CPolyLineObject_Base : public CVlxObjectBase {
    VLX_DECLARE_SERIAL(CPolyLineObject_Base)
public:
    void AttachComObject(IUnknown* object) override;

    ILineStyle* LineStyle() const { return lineStyle_.Get(); }
    IUnknown* PointList() const { return pointList_.Get(); }

private:
    plat::ComPtr<ILineStyle> lineStyle_;
    plat::ComPtr<IUnknown> pointList_;
};
