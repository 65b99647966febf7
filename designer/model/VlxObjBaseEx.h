#pragma once
// The working base of the designer's object extensions: everything a rectangle-shaped
// object needs for editing. Handles and their cursors, move and resize tracking (snapped
// to the grid and guides, kept on the page, shown on the rulers, drawn as exclusive-or
// feedback), rotation tracking, the context menu, cloning, attribute copying and the
// common property page. Kinds override single operations.

#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ModelRecords.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/GdiObjects.h"

#include <memory>
#include <vector>

struct IFileComponent;
struct IObjComponent;
struct VlxCreationPoints;

class CVlxObjBaseEx : public CVlxObjBaseExV {
    VLX_DECLARE_SERIAL(CVlxObjBaseEx)
public:
    CVlxObjBaseEx();
    ~CVlxObjBaseEx() override;

    void SetObject(CVlxObjectBase* object) { m_object = object; }
    CVlxObjectBase* GetObject() const { return m_object; }

    void BeginTrack(plat::DeviceContext* dc, LONG hit) override;
    void TrackTo(plat::DeviceContext* dc, LONG hit, LONG dx, LONG dy) override;
    void EndTrack(plat::DeviceContext* dc, LONG hit, LONG dx, LONG dy, BOOL apply) override;
    void DrawFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds, BOOL xorPen,
                      VlxMeasureLineList* lines) override;
    void DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                         VlxMeasureLineList* lines) override;
    void DrawOffsetFeedback(plat::DeviceContext* dc, LONG x, LONG y, plat::Rect* bounds, BOOL xorPen,
                            VlxMeasureLineList* lines) override;
    void OffsetBy(LONG dx, LONG dy) override;
    void OffsetByWithAreas(LONG dx, LONG dy, VlxMoveAreas* areas) override;
    void MoveBy(plat::DeviceContext* dc, LONG dx, LONG dy) override;
    void GetTrackInfo(LONG hit, uint16_t* rulerFlags, plat::Size* extent) override;
    BOOL ComputeTrackRect(LONG hit, LONG previousX, LONG previousY, plat::Point* point, uint16_t* rulerFlags,
                          plat::Size* extent) override;
    void ApplyTrackPoint(plat::Point* current, LONG hit, LONG x, LONG y) override;
    void SetBounds(LONG hit, LONG x, LONG y) override;
    void DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                            VlxMeasureLineList* lines) override;
    void GetHandlePoints(VlxHandleList* handles) override;
    void Refresh() override;
    void ShowContextMenu() override;
    void DrawHandles(plat::DeviceContext* dc, plat::Rect clip) override;
    BOOL SetTrackCursor(LONG hit) override;
    void DrawExtraHandles(plat::DeviceContext* dc) override;
    CVlxObjectBase* Clone(LONG flag) override;
    void UpdatePosition() override;
    void CopyAttributesFrom(CVlxObjectBase* source) override;
    void SnapPoint(LONG hit, plat::Point* point) override;
    void ConstrainRotatePoint(LONG hit, plat::Point* point) override;
    BOOL IsInsideRect(plat::Rect rect) override;
    LONG HitTestHandles(LONG x, LONG y) override;
    BOOL PtInObject(LONG x, LONG y) override;
    void BeginRotate(plat::DeviceContext* dc, LONG code, LONG unused) override;
    void TrackRotate(plat::DeviceContext* dc, LONG code, LONG dx, LONG dy) override;
    void EndRotate(plat::DeviceContext* dc, LONG code, LONG dx, LONG dy, BOOL apply) override;
    void DrawRotateFeedback(plat::DeviceContext* dc, LONG code, LONG x, LONG y, LONG extra) override;
    LONG HitTestRotateHandle(LONG x, LONG y) override;
    void GetRotateHandle(VlxHandleList* handles) override;
    void ApplyRotation(LONG code, LONG x, LONG y) override;
    void DrawRotateHandle(plat::DeviceContext* dc, plat::Rect clip) override;
    // 36: shows (first only), moves (first to second) or removes (second only) the tracker.
    virtual void DrawTracker(plat::DeviceContext* dc, LONG hit, const plat::Point* first, const plat::Point* second);
    // 37
    virtual void DrawRotateFeedbackXor(plat::DeviceContext* dc, LONG code, LONG x, LONG y, LONG extra, BOOL xorPen);
    // 38
    virtual void DrawRotateTracker(plat::DeviceContext* dc, LONG code, const plat::Point* first,
                                   const plat::Point* second);
    // 39: whether the page applies to the object.
    virtual BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single);
    // 40: applies the pages; answers 1.
    virtual LONG ApplyPages(CVlxPropertySheet* sheet, BOOL single);
    // 41: the kinds write the rotation centre to point, or to the extension when it is null.
    virtual void GetRotateCenter(plat::Point* point);

    // The tracking record as the view and tests see it.
    plat::Point GetStartPoint() const { return m_startPoint; }
    plat::Point GetCurrentPoint() const { return m_currentPoint; }
    plat::Size GetExtent() const { return m_extent; }
    bool IsTracking() const { return m_tracking; }
    bool IsRotating() const { return m_rotating; }

    // The 68-byte core block of a new object.
    static void InitObjDefaults(void* block68);

