#pragma once
// The extensions of the add-in kinds. The add-in object behind IExternalObject answers the
// handles, tracking, feedback, rotation and its own pages; the rectangle and text kinds
// keep the rectangle's eight handles and tracking and leave the rest to the add-in. When
// the add-in is missing, the object is still selected, moved (a grey outline) and offered
// the page that says so.

#include "designer/model/VlxObjBaseEx.h"
#include "platform/core/GlobalMemory.h"

struct IExternalObject;
struct RulerMark;

class CVlxExternalObjEx : public CVlxObjBaseEx {
    VLX_DECLARE_SERIAL(CVlxExternalObjEx)
public:
    BOOL SetTrackCursor(LONG hit) override;
    void GetTrackInfo(LONG hit, uint16_t* rulerFlags, plat::Size* extent) override;
    BOOL ComputeTrackRect(LONG hit, LONG previousX, LONG previousY, plat::Point* point, uint16_t* rulerFlags,
                          plat::Size* extent) override;
    void ApplyTrackPoint(plat::Point* current, LONG hit, LONG x, LONG y) override;
    void SetBounds(LONG hit, LONG x, LONG y) override;
    void DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                         VlxMeasureLineList* lines) override;
    void DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                            VlxMeasureLineList* lines) override;
    void GetHandlePoints(VlxHandleList* handles) override;
    void DrawHandles(plat::DeviceContext* dc, plat::Rect clip) override;
    void OffsetBy(LONG dx, LONG dy) override;
    BOOL PtInObject(LONG x, LONG y) override;
    void UpdatePosition() override;
    void Refresh() override;
    void CopyAttributesFrom(CVlxObjectBase* source) override;
    void SnapPoint(LONG hit, plat::Point* point) override;
    void ConstrainRotatePoint(LONG hit, plat::Point* point) override;
    void GetRotateHandle(VlxHandleList* handles) override;
    void GetRotateCenter(plat::Point* point) override;
    void DrawRotateFeedback(plat::DeviceContext* dc, LONG code, LONG x, LONG y, LONG extra) override;
    void ApplyRotation(LONG code, LONG x, LONG y) override;
    BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single) override;
    LONG ApplyPages(CVlxPropertySheet* sheet, BOOL single) override;
    // 42: sets a new add-in object up from its creation rectangle and the point block of
    // its creation tracker (or null); the caller frees the block.
    virtual void InitExternalObject(plat::Point start, plat::Point end, plat::HGLOBAL points);

protected:
    IExternalObject* External() const;
    bool HasAddIn() const;
    // Whether the host lends the designer its rectangle: as far as its add-in kind declares
    // it, and never while the add-in is missing.
    bool LendsRect() const;
    // The kind's page bits from the add-in library component.
    uint32_t PageBits() const;
    // The rectangle kinds keep the rectangle's handles 1-8.
    virtual bool RectangleHandles() const { return false; }
    // The add-in's move image; the marks it returns go to lines and are freed.
    void DrawAddInMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                            VlxMeasureLineList* lines);
};

class CVlxExternalRectObjEx : public CVlxExternalObjEx {
    VLX_DECLARE_SERIAL(CVlxExternalRectObjEx)
public:
    BOOL SetTrackCursor(LONG hit) override;
    void GetTrackInfo(LONG hit, uint16_t* rulerFlags, plat::Size* extent) override;
    BOOL ComputeTrackRect(LONG hit, LONG previousX, LONG previousY, plat::Point* point, uint16_t* rulerFlags,
                          plat::Size* extent) override;
    void ApplyTrackPoint(plat::Point* current, LONG hit, LONG x, LONG y) override;
    void SetBounds(LONG hit, LONG x, LONG y) override;
    void DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                         VlxMeasureLineList* lines) override;
    void DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                            VlxMeasureLineList* lines) override;
    void GetHandlePoints(VlxHandleList* handles) override;

protected:
    bool RectangleHandles() const override { return true; }

private:
    // A move (0) or frame handle (1-8) the rectangle's own tracking serves: only while the
    // host lends the rectangle; without it the host's placeholder answers as for the plain kind.
    bool FrameHandle(LONG hit) const;
};

class CVlxExternalTextObjEx : public CVlxExternalRectObjEx {
    VLX_DECLARE_SERIAL(CVlxExternalTextObjEx)
};

// Appends the add-in's ruler marks to lines and frees them; a null array or a count outside
// 1..4096 adds nothing.
void TakeRulerMarks(RulerMark* marks, LONG count, VlxMeasureLineList* lines);
