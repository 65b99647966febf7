// Conversions between plain text and RTF, and RTF rewritten with one attribute changed,
// each on a temporary hidden control or, for a new text over RTF and for the plain text
// of RTF, without one.
#include "common/RichTextWnd.h"

#include "common/PlainTextRtfTemplate.h"
#include "common/RichTextFormatting.h"
#include "common/RichTextStream.h"
#include "common/RichTextWndKey.h"
#include "common/TextEditorMessages.h"

#include "platform/core/CodePage.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace {

// A hidden converter control: no target device, lines wrapping at its width.
bool CreateConverter(CRichTextCtrl& converter, int lineMode, const plat::Rect& rect, plat::HWND parent)
{
    if (!converter.Create(false, false, lineMode, rect, parent ? parent : plat::GetDesktopWindow(), kConverterId))
        return false;
    converter.SetTargetDevice(nullptr, 0);
    return true;
}

// The control's text with everything selected replaced by text in format.
void ReplaceAllText(CRichTextCtrl& control, const char* text, const plat::CharFormat2& format)
{
    control.SetSel(0, -1);
    control.ReplaceSel(text ? text : "");
    control.SetSel(0, -1);
    control.SetSelectionCharFormat(format);
}

plat::HGLOBAL TextBlock(const std::string& text)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, text.size() + 1);
    if (auto* bytes = static_cast<char*>(plat::GlobalLock(block))) {
        std::memcpy(bytes, text.data(), text.size());
        plat::GlobalUnlock(block);
    }
    return block;
}

std::string BlockBytes(plat::HGLOBAL block)
{
    const auto* bytes = static_cast<const char*>(plat::GlobalLock(block));
    if (!bytes) return {};
    std::string copy(bytes, plat::GlobalSize(block));
    plat::GlobalUnlock(block);
    return copy;
}

plat::HGLOBAL CopyBlock(const std::string& bytes)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, bytes.size());
    if (void* target = plat::GlobalLock(block)) {
        std::memcpy(target, bytes.data(), bytes.size());
        plat::GlobalUnlock(block);
    }
    return block;
}

} // namespace

plat::HGLOBAL CRichTextWnd::TextToRtf(const char* text, plat::HWND parent)
{
    CRichTextCtrl converter;
    if (!CreateConverter(converter, 1, plat::Rect(0, 0, 200, 290), parent)) return nullptr;
    ReplaceAllText(converter, text, m_defaultFormat);
    return StreamOutBlock(converter);
}

plat::HGLOBAL CRichTextWnd::RtfToText(plat::HGLOBAL block)
{
    if (m_control.GetSafeHwnd()) return TextBlock(m_control.GetText());
    if (!block) return nullptr;
    // Read without a converter control: laying the text out only to read its words back
    // cost most of exporting a label.
    const std::optional<std::string> text = plat::RichEditCtrl::PlainTextOfRtf(BlockBytes(block));
    return text ? TextBlock(*text) : nullptr;
}