protected:
    IFileComponent* Document() const { return m_object ? m_object->GetOwner() : nullptr; }
    IObjComponent* Core() const { return m_object ? m_object->Core() : nullptr; }
    // The object's rectangle (IRectStyle::GetRect); FALSE without IRectStyle.
    BOOL GetObjectRect(plat::Rect* rect) const;
    // Moves the rectangle data by (dx, dy), kept on the page; false when the object is
    // locked or keeps no rectangle, so nothing moved. kept (may be null): the rectangle as
    // the data keeps it after the move; false when it cannot be read.
    bool MoveObjectRect(LONG dx, LONG dy, plat::Rect* kept);
    bool IsLocked() const;
    bool OutlineMode() const;
    // The anchor in device units of a point in document units, with the view's mapping.
    plat::Point DocToDevice(plat::DeviceContext* dc, plat::Point point) const;
    plat::Point DeviceToDoc(plat::DeviceContext* dc, plat::Point point) const;
    void ShowExtent(uint16_t flags);
    void HideExtent();
    // The four measure lines of a moved rectangle, in the base order.
    static void AddRectMeasureLines(VlxMeasureLineList* lines, const plat::Rect& rect);
    // Draws each measure line once (exclusive-or), within the view's client area.
    void DrawMeasureLines(plat::DeviceContext* dc, const VlxMeasureLineList& lines);
    // Shows a context menu of the designer resources at the cursor, its drawing-order
    // commands greyed at the ends of the object's layer; the chosen command goes to the
    // view's frame.
    // greyed: the menu's commands that this kind cannot carry out.
    void ShowObjectMenu(UINT menuId, std::vector<UINT> greyed = {});
    // Ends the feedback of a track: both bitmaps go.
    void DeleteFeedbackBitmaps();

    CVlxObjectBase* m_object = nullptr;
    bool m_tracking = false;
    std::unique_ptr<plat::Bitmap> m_feedbackBitmaps[2];
    int m_currentBitmap = 1;
    plat::Rect m_savedFeedbackRect;
    VlxMeasureLineList m_measureLines;
    plat::Point m_rotateCenter;
    plat::Point m_rotateStart;
    bool m_rotating = false;
    double m_startAngle = 0.0;

private:
    // The feedback drawing of the tracker in full mode; FALSE when no memory context or
    // bitmap could be made (the caller falls back to outline mode).
    using FeedbackRenderer = void (CVlxObjBaseEx::*)(plat::DeviceContext*, LONG, plat::Point, plat::Rect*,
                                                     VlxMeasureLineList*);
    BOOL DrawFullTracker(plat::DeviceContext* dc, LONG hit, const plat::Point* first, const plat::Point* second,
                         FeedbackRenderer render, bool measureLines);
    void RenderTrackFeedback(plat::DeviceContext* dc, LONG hit, plat::Point point, plat::Rect* bounds,
                             VlxMeasureLineList* lines);
    void RenderRotateFeedback(plat::DeviceContext* dc, LONG code, plat::Point point, plat::Rect* bounds,
                              VlxMeasureLineList* lines);
    // Which part of each bitmap holds drawing, to clear before the next rendering.
    plat::Rect m_bitmapDirty[2];
};
