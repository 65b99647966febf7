#pragma once
// The curve kind's part of the server object: a smooth line through or along control
// points, open or closed and then fillable. The control points and the frame live in the
// host's point list; the style is the curve's own.

#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/lines/CPointListKindPart.h"

#include <optional>
#include <vector>

class CCurveKind : public CPointListKindPart<IArchLineAddIn> {
public:
    CCurveKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError);

    HRESULT InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL points) override;
    HRESULT Serialize(plat::Archive* ar) override;
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT DrawShadow(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* other) override;
    HRESULT GetInvalidateRect(plat::Rect* out) override;
    HRESULT GetBoundingRect(plat::Rect* out) override;
    HRESULT DrawMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL xorMode, plat::Rect* updateRect,
                          RulerMark** marks, LONG* markCount) override;
    BOOL HitTest(LONG x, LONG y) override;
    HRESULT BeginTrack(LONG handle, uint8_t* flags, LONG* cx, LONG* cy, LONG* x1, LONG* y1, LONG* x2,
                       LONG* y2) override;
    HRESULT DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                           RulerMark** marks, LONG* markCount) override;
    HRESULT ApplyPropertyPages(CPropertySheet* sheet) override;
    // 0 without the host's core or point list: never a failure code read as a count.
    LONG GetHandleCount() override;
    HRESULT DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect) override;
    HRESULT InitFromObject(IUnknown*) override { return E_FAIL; }
    // The polyline as drawn; a closed curve as a polygon.
    HRESULT FillExportData(IDispatch* exportData, LONG dx, LONG dy, LONG phase) override;

    HRESULT GetCurveStyle(CurveStyle* out) override;
    HRESULT SetCurveStyle(const CurveStyle* in) override;

    // The polyline drawn for the control points under style (the points themselves when
    // there are too few for a curve).
    static std::vector<plat::Point> DrawnPoints(const CurveStyle& style, const std::vector<plat::Point>& controls);

private:
    bool MeetsClip(const plat::Rect* clip, LONG dx, LONG dy);
    void Paint(plat::DeviceContext* dc, const CurveStyle& style, const std::vector<plat::Point>& controls);
    // DrawnPoints under the curve's own style, kept while the style's type and closing and
    // the controls stay: painting, bounds and hit tests ask for it far more often than
    // edits change it.
    const std::vector<plat::Point>& Drawn(const std::vector<plat::Point>& controls);
    CurveStyle ImageStyle(plat::DeviceContext* dc) const;
    void UniteImageArea(const CurveStyle& style, const std::vector<plat::Point>& controls, plat::Rect* updateRect);

    struct DrawnCache {
        bool valid = false;
        int32_t curveType = 0;
        int32_t closed = 0;
        std::vector<plat::Point> controls;
        std::vector<plat::Point> drawn;
    };

    CurveStyle m_style;
    DrawnCache m_drawn;
};
