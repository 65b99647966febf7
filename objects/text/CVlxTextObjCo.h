#pragma once
// The text-bearing rectangle: base of the label, edit field and combo box, and creatable on
// its own (then a rectangle that carries a format and an RTF text but draws no text). Its
// text part holds the format block, the RTF text, the font summary and the editor; it adds
// the two renderers the derived kinds draw with.

#include "objects/CVlxRectObjCo.h"
#include "objects/text/FieldValue.h"
#include "objects/text/LazyRichTextWnd.h"
#include "objects/text/RowRenderers.h"
#include "objects/text/TextObjectPart.h"

// The child ids of the renderers the text kinds draw with.
inline constexpr int kScreenRendererId = 32001;
inline constexpr int kPrintRendererId = 32002;

class CVlxTextObjCo : public CVlxRectObjCo, public TextObjectPart {
public:
    CVlxTextObjCo();

    VLX_IUNKNOWN_METHODS

    // IDrawObject: the record and copy are the base's own; fields register nothing here.
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    HRESULT RegisterField() override { return 1; }
    HRESULT UnregisterField() override { return 1; }
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

protected:
    ~CVlxTextObjCo() override = default;
    void* FindInterface(REFIID iid) override;
    void SerializeRecord(plat::Archive& ar) override;
    std::function<void()> CaptureRecordState() override;

    CVlxObjComponent* TextHost() override { return this; }
    const RectData& TextArea() const override { return Data(); }

    // The renderers are made when first drawn with.
    CRichTextWnd& ScreenRenderer() { return m_screenRenderer.Get(); }
    // The screen renderer for a field's value: in a table, the row it is drawn in now has
    // one of its own (see RowRenderers).
    CRichTextWnd& ValueScreenRenderer();
    CRichTextWnd& PrintRenderer() { return m_printRenderer.Get(); }
    // The windows a field's value is drawn with, each made when the drawing needs it.
    FieldValueWindows ValueWindows();
    // Sets both renderers' mode without making them.
    void SetRenderersPlainTextMode(bool plain)
    {
        m_screenRenderer.SetPlainTextMode(plain);
        m_printRenderer.SetPlainTextMode(plain);
    }

    // Documents before this version keep text in the paragraph model instead of RTF.
    static constexpr LONG kRtfTextVersion = 0x20002;
    LONG DocumentVersion();
    // Reads the paragraph model of an old document into the legacy-model pointer.
    void ReadLegacyModel(plat::Archive& ar);
    // Writes the legacy model as this object's RTF text (laid out by the format block).
    void ConvertLegacyText();

private:
    LazyRichTextWnd m_screenRenderer;
    LazyRichTextWnd m_printRenderer;
    RowRenderers m_rowRenderers;
};
