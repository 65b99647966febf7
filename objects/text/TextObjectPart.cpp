// The text part's construction, default face, format block, RTF block and plain text.
#include "objects/text/TextObjectPart.h"
#include "objects/text/CZeltEdit.h"
#include "objects/text/InstalledFaces.h"

#include "common/ResourceStrings.h"
#include "common/RichTextWndKey.h"
#include "objects/CVlxObjComponent.h"
#include "platform/core/CodePage.h"
#include "platform/core/GlobalMemory.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

constexpr UINT kTextDefaultFaceString = 40041;
constexpr int32_t kDefaultHalfPoints = 16;
constexpr int32_t kDefaultFontWidth = 100;
constexpr uint8_t kDefaultCharSet = 1;

// One side pair of the text rectangle: inset by the margins when they fit, else the centre.
void InsetByMargins(LONG& low, LONG& high, int32_t lowMargin, int32_t highMargin)
{
    const int64_t margins = int64_t{lowMargin} + highMargin;
    if (margins < int64_t{high} - low) {
        low += lowMargin;
        high -= highMargin;
    } else {
        low = high = static_cast<LONG>((int64_t{low} + high) / 2);
    }
}

// A new object's RTF: the empty text in the editor's default character format. Making it
// takes a whole hidden control, and a page creates many objects in the same few formats, so
// each format's RTF is made once and every object gets its own copy of the bytes.
plat::HGLOBAL NewEmptyTextRtf(LazyRichTextWnd& editor)
{
    static std::mutex mutex;
    static std::map<std::string, std::string> made;
    plat::CharFormat2 format;
    editor.GetDefaultFormat(&format);
    RichTextWndKey key;
    key.Add(format).Add(plat::SystemCodePage()).Add(textfaces::FontDatabaseGeneration());
    {
        const std::lock_guard lock(mutex);
        if (const auto found = made.find(key.Bytes()); found != made.end()) {
            plat::HGLOBAL copy = plat::GlobalAlloc(plat::GHND, found->second.size());
            if (void* bytes = plat::GlobalLock(copy)) {
                std::memcpy(bytes, found->second.data(), found->second.size());
                plat::GlobalUnlock(copy);
                return copy;
            }
            plat::GlobalFree(copy);
            return nullptr;
        }
    }
    plat::HGLOBAL block = editor.Get().TextToRtf("", nullptr);
    const auto* bytes = static_cast<const char*>(plat::GlobalLock(block));
    if (!bytes) return block;
    std::string rtf(bytes, plat::GlobalSize(block));
    plat::GlobalUnlock(block);
    const std::lock_guard lock(mutex);
    if (!rtf.empty()) made.emplace(key.Bytes(), std::move(rtf));
    return block;
}

} // namespace

TextObjectPart::TextObjectPart(DWORD newFormatMask, EditorPlacement placement) : m_placement(placement)
{
    m_format.font.lfHeight = kDefaultHalfPoints;
    m_format.font.lfWidth = kDefaultFontWidth;
    m_format.font.lfWeight = plat::FW_NORMAL;
    m_format.font.lfCharSet = kDefaultCharSet;
    SetDefaultFace();
    LookUpFace();
    m_format.font.lfHeight = kDefaultHalfPoints;
    m_format.font.lfWidth = kDefaultFontWidth;
    SetEditorDefaultFormat(false, newFormatMask);
    // The in-place editor edits the RTF block and writes it back when it closes.
    m_editor.SetPlainTextMode(false);

    std::memcpy(m_summary.face.faceName, m_format.font.lfFaceName, sizeof m_summary.face.faceName);
    m_summary.face.charSet = m_format.font.lfCharSet;
    m_summary.face.pitchAndFamily = m_format.font.lfPitchAndFamily;
    m_summary.halfPoints = kDefaultHalfPoints;
    m_summary.colour = m_format.textColour;
    m_rtf = NewEmptyTextRtf(m_editor);
}

TextObjectPart::~TextObjectPart()
{
    // An open editor writes its text back as it closes: close it while the block and the
    // font summary it writes to still exist.
    CloseEditor();
    CZeltEdit::FreeModel(&m_legacyModel);
    plat::GlobalFree(m_rtf);
}

IFileComponent* TextObjectPart::HostDocument()
{
    CVlxObjComponent* host = TextHost();
    return host ? host->Document() : nullptr;
}

void TextObjectPart::SetDefaultFace()
{
    char face[plat::LF_FACESIZE] = {};
    if (!LoadResourceString(kTextDefaultFaceString, face, sizeof face)) std::strncpy(face, "Arial", sizeof face - 1);
    std::memcpy(m_format.font.lfFaceName, face, sizeof face);
}

