#pragma once
// The circle text kind's part of the server object: a rich-text label in the host's
// rectangle with an ellipse around it that is drawn only when the field bound to the host
// holds the object's on-value. The host lends the rectangle, line and fill, text and
// in-place editing; the kind keeps only its option record.

#include "addins/oddments/AddInKindPart.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/circletext/CircleTextRecord.h"
#include "common/KeptRichTextRenderer.h"
#include "objects/api/RectBlocks.h"
#include "objects/api/TextFormat.h"
#include "platform/com/ErrorSource.h"

#include <memory>
#include <optional>

struct IObjComponent;
struct ILineFill;
struct IRectStyle;
struct ITextObject;
class CCircleTextFillWnd;

// What one drawing of a circle text uses, read from the host and prepared for the look.
struct CircleTextLook {
    LineStyleBlock line;
    FillBlock fill;
    TextFormat format;
    plat::Rect ellipse; // document units
    plat::Rect label;
    bool highlight = false;
    bool feedback = false; // a shadow or drag image
};

class CCircleTextKind : public CAddInKindPart<IDBTextAddIn> {
public:
    static constexpr LONG kFirstHandle = 100;
    static constexpr LONG kHandleCount = 8;

    CCircleTextKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError);
    ~CCircleTextKind();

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
    BOOL SetHandleCursor(LONG handle) override;
    HRESULT BeginTrack(LONG handle, uint8_t* flags, LONG* cx, LONG* cy, LONG* x1, LONG* y1, LONG* x2,
                       LONG* y2) override;
    BOOL TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG* cx, LONG* cy) override;
    HRESULT AdjustTrackPoint(LONG handle, LONG* xOut, LONG* yOut, LONG x, LONG y) override;
    HRESULT SetHandlePoint(LONG handle, LONG x, LONG y) override;
    HRESULT DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                           RulerMark** marks, LONG* markCount) override;
    HRESULT ApplyPropertyPages(CPropertySheet* sheet) override;
    LONG GetHandleCount() override { return kHandleCount; }
    HRESULT GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) override;
    BOOL OnFillInLButtonDown(LONG x, LONG y, UINT ctrlId) override;
    BOOL IsFillInField() override;
    BOOL CreateFillInWindow(UINT ctrlId) override;
    HRESULT InitFromObject(IUnknown* source) override;
    HRESULT FillExportData(IDispatch* exportData, LONG dx, LONG dy, LONG mode) override;

    HRESULT GetCircleTextAttributes(LONG* lineStyle, LONG* fill, uint8_t* textFormat, plat::Rect* rect,
                                    plat::HGLOBAL* rtf) override;
    HRESULT SetCircleTextAttributes(const LONG* lineStyle, const LONG* fill, const uint8_t* textFormat,
                                    const plat::Rect* rect, plat::HGLOBAL* rtf) override;
    HRESULT GetCircleTextLayout(uint8_t* record) override;
    HRESULT SetCircleTextLayout(const uint8_t* record) override;
    LONG Reserved48() override { return 0; }
    LONG Reserved49() override { return 0; }
    const char* GetCircleTextOption1() override { return m_emptyOption; }
    const char* GetCircleTextOption2() override { return m_emptyOption; }

    // The ellipse rectangle of a text rectangle: itself, or with the circle option the
    // largest square centred in it.
    static plat::Rect EllipseRect(const plat::Rect& text, bool circle);
    // The host rectangle with a handle (100-107) moved to (x, y), normalised.
    static plat::Rect MovedByHandle(plat::Rect rect, LONG handle, LONG x, LONG y);

private:
    plat::ComPtr<IObjComponent> HostComponent() const;
    plat::ComPtr<IRectStyle> HostRectStyle() const;
    plat::ComPtr<ILineFill> HostLineFill() const;
    plat::ComPtr<ITextObject> HostText() const;
    std::optional<plat::Rect> HostRect() const;
    std::optional<plat::Rect> HostTextRect() const;
    TextFormat HostTextFormat() const;
    int16_t WorkingMode() const;
    bool FillOutLook(plat::DeviceContext* dc) const;

    // Drawing (CCircleTextKindDraw.cpp).
    bool PassesClip(const plat::Rect* clip, LONG dx, LONG dy);
    void DrawCircleText(plat::DeviceContext* dc, const CircleTextLook& look);
    void DrawCircleTextEllipse(plat::DeviceContext* dc, const CircleTextLook& look, int16_t mode);
    void DrawCircleTextLabel(plat::DeviceContext* dc, const CircleTextLook& look);
    void PrepareDragColours(plat::DeviceContext* dc, CircleTextLook& look) const;
    void AddDragArea(const plat::Rect& rect, LONG lineWidth, plat::Rect* updateRect) const;

    CircleTextRecord m_record;
    plat::com::LastError& m_lastError;
    std::unique_ptr<CCircleTextFillWnd> m_fillWindow;
    KeptRichTextRenderers m_labelRenderers;
    char m_emptyOption[1] = {};
};
