#pragma once
// The line's extension: the line is moved whole, dragged by either end (with Shift in
// 15-degree steps from the other end), turned about its midpoint, and made from other
// objects by conversion. After an end is dragged the first end is the left one.

#include "designer/model/VlxObjBaseEx.h"
#include "objects/api/ILineShape.h"

class CVlxLineObjEx : public CVlxObjBaseEx {
    VLX_DECLARE_SERIAL(CVlxLineObjEx)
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
    void CopyAttributesFrom(CVlxObjectBase* source) override;
    void SnapPoint(LONG hit, plat::Point* point) override;
    void ConstrainRotatePoint(LONG hit, plat::Point* point) override;
    void DrawRotateFeedback(plat::DeviceContext* dc, LONG code, LONG x, LONG y, LONG extra) override;
    void GetRotateHandle(VlxHandleList* handles) override;
    void ApplyRotation(LONG code, LONG x, LONG y) override;
    BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single) override;
    LONG ApplyPages(CVlxPropertySheet* sheet, BOOL single) override;
    void GetRotateCenter(plat::Point* point) override;

private:
    bool ReadLine(LineShapeData* data) const;
    void WriteLine(const LineShapeData& data) const;
    // The segment with the feedback pen; bounds grow by the drawn segment.
    void DrawFeedbackLine(plat::DeviceContext* dc, plat::Point from, plat::Point to, const LineShapeData& data,
                          plat::Rect* bounds);
    // With Shift down and an end-point code, the point is held to 15-degree steps from the
    // other end. TRUE when it was.
    bool ConstrainToOtherEnd(LONG hit, plat::Point* point);
    // The dragged end turned towards (x, y) about the midpoint, and the other end.
    void RotatedEnds(LONG code, LONG x, LONG y, plat::Point* moved, plat::Point* other);
};