// The installed font of the face and type replaces the font record; the regular style is
// preferred where the family has several.
void TextObjectPart::LookUpFace()
{
    if (const auto installed = textfaces::LookUpInstalledFace(m_format.font.lfFaceName, m_format.fontType))
        m_format.font = *installed;
}

// ---- format and text ----------------------------------------------------------------------

void TextObjectPart::LoadTextFormat(const TextFormat& format)
{
    m_format = format;
    m_format.font.lfFaceName[plat::LF_FACESIZE - 1] = '\0';
    SetEditorDefaultFormat(true);
}

HRESULT TextObjectPart::GetTextFormat(void* out472)
{
    if (!out472) return E_FAIL;
    std::memcpy(out472, &m_format, sizeof m_format);
    return S_OK;
}

HRESULT TextObjectPart::SetTextFormat(const void* in472)
{
    if (!in472) return E_FAIL;
    std::memcpy(static_cast<void*>(&m_format), in472, sizeof m_format);
    SetEditorDefaultFormat(false);
    return S_OK;
}

HRESULT TextObjectPart::GetText(std::string* out)
{
    if (!out) return E_FAIL;
    plat::HGLOBAL text = Editor().RtfToText(m_rtf);
    if (!text) return E_FAIL;
    const auto* bytes = static_cast<const char*>(plat::GlobalLock(text));
    out->assign(bytes, strnlen(bytes, plat::GlobalSize(text)));
    plat::GlobalUnlock(text);
    plat::GlobalFree(text);
    return S_OK;
}

HRESULT TextObjectPart::SetText(const char* text)
{
    plat::HGLOBAL block = Editor().SetTextKeepFormat(m_rtf, text ? text : "", m_format.multiLine);
    if (!block) block = Editor().TextToRtf("", nullptr);
    ReplaceRtf(block);
    return S_OK;
}

HRESULT TextObjectPart::GetTextModel(void** out)
{
    if (!out) return E_FAIL;
    *out = static_cast<void*>(&m_legacyModel);
    return S_OK;
}

HRESULT TextObjectPart::SetRtfHandle(plat::HGLOBAL block)
{
    // The old block's summary is not wanted: the new block's replaces it.
    if (block != m_rtf) {
        plat::GlobalFree(m_rtf);
        m_rtf = block;
    }
    m_summaryPending = true;
    return S_OK;
}

void TextObjectPart::ReplaceRtf(plat::HGLOBAL block)
{
    if (block == m_rtf) return;
    RefreshSummary();
    plat::GlobalFree(m_rtf);
    m_rtf = block;
}

void TextObjectPart::RefreshSummary() const
{
    if (!m_summaryPending) return;
    m_summaryPending = false;
    // Attribute -1 only reads the block; it never replaces it.
    auto block = m_rtf;
    CRichTextWnd::ApplyFormatToRtf(&block, &m_summary, -1, 0);
}

void TextObjectPart::CopyTextFrom(ITextObject& other)
{
    TextFormat format;
    other.GetTextFormat(&format);
    SetTextFormat(&format);
    // Another text part's block is read as it stands: asking for its handle would read its
    // pending font summary for nothing.
    const auto* part = dynamic_cast<const TextObjectPart*>(&other);
    const plat::HGLOBAL* sourceBlock = part ? &part->m_rtf : other.GetRtfHandle();
    if (!sourceBlock || !*sourceBlock) return;
    const size_t size = plat::GlobalSize(*sourceBlock);
    plat::HGLOBAL copy = plat::GlobalAlloc(plat::GHND, size);
    if (!copy) return;
    std::memcpy(plat::GlobalLock(copy), plat::GlobalLock(*sourceBlock), size);
    plat::GlobalUnlock(*sourceBlock);
    plat::GlobalUnlock(copy);
    SetRtfHandle(copy);
}

HRESULT TextObjectPart::GetRichTextWnd(CRichTextWnd** out)
{
    if (!out) return E_FAIL;
    *out = &Editor();
    return S_OK;
}

// ---- text rectangle -----------------------------------------------------------------------

plat::Rect TextObjectPart::GetTextRectangle() const
{
    const RectBlock& r = TextArea().rect;
    plat::Rect text{r.left, r.top, r.right, r.bottom};
    InsetByMargins(text.left, text.right, m_format.marginLeft, m_format.marginRight);
    InsetByMargins(text.top, text.bottom, m_format.marginTop, m_format.marginBottom);
    return text;
}

HRESULT TextObjectPart::GetTextRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    *out = GetTextRectangle();
    return S_OK;
}
