#pragma once
// The extensions of the point-list shapes: the polygon (closed, fillable) and the polyline
// (an open chain). They move the shape whole, drag single vertices (with Shift in 15-degree
// steps from the previous vertex), turn it by the corners of its frame and make it from
// other objects by conversion. Handle codes 1..n are the vertices; rotation handles 1..4
// the frame's corners. The two kinds differ in the few places the hooks below name.

#include "designer/model/VlxObjBaseEx.h"
#include "objects/api/RectBlocks.h"

#include <vector>

struct IPointList;

class CVlxPointShapeObjEx : public CVlxObjBaseEx {
public:
    void DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                         VlxMeasureLineList* lines) override;
    void OffsetBy(LONG dx, LONG dy) override;
    void GetTrackInfo(LONG hit, uint16_t* rulerFlags, plat::Size* extent) override;
    BOOL ComputeTrackRect(LONG hit, LONG previousX, LONG previousY, plat::Point* point, uint16_t* rulerFlags,
                          plat::Size* extent) override;
    void SetBounds(LONG hit, LONG x, LONG y) override;
    void DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                            VlxMeasureLineList* lines) override;
    void GetHandlePoints(VlxHandleList* handles) override;
    BOOL SetTrackCursor(LONG hit) override;
    void UpdatePosition() override;
    void SnapPoint(LONG hit, plat::Point* point) override;
    void DrawRotateFeedback(plat::DeviceContext* dc, LONG code, LONG x, LONG y, LONG extra) override;
    void GetRotateHandle(VlxHandleList* handles) override;
    void ApplyRotation(LONG code, LONG x, LONG y) override;
    LONG ApplyPages(CVlxPropertySheet* sheet, BOOL single) override;
    void GetRotateCenter(plat::Point* point) override;

protected:
    explicit CVlxPointShapeObjEx(bool closed) : m_closed(closed) {}

    IPointList* PointList() const;
    // The outline's line style and, for a polygon, its fill (null for none).
    virtual LineStyleBlock OutlineStyle() const = 0;
    virtual bool GetFill(FillBlock* fill) const = 0;
    // The style page applied before the position page.
    virtual void ApplyStylePage(CVlxPropertySheet* sheet) = 0;
    // The vertex the Shift constraint of vertex index i turns about.
    int AnchorIndex(int index, int count) const;
    // The shape through points (document units) as feedback; fill only when asked.
    void DrawShapeFeedback(plat::DeviceContext* dc, const std::vector<plat::Point>& points, bool fill,
                           plat::Rect* bounds);
    // The vertices of a converted object: from the source's rectangle, points or position.
    static std::vector<plat::Point> VerticesFrom(CVlxObjectBase* source);
    // Enough vertices to edit: one for a polygon, two for a polyline.
    bool Editable(int count) const { return count >= (m_closed ? 1 : 2); }

private:
    // The angle from frame corner code - 1 to (x, y) about the centre.
    bool RotationAngle(LONG code, LONG x, LONG y, plat::Point* centre, double* angle);

    bool m_closed;
};

class CVlxPolyGonObjEx : public CVlxPointShapeObjEx {
    VLX_DECLARE_SERIAL(CVlxPolyGonObjEx)
public:
    CVlxPolyGonObjEx() : CVlxPointShapeObjEx(true) {}
    void CopyAttributesFrom(CVlxObjectBase* source) override;
    BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single) override;

protected:
    LineStyleBlock OutlineStyle() const override;
    bool GetFill(FillBlock* fill) const override;
    void ApplyStylePage(CVlxPropertySheet* sheet) override;
};

class CVlxPolyLineObjEx : public CVlxPointShapeObjEx {
    VLX_DECLARE_SERIAL(CVlxPolyLineObjEx)
public:
    CVlxPolyLineObjEx() : CVlxPointShapeObjEx(false) {}
    void CopyAttributesFrom(CVlxObjectBase* source) override;
    BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single) override;

protected:
    LineStyleBlock OutlineStyle() const override;
    bool GetFill(FillBlock* fill) const override;
    void ApplyStylePage(CVlxPropertySheet* sheet) override;
};
