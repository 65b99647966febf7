#pragma once
// The annotation line kind's part of the server object: an open polyline with a head at
// its last vertex and optionally rounded inner corners. Its vertices and frame live in the
// host's point list, its line style in the host's line style; the record keeps the rest.

#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/lines/CPointListKindPart.h"

#include <optional>

class CAnnotationLineKind : public CPointListKindPart<IAnnotationLineAddIn> {
public:
    CAnnotationLineKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError);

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
    HRESULT DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect) override;
    HRESULT InitFromObject(IUnknown* source) override;
    HRESULT FillExportData(IDispatch* exportData, LONG dx, LONG dy, LONG mode) override;

    HRESULT GetAnnotationLine(AnnotationLineRecord* out) override;
    HRESULT SetAnnotationLine(const AnnotationLineRecord* in) override;

private:
    void PullLineStyle();
    void PushLineStyle();
    bool MeetsClip(const plat::Rect* clip, LONG dx, LONG dy);
    std::optional<AnnotationLineRecord> ImageRecord(plat::DeviceContext* dc);
    void UniteImageArea(const AnnotationLineRecord& image, const std::vector<plat::Point>& vertices,
                        plat::Rect* updateRect);

    AnnotationLineRecord m_record;
};
