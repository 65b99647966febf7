#pragma once
// The inner interface object of an add-in host: the rectangle, border line, fill, point
// list and rich text that an add-in kind borrows from its host instead of keeping its own.
// It answers the same property interfaces as the built-in kinds; the host lends them to
// its add-in (as far as the add-in library's defaults allow) and the rectangle and text
// hosts answer them by forwarding here and store this object's blocks in their records.
//
// The host creates it (one reference) and gives that reference up when it goes; lent
// interfaces keep it alive on their own. The owner is not counted: the host clears it
// when it goes, and the object then has no document.

#include "common/RichTextRecords.h"
#include "common/RichTextWnd.h"
#include "objects/ShapePointList.h"
#include "objects/api/IInnerInterface.h"
#include "objects/api/IPointList.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextEditing.h"
#include "objects/api/ITextObject.h"
#include "objects/api/RectBlocks.h"
#include "objects/api/TextFormat.h"
#include "platform/com/Object.h"

struct TextParagraph;
class CVlxObjComponent;
struct IFileComponent;

class CInnerInterfaceCo : public plat::com::ObjectBase,
                          public IInnerInterface,
                          public ILineStyle,
                          public IPointList,
                          public IRectStyle,
                          public ILineFill,
                          public ITextObject,
                          public ITextEditing {
public:
    // owner: the host, not counted (see Detach).
    explicit CInnerInterfaceCo(CVlxObjComponent* owner);

    VLX_IUNKNOWN_METHODS

    // IDispatch: no members.
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** out) override;
    HRESULT GetIDsOfNames(REFIID iid, const char* const* names, UINT count, LCID lcid, DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, uint16_t flags, DispParams* params, plat::Variant* result,
                   ExcepInfo* excep, UINT* argErr) override;

    // ILineStyle and ILineFill: both reach the one line style.
    HRESULT GetLineStyle(LONG* out4) override;
    HRESULT SetLineStyle(const LONG* in4) override;
    // IPointList: the array is lent by GetPoints and taken over by SetPoints.
    HRESULT GetPoints(void* outBlock) override;
    HRESULT SetPoints(const void* inBlock) override;
    // IRectStyle
    HRESULT GetRectData(void* out84) override;
    HRESULT SetRectData(const void* in84) override;
    HRESULT GetRectBlock(void* out56) override;
    HRESULT SetRectBlock(const void* in56) override;
    HRESULT GetRect(plat::Rect* out) override;
    HRESULT SetRect(const plat::Rect* in) override;
    LONG GetFrameFlag() override { return m_data.rect.frameFlag; }
    // ILineFill
    HRESULT GetFill(LONG* out3) override;
    HRESULT SetFill(const LONG* in3) override;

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

    // The host is going: the object keeps its data for any holder but has no owner (and
    // so no document) any more.
    void Detach() { m_owner = nullptr; }

    // The blocks, for the hosts' records and drawing.
    const RectData& Data() const { return m_data; }
    const TextFormat& Format() const { return m_format; }
    // The text format a record has loaded: stored, and given to the editor as its default
    // character format (bold for every weight but normal).
    void LoadTextFormat(const TextFormat& format);
    // The rectangle less the four text margins, in document units.
    plat::Rect TextRectangle() const;

protected:
    ~CInnerInterfaceCo() override;
    void* FindInterface(REFIID iid) override;

private:
    IFileComponent* Document() const;
    void SetDefaultFace();
    void LookUpFace();
    // The editor's default character format from the format block; bold either only for
    // weight 700 (setting a format) or for every weight but 400 (loading, applying).
    // The mask: effects, size, colour, face, offset and character set; a new object's
    // format names protection too.
    static constexpr DWORD kFormatMask = 0xF800000F;
    static constexpr DWORD kNewFormatMask = 0xF800001F;
    void SetEditorDefaultFormat(bool boldUnlessNormal, DWORD mask = kFormatMask);
    void ReplaceRtf(plat::HGLOBAL block);
    int32_t EditorBackground();
    bool OpenEditor(plat::Rect pixels, plat::HWND parent, int id, FontSummary* summaryTarget);
    // The owner host's control id for its editor: its table's inside a table cell.
    int ControlId() const;

    CVlxObjComponent* m_owner;
    ShapePointList m_points;
    RectData m_data;
    TextFormat m_format;
    TextParagraph* m_legacyModel = nullptr;
    CRichTextWnd m_editor;
    plat::HGLOBAL m_rtf = nullptr;
    FontSummary m_summary;
    TextEditCallback m_openCallback = nullptr;
    TextEditCallback m_closeCallback = nullptr;
    uintptr_t m_callbackFirst = 0;
    uintptr_t m_callbackSecond = 0;
};
