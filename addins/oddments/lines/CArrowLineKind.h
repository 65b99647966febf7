#pragma once
// The arrow line kind's part of the server object: a straight line between two points with
// a head at either end or both. The record is the whole state; the host lends its line
// style interface, whose block is the authority on the four line fields.

#include "addins/oddments/AddInKindPart.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "platform/com/ErrorSource.h"

#include <optional>

class CArrowLineKind : public CAddInKindPart<IArrowLineAddIn> {
public:
    // lastError: the object's record of why its last load failed.
    CArrowLineKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError);

    HRESULT InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL points) override;
    HRESULT Serialize(plat::Archive* ar) override;
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT DrawShadow(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* other) override;
    HRESULT GetInvalidateRect(plat::Rect* out) override;
    HRESULT MoveBy(LONG dx, LONG dy) override;
    HRESULT GetBoundingRect(plat::Rect* out) override;
    HRESULT DrawMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL xorMode, plat::Rect* updateRect,
                          RulerMark** marks, LONG* markCount) override;
    BOOL HitTest(LONG x, LONG y) override;
    BOOL SetHandleCursor(LONG handle) override;
    HRESULT BeginTrack(LONG handle, uint8_t* flags, LONG* cx, LONG* cy, LONG* x1, LONG* y1, LONG* x2,
                       LONG* y2) override;
    BOOL TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG* cx, LONG* cy) override;
    HRESULT AdjustTrackPoint(LONG handle, LONG* xOut, LONG* yOut, LONG x, LONG y) override;
    HRESULT SetHandlePoint(LONG handle, LONG x, LONG y) override;
    HRESULT DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                           RulerMark** marks, LONG* markCount) override;
    HRESULT ApplyPropertyPages(CPropertySheet* sheet) override;
    LONG GetHandleCount() override { return 2; }
    HRESULT GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) override;
    HRESULT DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    BOOL SnapTrackPoint(LONG handle, plat::Point* pt) override;
    LONG GetRotateHandleCount() override { return 2; }
    HRESULT GetRotateHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) override;
    HRESULT GetRotateCenter(LONG* x, LONG* y) override;
    HRESULT DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect) override;
    HRESULT Rotate(LONG handle, LONG x, LONG y) override;
    HRESULT InitFromObject(IUnknown* source) override;
    HRESULT FillExportData(IDispatch* exportData, LONG dx, LONG dy, LONG mode) override;

    HRESULT GetArrowLine(ArrowLineRecord* out) override;
    HRESULT SetArrowLine(const ArrowLineRecord* in) override;

private:
    // The host's line style block into the record, and the record's into the host's block.
    void PullLineStyle();
    void PushLineStyle();
    // Draw and shadow: E_FAIL when the record offset by (dx, dy) lies outside the clip.
    bool MeetsClip(const plat::Rect* clip, LONG dx, LONG dy);
    // The record as a drag, track or rotate image draws it; none without the host's core.
    std::optional<ArrowLineRecord> ImageRecord(plat::DeviceContext* dc);
    // What a drag image of image covers, united into updateRect unless quick edit is on.
    void UniteImageArea(const ArrowLineRecord& image, plat::Rect* updateRect);
    // The two ends after turning the handle's end towards (x, y) about the centre.
    std::optional<std::pair<plat::Point, plat::Point>> RotatedEnds(LONG handle, LONG x, LONG y);

    ArrowLineRecord m_record;
    plat::com::LastError& m_lastError;
};
