#pragma once
// The straight line (kind 1): two end points and a line style, drawn as one segment with
// a pen of that style, with the object's shadow. No fill, no arrow heads. Answers
// ILineShape (points and style) and ILineStyle (style alone).

#include "objects/CVlxObjComponent.h"
#include "objects/api/ILineShape.h"
#include "objects/api/IRectStyle.h"

class CVlxLineObjCo : public CVlxObjComponent, public ILineShape, public ILineStyle {
public:
    VLX_IUNKNOWN_METHODS

    // ILineShape
    HRESULT GetLineData(void* out32) override;
    HRESULT SetLineData(const void* in32) override;
    HRESULT GetArrow(LONG* out4) override;
    HRESULT SetArrow(const LONG* in4) override;
    // ILineStyle
    HRESULT GetLineStyle(LONG* out4) override;
    HRESULT SetLineStyle(const LONG* in4) override;

    // IDrawObject
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT PrintContent(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    HRESULT GetBoundingRect(plat::Rect* out) override;
    HRESULT AddToRegion(plat::Region*) override { return E_FAIL; } // a line fills nothing
    HRESULT Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

protected:
    void* FindInterface(REFIID iid) override;
    void SerializeRecord(plat::Archive& ar) override;

private:
    void DrawSegment(plat::DeviceContext* dc, LONG dx, LONG dy, const LineStyleBlock& style);

    LineShapeData m_data;
};
