#pragma once
// The circle kind's part of the server object: an ellipse, arc, pie or chord of any size
// and rotation, kept as its frame, side midpoints and arc ends. The host lends its line
// and fill interface, where the circle's line style and fill live.

#include "addins/oddments/AddInKindPart.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/lines/CircleShape.h"
#include "platform/com/ErrorSource.h"

#include <optional>

class CCircleKind : public CAddInKindPart<ICircleLineAddIn> {
public:
    CCircleKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError);
    ~CCircleKind();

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
    // Marks the arc ends of an arc, pie or chord with XOR discs; the host's squares mark
    // the frame.
    BOOL DrawHandles(plat::DeviceContext* dc, LONG state) override;
    BOOL SetHandleCursor(LONG handle) override;
    HRESULT BeginTrack(LONG handle, uint8_t* flags, LONG* cx, LONG* cy, LONG* x1, LONG* y1, LONG* x2,
                       LONG* y2) override;
    BOOL TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG* cx, LONG* cy) override;
    HRESULT AdjustTrackPoint(LONG handle, LONG* xOut, LONG* yOut, LONG x, LONG y) override;
    HRESULT SetHandlePoint(LONG handle, LONG x, LONG y) override;
    HRESULT DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                           RulerMark** marks, LONG* markCount) override;
    HRESULT ApplyPropertyPages(CPropertySheet* sheet) override;
    LONG GetHandleCount() override { return m_subType >= 1 && m_subType <= 3 ? 10 : 8; }
    HRESULT GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) override;
    HRESULT DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    BOOL SnapTrackPoint(LONG handle, plat::Point* pt) override;
    LONG GetRotateHandleCount() override { return 4; }
    HRESULT GetRotateHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) override;
    HRESULT GetRotateCenter(LONG* x, LONG* y) override;
    HRESULT DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect) override;
    HRESULT Rotate(LONG handle, LONG x, LONG y) override;
    HRESULT InitFromObject(IUnknown* source) override;
    // The outline as drawn, a polygon or (an arc) a polyline.
    HRESULT FillExportData(IDispatch* exportData, LONG dx, LONG dy, LONG phase) override;

    HRESULT GetCircleAttributes(CircleStyle* style, CircleGeometry* geometry, LONG* subType) override;
    HRESULT SetCircleAttributes(const CircleStyle* style, const CircleGeometry* geometry, LONG subType) override;

private:
    // A new circle is named after its sub-type ("Arc", "Pie"...): its host makes that name
    // the object's title once InitNew returns, which the designer's property sheet shows.
    void NameHostAfterSubType() const;
    // The host's line and fill with this circle's radii; the defaults without the host's.
    CircleStyle Style() const;
    void SetStyle(const CircleStyle& style);
    // The outline of geometry; also takes the drawn radii (see m_radii) and moves arc ends
    // flagged for it.
    const CircleOutline& Outline(CircleGeometry& geometry);
    const CircleOutline& Outline() { return Outline(m_geometry); }
    bool MeetsClip(const plat::Rect* clip, LONG dx, LONG dy);
    void Paint(plat::DeviceContext* dc, const CircleStyle& style, CircleGeometry geometry);
    std::optional<CircleStyle> ImageStyle(plat::DeviceContext* dc);
    void UniteImageArea(const CircleStyle& style, const CircleGeometry& image, plat::Rect* updateRect);
    // The geometry after the drag of handle 100-109 to (x, y), before the corners are renamed.
    CircleGeometry Dragged(LONG handle, LONG x, LONG y) const;
    std::optional<CircleGeometry> Rotated(LONG handle, LONG x, LONG y);

    // The outline of the current geometry and sub-type, kept while neither changes: hit
    // tests come far more often than edits.
    struct OutlineCache {
        bool valid = false;
        CircleGeometry geometry;
        int32_t subType = kCircleFull;
        CircleOutline outline;
    };
    const OutlineCache& Cached(const CircleGeometry& geometry);

    OutlineCache m_cache;
    CircleGeometry m_geometry;
    int32_t m_subType = kCircleFull;
    int32_t m_radius1 = 0;
    int32_t m_radius2 = 0;
    int32_t m_drawnRadius1 = 0;
    int32_t m_drawnRadius2 = 0;
    // Where the radii come from at the next outline. A new or dragged frame gives them. Radii
    // given as lengths are kept: the frame's corners are whole units, so a frame built for a
    // radius of 750 may measure 748, and turning it truncates again. Loaded or copied radii
    // are kept when the frame measures within that rounding of them (older files hold the
    // measured ones; a stale record would not fit its frame).
    enum class Radii { FromFrame, Given, Kept };
    Radii m_radii = Radii::FromFrame;
    bool m_reproject = false;
    plat::com::LastError& m_lastError;
};
