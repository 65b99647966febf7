#pragma once
// The rich text an object carries: the format block, the text as an RTF block, a summary of
// the text's font for the text tool bar, the in-place editor (also the converter between
// plain text and RTF and the holder of the default character format) and the callbacks for
// the next editor. It answers ITextObject and ITextEditing for the object that derives from
// it; that object supplies IUnknown, its host object (for the document, ids and the fill
// window) and the rectangle and fill the text sits in.

#include "common/RichTextRecords.h"
#include "common/RichTextWnd.h"
#include "objects/text/LazyRichTextWnd.h"
#include "objects/api/ITextEditing.h"
#include "objects/api/ITextObject.h"
#include "objects/api/RectBlocks.h"
#include "objects/api/TextFormat.h"

struct IFileComponent;
struct TextParagraph;
class CVlxObjComponent;

class TextObjectPart : public ITextObject, public ITextEditing {
public:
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
    // The caller may replace the block: the summary of the one it replaces is read first.
    plat::HGLOBAL* GetRtfHandle() override
    {
        RefreshSummary();
        return &m_rtf;
    }
    HRESULT SetRtfHandle(plat::HGLOBAL block) override;
    HRESULT GetRichTextWnd(CRichTextWnd** out) override;

    // ITextEditing
    HRESULT SetEditCallback(TextEditCallback open) override;
    HRESULT SetEditCallbackData(TextEditCallback close) override;
    HRESULT SetEditCallbackCodes(uintptr_t first, uintptr_t second) override;
    HRESULT BeginEdit() override;
    HRESULT CreateEditor(LONG id, const plat::Rect* rect, plat::Window* parent, plat::Window** out) override;

    // The text rectangle less the margins, in document units; a side pair whose margins do
    // not fit collapses to its centre.
    virtual plat::Rect GetTextRectangle() const;

    const TextFormat& Format() const { return m_format; }
    // The RTF block as it stands, to read: unlike GetRtfHandle it leaves a new block's font
    // summary unread (reading it takes a converter control).
    plat::HGLOBAL RtfBlock() const { return m_rtf; }
    // Whether the editor is open: its text, which GetText reads then, may be newer than the
    // RTF block.
    bool EditorOpen() const
    {
        const CRichTextWnd* editor = m_editor.IfMade();
        return editor && editor->GetSafeHwnd();
    }
    const FontSummary& Summary() const
    {
        RefreshSummary();
        return m_summary;
    }
    // The text format a record has loaded: stored with its face terminated, and given to
    // the editor as its default character format (bold for every weight but normal).
    void LoadTextFormat(const TextFormat& format);

protected:
    // How CreateEditor treats its rectangle.
    enum class EditorPlacement {
        // A rectangle is required.
        GivenRectOnly,
        // Open editing ends first; without a rectangle the editor goes over the text
        // rectangle, converted to the view's client pixels.
        TextRectByDefault,
    };
    // newFormatMask: the mask of a new object's default character format.
    TextObjectPart(DWORD newFormatMask, EditorPlacement placement);
    ~TextObjectPart();
    TextObjectPart(const TextObjectPart&) = delete;
    TextObjectPart& operator=(const TextObjectPart&) = delete;

    // The object the text belongs to; null once it has gone (then there is no document).
    virtual CVlxObjComponent* TextHost() = 0;
    // The rectangle and fill the text sits in.
    virtual const RectData& TextArea() const = 0;

    // The editor's default character format from the format block; bold either only for
    // weight 700 (setting a format) or for every weight but 400 (loading, applying).
    void SetEditorDefaultFormat(bool boldUnlessNormal);

    // The editor, made when first asked for.
    CRichTextWnd& Editor() { return m_editor.Get(); }
    LazyRichTextWnd& LazyEditor() { return m_editor; }
    // Sets the editor's mode without making it.
    void SetEditorPlainTextMode(bool plain) { m_editor.SetPlainTextMode(plain); }
    // Closes an open editor (it writes back as it closes); makes none.
    void CloseEditor() { m_editor.DestroyOpenWindow(); }
    // Replaces the RTF block, freeing the old one unless it is the same; the font summary
    // stays as it was.
    void ReplaceRtf(plat::HGLOBAL block);
    // Takes other's format and a copy of its RTF block (its font summary is read from the
    // copy when first needed).
    void CopyTextFrom(ITextObject& other);
    // The paragraph model of an old document, until it is converted.
    TextParagraph*& LegacyModel() { return m_legacyModel; }
    TextFormat& MutableFormat() { return m_format; }

private:
    static constexpr DWORD kFormatMask = 0xF800000F; // effects, size, colour, face, offset, charset
    void SetEditorDefaultFormat(bool boldUnlessNormal, DWORD mask);
    void SetDefaultFace();
    // Reads the font summary from the RTF block if a new block is waiting for it.
    void RefreshSummary() const;
    void LookUpFace();
    IFileComponent* HostDocument();
    // Background of an editor: the highlight colour, a fill colour or -1 (the control's).
    int32_t EditorBackground();
    // The steps both ways of opening the editor share; true when the window was made.
    bool OpenEditor(plat::Rect pixels, plat::HWND parent, int id, FontSummary* summaryTarget);

    EditorPlacement m_placement;
    TextFormat m_format;
    TextParagraph* m_legacyModel = nullptr;
    LazyRichTextWnd m_editor;
    plat::HGLOBAL m_rtf = nullptr;
    // What the text's font is, for the text tool bar. Reading it from a new RTF block takes
    // a hidden rich-edit control, so a new block only marks it to be read on first use:
    // copies, clones and loaded labels mostly never need it.
    mutable FontSummary m_summary;
    mutable bool m_summaryPending = false;
    // The callbacks for the next editor; the window owns them once it exists.
    TextEditCallback m_openCallback = nullptr;
    TextEditCallback m_closeCallback = nullptr;
    uintptr_t m_callbackFirst = 0;
    uintptr_t m_callbackSecond = 0;
};
