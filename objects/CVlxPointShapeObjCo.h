#pragma once
// What the polyline (kind 2) and the polygon (kind 4) share: a reserved word, a line
// style, a point list with its frame, and drawing as a path stroked with a geometric pen,
// with the object's shadow. The polygon closes the path and fills it; the polyline is
// open. Answers IPointList and ILineStyle.

#include "objects/CVlxObjComponent.h"
#include "objects/api/IPointList.h"
#include "objects/api/IRectStyle.h"
#include "objects/ShapePointList.h"

#include <vector>

class CVlxPointShapeObjCo : public CVlxObjComponent, public IPointList, public ILineStyle {
public:
    VLX_IUNKNOWN_METHODS

    // IPointList
    HRESULT GetPoints(void* outBlock) override;
    HRESULT SetPoints(const void* inBlock) override;
    // ILineStyle
    HRESULT GetLineStyle(LONG* out4) override;
    HRESULT SetLineStyle(const LONG* in4) override;

    // IDrawObject
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT PrintContent(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    HRESULT GetBoundingRect(plat::Rect* out) override;
    HRESULT Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

protected:
    void* FindInterface(REFIID iid) override;
    void SerializeRecord(plat::Archive& ar) override;

    // The polygon's fill; null for an open chain, which neither fills nor closes.
    virtual FillBlock* ShapeFill() { return nullptr; }
    // Copies the kind's style from source (its polygon block or its line style).
    virtual HRESULT CopyStyleFrom(IUnknown* source) = 0;

    int32_t m_reserved = 0; // kept as loaded, never interpreted
    LineStyleBlock m_line;
    ShapePointList m_points;

private:
    // What one pass of drawing paints: the fill (when on), the outline, and a shift in
    // device units (the shadow's).
    struct Look {
        bool filled = false;
        FillBlock fill;
        LineStyleBlock line;
        plat::Point deviceShift;
    };
    void Paint(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy, const Look& look);
};
