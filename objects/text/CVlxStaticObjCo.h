#pragma once
// The label (kind 9): a rectangle that shows a rich text. Its text is stored in the
// document as RTF, edited in place with RTF write-back and drawn with per-character
// formatting. Besides the text object's record it keeps a label option, which it stores
// and copies but never interprets.

#include "objects/api/IStaticObject.h"
#include "objects/text/CVlxTextObjCo.h"

class CVlxStaticObjCo : public CVlxTextObjCo, public IStaticObject {
public:
    CVlxStaticObjCo();

    VLX_IUNKNOWN_METHODS

    // IStaticObject
    HRESULT GetLabelOption(LONG* out) override;
    HRESULT SetLabelOption(const LONG* in) override;
    HRESULT MoveHandle(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, LONG reserved) override;

    // IDrawObject
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    HRESULT Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

protected:
    void* FindInterface(REFIID iid) override;
    void SerializeRecord(plat::Archive& ar) override;
    std::function<void()> CaptureRecordState() override;

private:
    // Whether this label is the one being edited in place, so its text is the editor's.
    bool IsEditedInPlace();
    // How the renderer shows the text: its zoom, faded (fill-out mode) or inverted (feedback).
    struct RenderLook {
        double zoom = 1.0;
        bool lighten = false;
        bool invert = false;
    };
    // Draws the RTF block with the renderer over device pixels. The renderer's window (a
    // hidden render-only child of parent) is kept between draws and made again, with the
    // text reloaded, whenever the text, format, size, look or printing device changes.
    // printing selects DrawWithSelection.
    void Render(CRichTextWnd& renderer, plat::DeviceContext* dc, const plat::Rect& pixels, plat::HWND parent,
                int controlId, const RenderLook& look, bool printing);
    plat::HWND FrameWindow();

    int32_t m_labelOption = 0;
};
