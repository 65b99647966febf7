#pragma once
// The polyline (kind 2): an open chain of segments through its points, with a line
// style and the object's shadow. Answers IPointList and ILineStyle.

#include "objects/CVlxPointShapeObjCo.h"

class CVlxPolyLineObjCo : public CVlxPointShapeObjCo {
public:
    HRESULT AddToRegion(plat::Region*) override { return E_FAIL; } // an open chain fills nothing

protected:
    HRESULT CopyStyleFrom(IUnknown* source) override;
};