plat::HGLOBAL CRichTextWnd::SetTextKeepFormat(plat::HGLOBAL block, const char* text, int multiLine)
{
    if (m_control.GetSafeHwnd()) {
        m_control.SetSel(0, -1);
        plat::ParaFormat2 paragraph;
        m_control.GetParaFormat(paragraph);
        plat::WPARAM alignment = 1;
        switch (paragraph.wAlignment) {
        case plat::PFA_RIGHT: alignment = 2; break;
        case plat::PFA_CENTER: alignment = 0; break;
        case plat::PFA_JUSTIFY: alignment = 3; break;
        default: break;
        }
        m_control.SetText(text ? text : "");
        SendMessage(TEM_SETLINESPACING, static_cast<uint32_t>(m_lineSpacing));
        SendMessage(TEM_SETHALIGN, alignment);
        SendMessage(TEM_SETBULLET, paragraph.wNumbering == plat::PFN_BULLET ? 1 : 0);
        return block;
    }
    // The result depends on nothing but these; the code page decides how RTF is written.
    RichTextWndKey input;
    input.Add(m_defaultFormat).Add(multiLine).Add(plat::SystemCodePage());
    const std::string settings = input.Bytes();
    const std::string source = block ? BlockBytes(block) : std::string();
    input.Add(std::string_view(source)).Add(std::string_view(text ? text : ""));
    if (m_lastConversionOutput.empty() || input.Bytes() != m_lastConversionInput) {
        // What a hidden converter control of the line mode would write, made without one.
        const bool singleLine = !CRichTextCtrl::IsMultiLineMode(multiLine ? multiLine : 2);
        const auto convert = [this, singleLine](std::string_view rtf, const std::string& value) {
            return plat::RichEditCtrl::RtfWithText(rtf, value, m_defaultFormat, singleLine);
        };
        std::string rtf = PlainTextRtfTemplate::ForThisThread().Build(settings, source, text ? text : "", convert);
        if (rtf.empty()) return nullptr;
        m_lastConversionInput = input.Bytes();
        m_lastConversionOutput = std::move(rtf);
    }
    return CopyBlock(m_lastConversionOutput);
}

void CRichTextWnd::ApplyFormatToRtf(plat::HGLOBAL* target, FontSummary* summary, int attribute, intptr_t value)
{
    if (!target || !*target) return;
    CRichTextCtrl converter;
    // A stream that fails leaves the block as it is.
    if (!CreateConverter(converter, 1, plat::Rect(), nullptr) || !StreamInBlock(converter, *target)) return;
    converter.SetSel(0, -1);

    plat::CharFormat2 change;
    switch (attribute) {
    case 0x1:
        if (const auto* face = reinterpret_cast<const FaceRecord*>(value)) {
            change.dwMask = plat::CFM_FACE | plat::CFM_CHARSET;
            std::memcpy(change.szFaceName, face->faceName, sizeof change.szFaceName);
            change.szFaceName[plat::kFaceNameSize - 1] = '\0';
            change.bCharSet = face->charSet;
            change.bPitchAndFamily = face->pitchAndFamily;
        }
        break;
    case 0x2:
        change.dwMask = plat::CFM_SIZE;
        change.yHeight = static_cast<LONG>(value * 10);
        break;
    case 0x4:
    case 0x8:
    case 0x10:
    case 0x20: {
        // The attribute bits 0x4..0x20 are the effects bold..strikeout, one place lower.
        const DWORD effect = static_cast<DWORD>(attribute) >> 2;
        change.dwMask = effect;
        change.dwEffects = value == 1 ? effect : 0;
        break;
    }
    case 0x40:
        // The colour -1 is no colour: the text keeps what it has.
        if (static_cast<uint32_t>(value) != 0xFFFFFFFFu) {
            change.dwMask = plat::CFM_COLOR;
            change.crTextColor = static_cast<COLORREF>(value);
        }
        break;
    case 0x80:
    case 0x100: {
        // A step never takes a run below one point (20 twips); a smaller run keeps its size.
        const LONG step = attribute == 0x80 ? 20 : -20;
        richtext::WalkRuns(
            converter, 0, converter.GetCharacterCount(), plat::CFM_SIZE, [step](plat::CharFormat2& format) {
                format.yHeight = std::max<LONG>(format.yHeight + step, std::min<LONG>(format.yHeight, 20));
            });
        break;
    }
    default: break;
    }
    if (change.dwMask) converter.SetSelectionCharFormat(change);

    if (summary) {
        converter.SetSel(0, -1);
        plat::CharFormat2 format;
        const DWORD mask = converter.GetSelectionCharFormat(format);
        richtext::FillSummary(*summary, format, mask, attribute, false);
    }
    if (attribute == -1) return;
    if (plat::HGLOBAL block = StreamOutBlock(converter)) {
        plat::GlobalFree(*target);
        *target = block;
    }
}
