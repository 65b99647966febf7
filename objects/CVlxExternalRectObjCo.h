#pragma once
// The external rectangle object (kind 0x80000001): an add-in host whose add-in is given a
// rectangle with border, fill, rounded corners and shadow. The rectangle data live in the
// inner interface object; this host answers IRectStyle and ILineFill by forwarding there,
// stores the blocks in its record and draws body, border and shadow around the add-in's
// own drawing. While the add-in is missing it draws the rectangle with a grey frame where
// no border would show, and follows the user's moves as the plain host does.

#include "objects/CVlxExternalObjCo.h"
#include "objects/api/IRectStyle.h"

class CExportObjData;

class CVlxExternalRectObjCo : public CVlxExternalObjCo, public IRectStyle, public ILineFill {
public:
    CVlxExternalRectObjCo() = default;

    VLX_IUNKNOWN_METHODS

    // IRectStyle and ILineFill: the inner object's, reached through its interfaces.
    HRESULT GetRectData(void* out84) override;
    HRESULT SetRectData(const void* in84) override;
    HRESULT GetRectBlock(void* out56) override;
    HRESULT SetRectBlock(const void* in56) override;
    HRESULT GetRect(plat::Rect* out) override;
    HRESULT SetRect(const plat::Rect* in) override;
    LONG GetFrameFlag() override;
    HRESULT GetLineStyle(LONG* out4) override;
    HRESULT SetLineStyle(const LONG* in4) override;
    HRESULT GetFill(LONG* out3) override;
    HRESULT SetFill(const LONG* in3) override;

    // IExternalObject: the slots whose rectangle comes from the inner object.
    HRESULT InitNew(const plat::Point* start, const plat::Point* end, plat::HGLOBAL points) override;
    HRESULT MoveBy(LONG dx, LONG dy) override;
    HRESULT GetBoundingRect() override;
    HRESULT DrawHandles(plat::DeviceContext* dc, LONG state) override;

    // IDrawObject
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT PrintContent(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    HRESULT GetBoundingRect(plat::Rect* out) override;
    HRESULT RegisterField() override;
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;
    HRESULT AddToRegion(plat::Region* region) override;
    HRESULT Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;

protected:
    ~CVlxExternalRectObjCo() override = default;
    void* FindInterface(REFIID iid) override;
    void StoreKindBlocks(plat::Archive& ar) override;
    std::function<void()> LoadKindBlocks(plat::Archive& ar) override;
    bool StoresLibraryNameTwice() const override { return false; }
    void CatchUpAddIn(LONG dx, LONG dy) override;

    // The inner object's rectangle, normalised and moved by (dx, dy).
    plat::Rect ShapeRect(LONG dx, LONG dy) const;
    // The border in the line style's colour, or colour when given.
    void DrawBorder(plat::DeviceContext* dc, const plat::Rect& area, COLORREF colour);
    bool InFillOutMode() const;
    // The export's standard fill: a data object with the core block, the rectangle data
    // (moved by (dx, dy), normalised) and the title.
    plat::ComPtr<CExportObjData> NewExportData(LONG dx, LONG dy);
};
