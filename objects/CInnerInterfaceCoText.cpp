// The inner interface object's text: the format block, the RTF block, the plain text, the
// font state for the text tool bar and the editor's default character format.
#include "objects/CInnerInterfaceCo.h"

#include "common/ResourceStrings.h"
#include "objects/CVlxObjComponent.h"
#include "platform/gdi/FontEnumeration.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr UINT kDefaultFaceString = 40041;
// A point is 20 twips, so a half point is 10: a font height of 24 half points becomes 240 twips,
// which is 12 points.
constexpr LONG kTwipsPerHalfPoint = 10;
constexpr uint32_t kNoColour = 0xFFFFFFFFu;

// One side pair of the text rectangle: inset by the margins when they fit, else the centre.
void Inset(LONG& low, LONG& high, int32_t lowMargin, int32_t highMargin)
{
    // Summed in 64 bits because margins and edges may be large enough to overflow 32. With edges 0
    // and 100, margins 10 and 20 give 10 to 80; margins 60 and 40 leave no room, so both edges
    // become 50.
    const int64_t margins = int64_t{lowMargin} + highMargin;
    if (margins < int64_t{high} - low) {
        low += lowMargin;
        high -= highMargin;
    } else {
        low = high = static_cast<LONG>((int64_t{low} + high) / 2);
    }
}

FaceRecord FaceOf(const plat::LogFont& font)
{
    FaceRecord face;
    std::memcpy(face.faceName, font.lfFaceName, sizeof face.faceName);
    // A name that fills the whole field has no terminator of its own, so the last byte is forced
    // to zero.
    face.faceName[sizeof face.faceName - 1] = '\0';
    face.charSet = font.lfCharSet;
    face.pitchAndFamily = font.lfPitchAndFamily;
    return face;
}

} // namespace

IFileComponent* CInnerInterfaceCo::Document() const
{
    // Null after Detach as well as for a host without a document, so callers need just this one
    // check.
    return m_owner ? m_owner->Document() : nullptr;
}

void CInnerInterfaceCo::SetDefaultFace()
{
    char face[plat::LF_FACESIZE] = {};
    // The buffer starts zeroed and one byte is left out of the copy, so the fallback name is
    // terminated too.
    if (!LoadResourceString(kDefaultFaceString, face, sizeof face)) std::strncpy(face, "Arial", sizeof face - 1);
    std::memcpy(m_format.font.lfFaceName, face, sizeof face);
}

// The installed font of the face and type replaces the font record; the regular style is
// preferred where the family has several.
void CInnerInterfaceCo::LookUpFace()
{
    bool found = false;
    plat::EnumFontFamilies(nullptr, m_format.font.lfFaceName,
                           [&](const plat::LogFont& font, const plat::NewTextMetric&, int fontType) {
                               // Returning true continues the enumeration. The first font of the
                               // right type is taken provisionally, a regular one replaces it and
                               // ends the search; if none matches, the font record stays as it
                               // was.
                               if (fontType != m_format.fontType) return true;
                               const bool regular = font.lfWeight == plat::FW_NORMAL && !font.lfItalic;
                               if (!found || regular) m_format.font = font;
                               found = true;
                               return !regular;
                           });
}

