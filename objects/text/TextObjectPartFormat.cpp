// Applying the format block to the text, the font state for the text tool bar, and the
// editor's default character format.
#include "objects/text/TextObjectPart.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr LONG kTwipsPerHalfPoint = 10;
constexpr uint32_t kNoColour = 0xFFFFFFFFu;

FaceRecord FaceRecordOfFont(const plat::LogFont& font)
{
    FaceRecord face;
    std::memcpy(face.faceName, font.lfFaceName, sizeof face.faceName);
    face.faceName[sizeof face.faceName - 1] = '\0';
    face.charSet = font.lfCharSet;
    face.pitchAndFamily = font.lfPitchAndFamily;
    return face;
}

} // namespace

void TextObjectPart::SetEditorDefaultFormat(bool boldUnlessNormal)
{
    SetEditorDefaultFormat(boldUnlessNormal, kFormatMask);
}

void TextObjectPart::SetEditorDefaultFormat(bool boldUnlessNormal, DWORD mask)
{
    const plat::LogFont& font = m_format.font;
    plat::CharFormat2 format;
    format.dwMask = mask;
    const bool bold = boldUnlessNormal ? font.lfWeight != plat::FW_NORMAL : font.lfWeight == plat::FW_BOLD;
    const auto effect = [](bool on, DWORD bit) { return on ? bit : DWORD{0}; };
    format.dwEffects = effect(bold, plat::CFE_BOLD) | effect(font.lfItalic, plat::CFE_ITALIC) |
                       effect(font.lfUnderline, plat::CFE_UNDERLINE) | effect(font.lfStrikeOut, plat::CFE_STRIKEOUT);
    // The font record counts half points; heights from files may be anything, so the
    // product saturates instead of overflowing.
    format.yHeight =
        static_cast<LONG>(std::clamp<int64_t>(int64_t{font.lfHeight} * kTwipsPerHalfPoint,
                                              std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
    format.yOffset = 0;
    format.crTextColor = m_format.textColour;
    format.bCharSet = font.lfCharSet;
    format.bPitchAndFamily = font.lfPitchAndFamily;
    std::memcpy(format.szFaceName, font.lfFaceName, sizeof format.szFaceName);
    format.szFaceName[sizeof format.szFaceName - 1] = '\0';
    m_editor.SetDefaultFormat(format);
}

// Each present flag rewrites the whole text once, in flag order; the format block itself is
// not changed (callers set it first).
HRESULT TextObjectPart::ApplyFormat(LONG flags)
{
    RefreshSummary();
    if (m_format.charFormatting) {
        const plat::LogFont& font = m_format.font;
        const FaceRecord face = FaceRecordOfFont(font);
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
        for (const auto& step : steps) {
            if (!(flags & step.flag)) continue;
            // No colour (-1) is nothing to apply: the text keeps its colours.
            if (step.flag == kApplyColour && m_format.textColour == kNoColour) continue;
            CRichTextWnd::ApplyFormatToRtf(&m_rtf, &m_summary, static_cast<int>(step.flag), step.value);
        }
    }
    SetEditorDefaultFormat(true);
    return S_OK;
}

HRESULT TextObjectPart::GetFontInfo(FaceRecord* face, LONG* size, BOOL* bold, uint8_t* italic, uint8_t* underline,
                                    uint8_t* strikeout, COLORREF* colour)
{
    RefreshSummary();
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
    // The font record has no type or script: the caller's stay.
    if (face) {
        const FaceRecord known = FaceRecordOfFont(font);
        std::memcpy(face->faceName, known.faceName, sizeof face->faceName);
        face->charSet = known.charSet;
        face->pitchAndFamily = known.pitchAndFamily;
    }
    if (size) *size = font.lfHeight;
    if (bold) *bold = font.lfWeight != plat::FW_NORMAL ? TRUE : FALSE;
    if (italic) *italic = font.lfItalic;
    if (underline) *underline = font.lfUnderline;
    if (strikeout) *strikeout = font.lfStrikeOut;
    if (colour) *colour = m_format.textColour;
    return S_OK;
}
