#pragma once
// The text-bearing rectangle: base of the label, edit field and combo box, and creatable on
// its own (then a rectangle that carries a format and an RTF text but draws no text). It
// owns the format block, the text as an RTF block, a summary of the text's font for the
// text tool bar and three rich-text windows: the editor (also the converter between plain
// text and RTF, and the holder of the default character format) and the two renderers the
// derived kinds draw with.

#include "common/RichTextRecords.h"
#include "common/RichTextWnd.h"
#include "objects/CVlxRectObjCo.h"
#include "objects/api/ITextEditing.h"
#include "objects/api/ITextObject.h"
#include "objects/api/TextFormat.h"

struct TextParagraph;

class CVlxTextObjCo : public CVlxRectObjCo, public ITextObject, public ITextEditing {
public:
    CVlxTextObjCo();

    VLX_IUNKNOWN_METHODS

    // ITextObject
    HRESULT GetTextFormat(void* out472) override;
    HRESULT SetTextFormat(const void* in472) override;
    HRESULT GetText(std::string* out) override;
    HRESULT SetText(const char* text) override;
    HRESULT GetTextModel(void** out) override;
    HRESULT GetTextRect(plat::Rect* out) override;
    HRESULT ApplyFormat(LONG flags) override;
    HRESULT GetFontInfo(FaceRecord* face, LONG* size, BOOL* bold, uint8_t* italic, uint8_t* underline,
                        uint8_t* strikeout, COLORREF* colour) override;
    plat::HGLOBAL* GetRtfHandle() override { return &m_rtf; }
    HRESULT SetRtfHandle(plat::HGLOBAL block) override;
    HRESULT GetRichTextWnd(CRichTextWnd** out) override;

    // ITextEditing
    HRESULT SetEditCallback(TextEditCallback open) override;
    HRESULT SetEditCallbackData(TextEditCallback close) override;
    HRESULT SetEditCallbackCodes(uintptr_t first, uintptr_t second) override;
    HRESULT BeginEdit() override;
    HRESULT CreateEditor(LONG id, const plat::Rect* rect, plat::Window* parent, plat::Window** out) override;

    // IDrawObject: the record and copy are the base's own; fields register nothing here.
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    HRESULT RegisterField() override { return 1; }
    HRESULT UnregisterField() override { return 1; }
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

    // The object's rectangle less the margins, in document units; a side pair whose
    // margins do not fit collapses to its centre.
    virtual plat::Rect GetTextRectangle() const;

    const TextFormat& Format() const { return m_format; }
    const FontSummary& Summary() const { return m_summary; }

protected:
    ~CVlxTextObjCo() override;
    void* FindInterface(REFIID iid) override;
    void SerializeRecord(plat::Archive& ar) override;
    std::function<void()> CaptureRecordState() override;

    // The editor's default character format from the format block; bold either only for
    // weight 700 (setting a format) or for every weight but 400 (loading, applying).
    void SetEditorDefaultFormat(bool boldUnlessNormal);

    CRichTextWnd& Editor() { return m_editor; }
    CRichTextWnd& ScreenRenderer() { return m_screenRenderer; }
    CRichTextWnd& PrintRenderer() { return m_printRenderer; }
    plat::HGLOBAL RtfBlock() const { return m_rtf; }
    // Replaces the RTF block, freeing the old one unless it is the same.
    void ReplaceRtf(plat::HGLOBAL block);

    // Documents before this version keep text in the paragraph model instead of RTF.
    static constexpr LONG kRtfTextVersion = 0x20002;
    LONG DocumentVersion();
    // Reads the paragraph model of an old document into the legacy-model pointer.
    void ReadLegacyModel(plat::Archive& ar);
    // Writes the legacy model as this object's RTF text (laid out by the format block).
    void ConvertLegacyText();

private:
    void SetDefaultFace();
    void LookUpFace();
    // Background of an editor: the highlight colour, a fill colour or -1 (the control's).
    int32_t EditorBackground();
    // The steps both ways of opening the editor share; true when the window was made.
    bool OpenEditor(plat::Rect pixels, plat::HWND parent, int id, FontSummary* summaryTarget);

    TextFormat m_format;
    TextParagraph* m_legacyModel = nullptr;
    CRichTextWnd m_editor;
    CRichTextWnd m_screenRenderer;
    CRichTextWnd m_printRenderer;
    plat::HGLOBAL m_rtf = nullptr;
    FontSummary m_summary;
    // The callbacks for the next editor; the window owns them once it exists.
    TextEditCallback m_openCallback = nullptr;
    TextEditCallback m_closeCallback = nullptr;
    uintptr_t m_callbackFirst = 0;
    uintptr_t m_callbackSecond = 0;
};