void CInnerInterfaceCo::SetEditorDefaultFormat(bool boldUnlessNormal, DWORD mask)
{
    const plat::LogFont& font = m_format.font;
    plat::CharFormat2 format;
    format.dwMask = mask;
    // The two rules differ for in-between weights: 600 counts as bold when boldUnlessNormal is
    // set, but not otherwise, where only FW_BOLD itself does. Loading and ApplyFormat use the
    // first rule, SetTextFormat the second.
    const bool bold = boldUnlessNormal ? font.lfWeight != plat::FW_NORMAL : font.lfWeight == plat::FW_BOLD;
    const auto effect = [](bool on, DWORD bit) { return on ? bit : DWORD{0}; };
    format.dwEffects = effect(bold, plat::CFE_BOLD) | effect(font.lfItalic, plat::CFE_ITALIC) |
                       effect(font.lfUnderline, plat::CFE_UNDERLINE) | effect(font.lfStrikeOut, plat::CFE_STRIKEOUT);
    // The font record counts half points; heights from files may be anything.
    format.yHeight = static_cast<LONG>(std::clamp<int64_t>(int64_t{font.lfHeight} * kTwipsPerHalfPoint,
                                                           std::numeric_limits<LONG>::min(),
                                                           std::numeric_limits<LONG>::max()));
    format.yOffset = 0;
    format.crTextColor = m_format.textColour;
    format.bCharSet = font.lfCharSet;
    format.bPitchAndFamily = font.lfPitchAndFamily;
    // Copies as many bytes as the editor's field holds; the next line makes sure the name ends
    // inside it.
    std::memcpy(format.szFaceName, font.lfFaceName, sizeof format.szFaceName);
    format.szFaceName[sizeof format.szFaceName - 1] = '\0';
    m_editor.SetDefaultFormat(&format);
}

void CInnerInterfaceCo::LoadTextFormat(const TextFormat& format)
{
    m_format = format;
    // The name is later read as a string, so it must end within its field whatever the record
    // held.
    m_format.font.lfFaceName[plat::LF_FACESIZE - 1] = '\0';
    SetEditorDefaultFormat(true);
}

HRESULT CInnerInterfaceCo::GetTextFormat(void* out472)
{
    if (!out472) return E_FAIL;
    std::memcpy(out472, &m_format, sizeof m_format);
    return S_OK;
}

HRESULT CInnerInterfaceCo::SetTextFormat(const void* in472)
{
    if (!in472) return E_FAIL;
    std::memcpy(static_cast<void*>(&m_format), in472, sizeof m_format);
    // Only the default for new text follows the block here; the existing RTF keeps its look until
    // ApplyFormat is called.
    SetEditorDefaultFormat(false);
    return S_OK;
}

HRESULT CInnerInterfaceCo::GetText(std::string* out)
{
    if (!out) return E_FAIL;
    // The returned memory block belongs to this method, which has to unlock and free it after
    // copying.
    plat::HGLOBAL text = m_editor.RtfToText(m_rtf);
    if (!text) return E_FAIL;
    const auto* bytes = static_cast<const char*>(plat::GlobalLock(text));
    // The search for the end stops at the size of the block, so text without a terminator is not
    // read past its memory.
    out->assign(bytes, strnlen(bytes, plat::GlobalSize(text)));
    plat::GlobalUnlock(text);
    plat::GlobalFree(text);
    return S_OK;
}

HRESULT CInnerInterfaceCo::SetText(const char* text)
{
    // A null pointer is treated as empty text. If the new text cannot be set in the old format,
    // the object falls back to an empty RTF text and still reports success.
    plat::HGLOBAL block = m_editor.SetTextKeepFormat(m_rtf, text ? text : "", m_format.multiLine, nullptr);
    if (!block) block = m_editor.TextToRtf("", nullptr);
    ReplaceRtf(block);
    return S_OK;
}

HRESULT CInnerInterfaceCo::GetTextModel(void** out)
{
    if (!out) return E_FAIL;
    *out = static_cast<void*>(&m_legacyModel);
    return S_OK;
}

plat::Rect CInnerInterfaceCo::TextRectangle() const
{
    const RectBlock& r = m_data.rect;
    plat::Rect text{r.left, r.top, r.right, r.bottom};
    // Width and height are handled separately: margins too wide for the box collapse the text to
    // its vertical centre line, while top and bottom may still be inset normally.
    Inset(text.left, text.right, m_format.marginLeft, m_format.marginRight);
    Inset(text.top, text.bottom, m_format.marginTop, m_format.marginBottom);
    return text;
}

HRESULT CInnerInterfaceCo::GetTextRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    *out = TextRectangle();
    return S_OK;
}

