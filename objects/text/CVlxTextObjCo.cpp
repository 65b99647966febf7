#include "objects/text/CVlxTextObjCo.h"
#include "objects/text/CZeltEdit.h"

#include "common/ArchiveBlocks.h"
#include "common/ResourceStrings.h"
#include "document/api/IFileComponent.h"
#include "platform/archive/Archive.h"
#include "platform/gdi/FontEnumeration.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr UINT kDefaultFaceString = 40041;
constexpr int32_t kDefaultHalfPoints = 16;
constexpr int32_t kDefaultFontWidth = 100;
constexpr uint8_t kDefaultCharSet = 1;
// Files before this version stored the font size in whole points.
constexpr LONG kHalfPointVersion = 0x20003;

// One side pair of the text rectangle: inset by the margins when they fit, else the centre.
void Inset(LONG& low, LONG& high, int32_t lowMargin, int32_t highMargin)
{
    const int64_t margins = int64_t{lowMargin} + highMargin;
    if (margins < int64_t{high} - low) {
        low += lowMargin;
        high -= highMargin;
    } else {
        low = high = static_cast<LONG>((int64_t{low} + high) / 2);
    }
}

int32_t DoubledSaturating(int32_t value)
{
    const int64_t doubled = int64_t{value} * 2;
    return static_cast<int32_t>(std::clamp<int64_t>(doubled, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

CVlxTextObjCo::CVlxTextObjCo()
{
    m_format.font.lfHeight = kDefaultHalfPoints;
    m_format.font.lfWidth = kDefaultFontWidth;
    m_format.font.lfWeight = plat::FW_NORMAL;
    m_format.font.lfCharSet = kDefaultCharSet;
    SetDefaultFace();
    LookUpFace();
    m_format.font.lfHeight = kDefaultHalfPoints;
    m_format.font.lfWidth = kDefaultFontWidth;
    SetEditorDefaultFormat(false);
    // The in-place editor edits the RTF block and writes it back when it closes.
    m_editor.SetPlainTextMode(false);

    std::memcpy(m_summary.face.faceName, m_format.font.lfFaceName, sizeof m_summary.face.faceName);
    m_summary.face.charSet = m_format.font.lfCharSet;
    m_summary.face.pitchAndFamily = m_format.font.lfPitchAndFamily;
    m_summary.halfPoints = kDefaultHalfPoints;
    m_summary.colour = m_format.textColour;
    m_rtf = m_editor.TextToRtf("", nullptr);
}

CVlxTextObjCo::~CVlxTextObjCo()
{
    CZeltEdit::FreeModel(&m_legacyModel);
    plat::GlobalFree(m_rtf);
}

void* CVlxTextObjCo::FindInterface(REFIID iid)
{
    if (iid == IID_ITextObject) return static_cast<ITextObject*>(this);
    if (iid == IID_ITextEditing) return static_cast<ITextEditing*>(this);
    return CVlxRectObjCo::FindInterface(iid);
}

void CVlxTextObjCo::SetDefaultFace()
{
    char face[plat::LF_FACESIZE] = {};
    if (!LoadResourceString(kDefaultFaceString, face, sizeof face)) std::strncpy(face, "Arial", sizeof face - 1);
    std::memcpy(m_format.font.lfFaceName, face, sizeof face);
}

// The screen's font of the face and type replaces the font record; the regular style is
// preferred where the family has several.
void CVlxTextObjCo::LookUpFace()
{
    bool found = false;
    plat::EnumFontFamilies(nullptr, m_format.font.lfFaceName,
                           [&](const plat::LogFont& font, const plat::NewTextMetric&, int fontType) {
                               if (fontType != m_format.fontType) return true;
                               const bool regular = font.lfWeight == plat::FW_NORMAL && !font.lfItalic;
                               if (!found || regular) m_format.font = font;
                               found = true;
                               return !regular;
                           });
}

// ---- format and text ----------------------------------------------------------------------

HRESULT CVlxTextObjCo::GetTextFormat(void* out472)
{
    if (!out472) return E_FAIL;
    std::memcpy(out472, &m_format, sizeof m_format);
    return S_OK;
}

HRESULT CVlxTextObjCo::SetTextFormat(const void* in472)
{
    if (!in472) return E_FAIL;
    std::memcpy(static_cast<void*>(&m_format), in472, sizeof m_format);
    SetEditorDefaultFormat(false);
    return S_OK;
}

HRESULT CVlxTextObjCo::GetText(std::string* out)
{
    if (!out) return E_FAIL;
    plat::HGLOBAL text = m_editor.RtfToText(m_rtf);
    if (!text) return E_FAIL;
    const auto* bytes = static_cast<const char*>(plat::GlobalLock(text));
    out->assign(bytes, strnlen(bytes, plat::GlobalSize(text)));
    plat::GlobalUnlock(text);
    plat::GlobalFree(text);
    return S_OK;
}

HRESULT CVlxTextObjCo::SetText(const char* text)
{
    plat::HGLOBAL block = m_editor.SetTextKeepFormat(m_rtf, text ? text : "", m_format.multiLine, nullptr);
    if (!block) block = m_editor.TextToRtf("", nullptr);
    ReplaceRtf(block);
    return S_OK;
}

HRESULT CVlxTextObjCo::GetTextModel(void** out)
{
    if (!out) return E_FAIL;
    *out = static_cast<void*>(&m_legacyModel);
    return S_OK;
}

HRESULT CVlxTextObjCo::SetRtfHandle(plat::HGLOBAL block)
{
    ReplaceRtf(block);
    CRichTextWnd::ApplyFormatToRtf(&m_rtf, &m_summary, -1, 0);
    return S_OK;
}

void CVlxTextObjCo::ReplaceRtf(plat::HGLOBAL block)
{
    if (block == m_rtf) return;
    plat::GlobalFree(m_rtf);
    m_rtf = block;
}

HRESULT CVlxTextObjCo::GetRichTextWnd(CRichTextWnd** out)
{
    if (!out) return E_FAIL;
    *out = &m_editor;
    return S_OK;
}

// ---- text rectangle -----------------------------------------------------------------------

plat::Rect CVlxTextObjCo::GetTextRectangle() const
{
    const RectBlock& r = Data().rect;
    plat::Rect text{r.left, r.top, r.right, r.bottom};
    Inset(text.left, text.right, m_format.marginLeft, m_format.marginRight);
    Inset(text.top, text.bottom, m_format.marginTop, m_format.marginBottom);
    return text;
}

HRESULT CVlxTextObjCo::GetTextRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    *out = GetTextRectangle();
    return S_OK;
}

// ---- record and copy ----------------------------------------------------------------------

void CVlxTextObjCo::SerializeRecord(plat::Archive& ar)
{
    CVlxRectObjCo::SerializeRecord(ar);
    auto* bytes = reinterpret_cast<uint8_t*>(&m_format);
    if (ar.IsStoring()) {
        WriteArchiveBlock(&ar, bytes, kTextFormatBlock1);
        WriteArchiveBlock(&ar, bytes + kTextFormatBlock1, kTextFormatBlock2);
        WriteArchiveBlock(&ar, bytes + kTextFormatBlock1 + kTextFormatBlock2, kTextFormatBlock3);
        return;
    }
    TextFormat loaded = m_format;
    auto* into = reinterpret_cast<uint8_t*>(&loaded);
    ReadArchiveBlock(&ar, into, kTextFormatBlock1);
    ReadArchiveBlock(&ar, into + kTextFormatBlock1, kTextFormatBlock2);
    ReadArchiveBlock(&ar, into + kTextFormatBlock1 + kTextFormatBlock2, kTextFormatBlock3);
    loaded.font.lfFaceName[plat::LF_FACESIZE - 1] = '\0';
    if (Document() && Document()->GetDocVersion() < kHalfPointVersion)
        loaded.font.lfHeight = DoubledSaturating(loaded.font.lfHeight);
    m_format = loaded;
    SetEditorDefaultFormat(true);
}

std::function<void()> CVlxTextObjCo::CaptureRecordState()
{
    return [this, restoreRect = CVlxRectObjCo::CaptureRecordState(), format = m_format] {
        restoreRect();
        m_format = format;
        SetEditorDefaultFormat(true);
    };
}

HRESULT CVlxTextObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    if (FAILED(CVlxRectObjCo::CopyFrom(source, copyId))) return E_FAIL;
    plat::ComPtr<ITextObject> other;
    if (FAILED(source->QueryInterface(IID_ITextObject, other.PutVoid())) || !other) return S_OK;
    TextFormat format;
    other->GetTextFormat(&format);
    SetTextFormat(&format);
    const plat::HGLOBAL* sourceBlock = other->GetRtfHandle();
    if (!sourceBlock || !*sourceBlock) return S_OK;
    const size_t size = plat::GlobalSize(*sourceBlock);
    plat::HGLOBAL copy = plat::GlobalAlloc(plat::GHND, size);
    if (!copy) return S_OK;
    std::memcpy(plat::GlobalLock(copy), plat::GlobalLock(*sourceBlock), size);
    plat::GlobalUnlock(*sourceBlock);
    plat::GlobalUnlock(copy);
    return SetRtfHandle(copy);
}
