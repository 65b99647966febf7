#pragma once
// The rectangle object (kind 3) and base of every rectangle-shaped kind: a rectangle with
// per-side borders and per-corner rounding, a border line style and a two-colour pattern
// fill, drawn with the object's shadow. Answers IRectStyle, ILineFill, ILineStyle and
// IRectMove.

#include "objects/CVlxObjComponent.h"
#include "objects/DrawingPlane.h"
#include "objects/api/IRectMove.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/RectBlocks.h"

#include <algorithm>

class CQorClipRect;

class CVlxRectObjCo : public CVlxObjComponent,
                      public IRectStyle,
                      public ILineFill,
                      public ILineStyle,
                      public IRectMove {
public:
    CVlxRectObjCo();

    VLX_IUNKNOWN_METHODS

    // IRectStyle
    HRESULT GetRectData(void* out84) override;
    HRESULT SetRectData(const void* in84) override;
    HRESULT GetRectBlock(void* out56) override;
    HRESULT SetRectBlock(const void* in56) override;
    HRESULT GetRect(plat::Rect* out) override;
    HRESULT SetRect(const plat::Rect* in) override;
    LONG GetFrameFlag() override { return 1; }
    // ILineFill and ILineStyle: both reach the one border line style.
    HRESULT GetLineStyle(LONG* out4) override;
    HRESULT SetLineStyle(const LONG* in4) override;
    HRESULT GetFill(LONG* out3) override;
    HRESULT SetFill(const LONG* in3) override;
    // IRectMove: its areas are GetBoundingRect's, which no kind overrides.
    HRESULT MoveRectWithin(LONG dx, LONG dy, const plat::Rect* area, plat::Rect* before, plat::Rect* after,
                           plat::Rect* position) override;

    // IDrawObject
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT PrintContent(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    HRESULT GetBoundingRect(plat::Rect* out) final;
    HRESULT AddToRegion(plat::Region* region) override;
    HRESULT Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

    // The body (fill) and frame (border), for the derived kinds' own drawing.
    void DrawRectBody(plat::DeviceContext* dc, LONG dx, LONG dy, const plat::Rect& clip);
    void DrawRectFrame(plat::DeviceContext* dc, LONG dx, LONG dy, const plat::Rect& clip);

    const RectData& Data() const { return m_data; }
    // The rectangle, normalised and moved by (dx, dy).
    plat::Rect ShapeRect(LONG dx, LONG dy) const;
    // Clips dc to the rectangle moved by (dx, dy), its drawn sides and rounded corners,
    // until the guard ends.
    CQorClipRect ClipToShape(plat::DeviceContext* dc, LONG dx, LONG dy) const;
    // The same guard for a drawing that stays inside the device rectangle drawn: left
    // inactive on the screen when the shape is a plain rectangle holding drawn, where
    // clipping to it would change no pixel.
    CQorClipRect ClipToShapeAround(plat::DeviceContext* dc, LONG dx, LONG dy, const plat::Rect& drawn) const;

protected:
    void* FindInterface(REFIID iid) override;
    void SerializeRecord(plat::Archive& ar) override;
    std::function<void()> CaptureRecordState() override;

    // Whether the repaint area (GetBoundingRect) in working mode mode, moved by (dx, dy),
    // meets clip: a view's draw culls most objects with the mode its gate read.
    bool RepaintAreaMeets(const plat::Rect& clip, LONG dx, LONG dy, int16_t mode)
    {
        return Meets(RepaintArea(RepaintReach(mode)).Offsetted(dx, dy), clip);
    }

    // Fill-out mode on screen: colours lightened; on a printer: nothing drawn.
    bool InFillOutScreenMode(plat::DeviceContext* dc);
    bool InFillOutPrintMode(plat::DeviceContext* dc);

private:
    void PaintFill(plat::DeviceContext* dc, const plat::Rect& area, COLORREF foreground, int32_t background,
                   const plat::Rect& clip);
    void PaintBorder(plat::DeviceContext* dc, const plat::Rect& area, COLORREF colour);
    // How far the repaint area reaches past the rectangle (border, design-mode margin),
    // and the repaint area with that reach.
    LONG RepaintReach(int16_t mode);
    plat::Rect RepaintArea(LONG reach) const
    {
        const RectBlock& r = m_data.rect;
        plat::Rect bounds{std::min(r.left, r.right) - reach, std::min(r.top, r.bottom) - reach,
                          std::max(r.left, r.right) + reach, std::max(r.top, r.bottom) + reach};
        InflateRectForShadow(bounds);
        return bounds;
    }

    RectData m_data;
};