HRESULT CInnerInterfaceCo::SetRtfHandle(plat::HGLOBAL block)
{
    // The object takes over the block and will free it when another one replaces it, so the caller
    // must not free it.
    ReplaceRtf(block);
    // Runs the new text through the editor's formatter together with m_summary, the record
    // GetFontInfo answers from while character formatting is on.
    CRichTextWnd::ApplyFormatToRtf(&m_rtf, &m_summary, -1, 0);
    return S_OK;
}

void CInnerInterfaceCo::ReplaceRtf(plat::HGLOBAL block)
{
    // Setting the handle already held must do nothing; freeing it first would leave m_rtf pointing
    // at released memory.
    if (block == m_rtf) return;
    plat::GlobalFree(m_rtf);
    m_rtf = block;
}

HRESULT CInnerInterfaceCo::GetRichTextWnd(CRichTextWnd** out)
{
    if (!out) return E_FAIL;
    *out = &m_editor;
    return S_OK;
}

// Each present flag rewrites the whole text once, in flag order; the format block itself is
// not changed (callers set it first).
HRESULT CInnerInterfaceCo::ApplyFormat(LONG flags)
{
    // Without character formatting the text is left alone whatever flags are given, and only the
    // editor's default format is refreshed.
    if (m_format.charFormatting) {
        const plat::LogFont& font = m_format.font;
        // The step table holds this record's address as an integer, so it must live until the loop
        // has finished.
        const FaceRecord face = FaceOf(font);
        const struct {
            LONG flag;
            intptr_t value;
        } steps[] = {
            {kApplyFace, reinterpret_cast<intptr_t>(&face)},
            {kApplySize, font.lfHeight},
            {kApplyBold, font.lfWeight != plat::FW_NORMAL ? 1 : 0},
            {kApplyItalic, font.lfItalic},
            {kApplyUnderline, font.lfUnderline},
            {kApplyStrikeout, font.lfStrikeOut},
            {kApplyColour, static_cast<intptr_t>(m_format.textColour)},
            {kApplyLarger, 0},
            {kApplySmaller, 0},
        };
        // Several flags may be set at once. Each step works on the RTF the previous one left in
        // m_rtf, so larger or smaller acts after an absolute size.
        for (const auto& step : steps) {
            if (!(flags & step.flag)) continue;
            // kNoColour stands for "no colour chosen", so the text keeps the colours it has even
            // if the colour flag is set.
            if (step.flag == kApplyColour && m_format.textColour == kNoColour) continue;
            CRichTextWnd::ApplyFormatToRtf(&m_rtf, &m_summary, static_cast<int>(step.flag), step.value);
        }
    }
    SetEditorDefaultFormat(true);
    return S_OK;
}

HRESULT CInnerInterfaceCo::GetFontInfo(FaceRecord* face, LONG* size, BOOL* bold, uint8_t* italic, uint8_t* underline,
                                       uint8_t* strikeout, COLORREF* colour)
{
    // With character formatting the text can differ from the format block, so the answer comes
    // from the summary; otherwise the block describes all of it. A null output pointer is skipped
    // in both cases.
    if (m_format.charFormatting) {
        if (face) *face = m_summary.face;
        if (size) *size = m_summary.halfPoints;
        if (bold) *bold = m_summary.bold;
        if (italic) *italic = m_summary.italic;
        if (underline) *underline = m_summary.underline;
        if (strikeout) *strikeout = m_summary.strikeout;
        if (colour) *colour = m_summary.colour;
        return S_OK;
    }
    const plat::LogFont& font = m_format.font;
    if (face) *face = FaceOf(font);
    // Already in half points, the same unit as the summary's size, so callers need not know which
    // source answered.
    if (size) *size = font.lfHeight;
    // Any weight other than normal is reported as bold, the same test ApplyFormat uses for its
    // bold step.
    if (bold) *bold = font.lfWeight != plat::FW_NORMAL ? TRUE : FALSE;
    if (italic) *italic = font.lfItalic;
    if (underline) *underline = font.lfUnderline;
    if (strikeout) *strikeout = font.lfStrikeOut;
    if (colour) *colour = m_format.textColour;
    return S_OK;
}
