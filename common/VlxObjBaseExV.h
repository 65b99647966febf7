#pragma once
// The designer's extension of a drawing object: handles and their cursors, move and
// resize tracking, rotation tracking, the context menu, cloning and applying property
// pages. This abstract class fixes the operations' order (the designer's kind extensions
// override single ones) and holds the tracking record they share. Each object proxy owns
// its extension (CVlxObjectBase::SetExtension).

#include "platform/com/ComBase.h"
#include "platform/core/SerialObject.h"
#include "platform/gdi/Geometry.h"

class CVlxObjectBase;

namespace plat {
class DeviceContext;
}

// The designer's own records and collections the operations exchange; defined with the
// designer's object model.
struct VlxHandleList;      // handle records: code, x, y, flag
struct VlxMeasureLineList; // measure-line records now drawn: kind, x, y
struct VlxPageEntry;       // property-sheet page: group, page number
class CVlxPropertySheet;
struct VlxCreationPoints; // creation point block of add-in objects

// What a move of many objects reads of each one while it is at hand.
struct VlxMoveAreas {
    plat::Rect before;   // repaint area (CVlxObjectBase::GetInvalidateRect) before the move
    plat::Rect after;    // the same after it
    plat::Rect position; // the core's position after it
    bool locked = false; // locked: it did not move
};

class CVlxObjBaseExV : public plat::SerialObject {
public:
    static const plat::RuntimeClass& ClassRecord();
    const plat::RuntimeClass* GetRuntimeClass() const override { return &ClassRecord(); }

    CVlxObjBaseExV() = default;
    CVlxObjBaseExV(const CVlxObjBaseExV&) = delete;
    CVlxObjBaseExV& operator=(const CVlxObjBaseExV&) = delete;

    // Hit codes: 0 body (move), 1-4 corners (top-left, top-right, bottom-left,
    // bottom-right), 5-8 side middles (top, bottom, left, right), -1 nothing.
    virtual void BeginTrack(plat::DeviceContext* dc, LONG hit) = 0;                             // 1
    virtual void TrackTo(plat::DeviceContext* dc, LONG hit, LONG dx, LONG dy) = 0;              // 2
    virtual void EndTrack(plat::DeviceContext* dc, LONG hit, LONG dx, LONG dy, BOOL apply) = 0; // 3
    virtual void DrawFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds, BOOL xorPen,
                              VlxMeasureLineList* lines) = 0; // 4
    // The object drawn displaced by (dx, dy); a table calls it for each cell object.
    virtual void DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                                 VlxMeasureLineList* lines) = 0; // 5
    virtual void DrawOffsetFeedback(plat::DeviceContext* dc, LONG x, LONG y, plat::Rect* bounds, BOOL xorPen,
                                    VlxMeasureLineList* lines) = 0;                    // 6
    virtual void OffsetBy(LONG dx, LONG dy) = 0;                                       // 7
    virtual void MoveBy(plat::DeviceContext* dc, LONG dx, LONG dy) = 0;                // 8
    virtual void GetTrackInfo(LONG hit, uint16_t* rulerFlags, plat::Size* extent) = 0; // 9
    virtual BOOL ComputeTrackRect(LONG hit, LONG previousX, LONG previousY, plat::Point* point, uint16_t* rulerFlags,
                                  plat::Size* extent) = 0;                            // 10
    virtual void ApplyTrackPoint(plat::Point* current, LONG hit, LONG x, LONG y) = 0; // 11
    virtual void SetBounds(LONG hit, LONG x, LONG y) = 0;                             // 12
    virtual void DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                                    VlxMeasureLineList* lines) = 0;                                      // 13
    virtual void GetHandlePoints(VlxHandleList* handles) = 0;                                            // 14
    virtual void Refresh() = 0;                                                                          // 15
    virtual void ShowContextMenu() = 0;                                                                  // 16
    virtual void DrawHandles(plat::DeviceContext* dc, plat::Rect clip) = 0;                              // 17
    virtual BOOL SetTrackCursor(LONG hit) = 0;                                                           // 18
    virtual void DrawExtraHandles(plat::DeviceContext* dc) = 0;                                          // 19
    virtual CVlxObjectBase* Clone(LONG flag) = 0;                                                        // 20
    virtual void UpdatePosition() = 0;                                                                   // 21
    virtual void CopyAttributesFrom(CVlxObjectBase* source) = 0;                                         // 22
    virtual void SnapPoint(LONG hit, plat::Point* point) = 0;                                            // 23
    virtual void ConstrainRotatePoint(LONG hit, plat::Point* point) = 0;                                 // 24
    virtual BOOL IsInsideRect(plat::Rect rect) = 0;                                                      // 25
    virtual LONG HitTestHandles(LONG x, LONG y) = 0;                                                     // 26
    virtual BOOL PtInObject(LONG x, LONG y) = 0;                                                         // 27
    virtual void BeginRotate(plat::DeviceContext* dc, LONG code, LONG unused) = 0;                       // 28
    virtual void TrackRotate(plat::DeviceContext* dc, LONG code, LONG dx, LONG dy) = 0;                  // 29
    virtual void EndRotate(plat::DeviceContext* dc, LONG code, LONG dx, LONG dy, BOOL apply) = 0;        // 30
    virtual void DrawRotateFeedback(plat::DeviceContext* dc, LONG code, LONG x, LONG y, LONG extra) = 0; // 31
    virtual LONG HitTestRotateHandle(LONG x, LONG y) = 0;                                                // 32
    virtual void GetRotateHandle(VlxHandleList* handles) = 0;                                            // 33
    virtual void ApplyRotation(LONG code, LONG x, LONG y) = 0;                                           // 34
    virtual void DrawRotateHandle(plat::DeviceContext* dc, plat::Rect clip) = 0;                         // 35
    // The rectangle (document units, before any move) whose one-pixel grey outline is the
    // object's whole move outline in outline mode, so that a move of many objects can draw
    // those outlines together with one pen; false for kinds that draw their outline themselves.
    virtual bool GetOutlineRect(plat::Rect* rect)
    {
        (void)rect;
        return false;
    }
    // OffsetBy for moves of many objects, with what they read of each object.
    virtual void OffsetByWithAreas(LONG dx, LONG dy, VlxMoveAreas* areas) = 0;

protected:
    // The tracking record.
    plat::Point m_startPoint;   // the tracked handle's anchor when the track began, document units
    plat::Point m_trackedPoint; // the same anchor in device units; mouse offsets are added to it
    plat::Point m_currentPoint; // where the tracked handle is now, document units
    plat::Size m_extent;        // the last ruler extent computed while tracking
};

inline const plat::RuntimeClass& CVlxObjBaseExV::ClassRecord()
{
    // Registered by name, never created by it: the kinds' extensions are made by their objects.
    static const plat::RuntimeClass record{"CVlxObjBaseExV", 0xFFFF, {}, nullptr};
    return record;
}
