#pragma once
// The polygon (kind 4): a closed shape through its points, outlined with its line style
// and filled with a two-colour pattern, with the object's shadow. Answers IPolygonShape,
// ILineFill, IPointList and ILineStyle.

#include "objects/CVlxPointShapeObjCo.h"

class CVlxPolyGonObjCo : public CVlxPointShapeObjCo, public IPolygonShape, public ILineFill {
public:
    VLX_IUNKNOWN_METHODS

    // IPolygonShape
    HRESULT GetPolygonData(void* out32) override;
    HRESULT SetPolygonData(const void* in32) override;
    // ILineFill and ILineStyle: both reach the one outline style.
    HRESULT GetLineStyle(LONG* out4) override { return CVlxPointShapeObjCo::GetLineStyle(out4); }
    HRESULT SetLineStyle(const LONG* in4) override { return CVlxPointShapeObjCo::SetLineStyle(in4); }
    HRESULT GetFill(LONG* out3) override;
    HRESULT SetFill(const LONG* in3) override;

    // IDrawObject
    HRESULT AddToRegion(plat::Region* region) override;

protected:
    void* FindInterface(REFIID iid) override;
    FillBlock* ShapeFill() override { return &m_fill; }
    HRESULT CopyStyleFrom(IUnknown* source) override;

private:
    FillBlock m_fill = PolygonBlock{}.fill;
};
