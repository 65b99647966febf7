#pragma once
// The external text object (kind 0x80000002): an external rectangle object whose add-in
// is also given rich text. The text format, RTF text and editor live in the inner
// interface object; this host answers ITextObject and ITextEditing by calling it, stores
// the format block in its record and, for an add-in that is a fill-in field, shows the
// highlight inside the text margins.

#include "objects/CVlxExternalRectObjCo.h"
#include "objects/api/ITextEditing.h"
#include "objects/api/ITextObject.h"

class CVlxExternalTextObjCo : public CVlxExternalRectObjCo, public ITextObject, public ITextEditing {
public:
    CVlxExternalTextObjCo() = default;

    VLX_IUNKNOWN_METHODS

    // ITextObject and ITextEditing: the inner object's.
    HRESULT GetTextFormat(void* out472) override;
    HRESULT SetTextFormat(const void* in472) override;
    HRESULT GetText(std::string* out) override;
    HRESULT SetText(const char* text) override;
    HRESULT GetTextModel(void** out) override;
    HRESULT GetTextRect(plat::Rect* out) override;
    HRESULT ApplyFormat(LONG flags) override;
    HRESULT GetFontInfo(FaceRecord* face, LONG* size, BOOL* bold, uint8_t* italic, uint8_t* underline,
                        uint8_t* strikeout, COLORREF* colour) override;
    plat::HGLOBAL* GetRtfHandle() override;
    HRESULT SetRtfHandle(plat::HGLOBAL block) override;
    HRESULT GetRichTextWnd(CRichTextWnd** out) override;
    HRESULT SetEditCallback(TextEditCallback open) override;
    HRESULT SetEditCallbackData(TextEditCallback close) override;
    HRESULT SetEditCallbackCodes(uintptr_t first, uintptr_t second) override;
    HRESULT BeginEdit() override;
    HRESULT CreateEditor(LONG id, const plat::Rect* rect, plat::Window* parent, plat::Window** out) override;

    // IDrawObject: the text host has no database column.
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    HRESULT RegisterField() override { return 1; }
    HRESULT UnregisterField() override { return 1; }
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

protected:
    ~CVlxExternalTextObjCo() override = default;
    void* FindInterface(REFIID iid) override;
    void StoreKindBlocks(plat::Archive& ar) override;
    std::function<void()> LoadKindBlocks(plat::Archive& ar) override;
};
