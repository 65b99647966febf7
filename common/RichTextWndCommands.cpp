// The text-editor commands the rich-text window answers.
#include "common/RichTextWnd.h"

#include "common/LineSpacingCode.h"
#include "common/RichTextFormatting.h"
#include "common/RichTextStream.h"
#include "common/TextAlignment.h"
#include "common/TextEditorMessages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Turns the editor's messages into character and paragraph format changes on the rich-text
// control. OnTextCommand is the entry: character commands change the selection, while alignment,
// bullets and line spacing go through ChangeWholeTextParagraphs and cover the whole text. Edit
// commands pass to OnEditCommand, where copy, cut and paste run through a temporary second control
// that converts sizes. The control holds sizes multiplied by m_zoom, so sizes are scaled on the
// way in and unscaled on the way out. m_lineSpacing remembers the last accepted spacing so that
// undo and paste can put it back.
constexpr UINT kClipboardConverterId = 10001;
constexpr LONG kStepTwips = 20;
constexpr LONG kSmallestTwips = 20;  // 1 point
constexpr LONG kLargestTwips = 2560; // 128 points

// The result serves both as the mask bit and as the effect bit, since each effect has the same
// value in both. Strikeout is the default branch, so a new effect command needs a case of its own
// here.
DWORD EffectOfCommand(UINT message)
{
    switch (message) {
    case TEM_SETBOLD: return plat::CFE_BOLD;
    case TEM_SETITALIC: return plat::CFE_ITALIC;
    case TEM_SETUNDERLINE: return plat::CFE_UNDERLINE;
    default: return plat::CFE_STRIKEOUT;
    }
}

// The paragraph alignment of a TEM_SETHALIGN code; 0 for a code without a name.
plat::WORD ParagraphAlignment(plat::WPARAM code)
{
    switch (HorizontalAlignmentOf(static_cast<long>(code))) {
    case HorizontalAlignment::Centre: return plat::PFA_CENTER;
    case HorizontalAlignment::Left: return plat::PFA_LEFT;
    case HorizontalAlignment::Right: return plat::PFA_RIGHT;
    case HorizontalAlignment::Justify: return plat::PFA_JUSTIFY;
    default: return 0;
    }
}

// Line spacing in one form: single, one and a half and double as the multiples they are.
std::pair<int, LONG> NormalisedSpacing(const plat::ParaFormat2& format)
{
    // Rules 0, 1 and 2 become rule 5 with 20, 30 and 40, in twentieths of a line. Rule 1 (one and
    // a half) thus compares equal to rule 5 with an amount of 30, and the stored amount is ignored
    // for these three.
    if (format.bLineSpacingRule <= 2) return {5, 20 + 10 * format.bLineSpacingRule};
    return {format.bLineSpacingRule, format.dyLineSpacing};
}

// Whether every paragraph already has the fields of wanted (uniform names the fields that
// are the same over all of them).
bool AlreadyApplied(const plat::ParaFormat2& have, DWORD uniform, const plat::ParaFormat2& wanted)
{
    const DWORD fields = wanted.dwMask;
    // A field that differs between paragraphs has no single value to compare, so a mixed text
    // counts as not yet applied.
    if ((uniform & fields) != fields) return false;
    if ((fields & plat::PFM_ALIGNMENT) && have.wAlignment != wanted.wAlignment) return false;
    if ((fields & plat::PFM_NUMBERING) && have.wNumbering != wanted.wNumbering) return false;
    if ((fields & plat::PFM_SPACEBEFORE) && have.dySpaceBefore != wanted.dySpaceBefore) return false;
    if ((fields & plat::PFM_SPACEAFTER) && have.dySpaceAfter != wanted.dySpaceAfter) return false;
    if ((fields & plat::PFM_LINESPACING) && NormalisedSpacing(have) != NormalisedSpacing(wanted)) return false;
    return true;
}

} // namespace

void CRichTextWnd::SetAlignment(int vertical, int horizontal)
{
    SendMessage(TEM_SETHALIGN, static_cast<plat::WPARAM>(horizontal));
    SendMessage(TEM_SETVALIGN, static_cast<plat::WPARAM>(vertical));
}

// Restoring the range after collapsing it raises one selection-change notification, so
// the notify window learns the state the command made.
void CRichTextWnd::ReAnnounce()
{
    plat::CharRange range;
    m_control.GetSel(range);
    const DWORD mask = m_control.GetEventMask();
    // Collapsing the selection must stay silent; the mask comes back before the range does, so
    // that only the last SetSel is reported.
    m_control.SetEventMask(mask & ~plat::ENM_SELCHANGE);
    m_control.HideSelection(true, false);
    m_control.SetSel(range.cpMin, range.cpMin);
    m_control.SetEventMask(mask);
    m_control.SetSel(range);
    m_control.HideSelection(false, false);
}

void CRichTextWnd::ChangeWholeTextParagraphs(const plat::ParaFormat2& format)
{
    plat::CharRange range;
    m_control.GetSel(range);
    const DWORD mask = m_control.GetEventMask();
    m_control.SetEventMask(mask & ~plat::ENM_SELCHANGE);
    m_control.HideSelection(true, false);
    m_control.SetSel(0, -1);
    // Setting what is already there would only add an undo step.
    plat::ParaFormat2 current;
    // The mask returned by GetParaFormat and the filled current are both ready before the body of
    // AlreadyApplied runs, because current is passed by reference.
    if (!AlreadyApplied(current, m_control.GetParaFormat(current), format)) m_control.SetParaFormat(format);
    m_control.SetSel(range);
    m_control.HideSelection(false, false);
    // Restored only after the selection is back, the reverse of ReAnnounce, so the notify window
    // hears nothing of these moves.
    m_control.SetEventMask(mask);
}

// Returns false and leaves the text alone when the word does not decode. The scale is separate
// from m_zoom so that a caller can format for another device.
bool CRichTextWnd::ApplyLineSpacing(uint32_t word, double scale)
{
    const std::optional<LineSpacing> spacing = DecodeLineSpacing(word);
    if (!spacing) return false;
    const ControlLineSpacing applied = ToControlLineSpacing(*spacing, scale);
    plat::ParaFormat2 format;
    format.dwMask = plat::PFM_LINESPACING | plat::PFM_SPACEBEFORE | plat::PFM_SPACEAFTER;
    format.bLineSpacingRule = static_cast<plat::BYTE>(applied.rule);
    format.dyLineSpacing = applied.amount;
    ChangeWholeTextParagraphs(format);
    return true;
}

// Returns 0 when there is no control, the code is unknown or refused, or a compared character
// format is already there.
plat::LRESULT CRichTextWnd::OnTextCommand(UINT message, plat::WPARAM wParam)
{
    if (!m_control.GetSafeHwnd()) return 0;
    plat::CharRange range;
    m_control.GetSel(range);
    // The selection's format, read only by the commands that compare with it.
    plat::CharFormat2 current;
    DWORD uniform = 0;
    const auto readSelection = [&] { uniform = m_control.GetSelectionCharFormat(current); };
    plat::CharFormat2 change;

    switch (message) {
    case TEM_SETFACE: {
        const auto* face = reinterpret_cast<const FaceRecord*>(wParam);
        if (!face) return 0;
        readSelection();
        const bool same = (uniform & plat::CFM_FACE) && (uniform & plat::CFM_CHARSET) &&
                          current.bCharSet == face->charSet && current.bPitchAndFamily == face->pitchAndFamily &&
                          std::strncmp(current.szFaceName, face->faceName, plat::kFaceNameSize) == 0;
        if (same) return 0;
        change.dwMask = plat::CFM_FACE | plat::CFM_CHARSET;
        // Copies the whole fixed-size field, so the record must hold that many characters; the
        // next line guarantees the terminator.
        std::memcpy(change.szFaceName, face->faceName, sizeof change.szFaceName);
        change.szFaceName[plat::kFaceNameSize - 1] = '\0';
        change.bCharSet = face->charSet;
        change.bPitchAndFamily = face->pitchAndFamily;
        m_control.SetSelectionCharFormat(change);
        ReAnnounce();
        return 1;
    }
    case TEM_SETBOLD:
    case TEM_SETITALIC:
    case TEM_SETUNDERLINE:
    case TEM_SETSTRIKEOUT: {
        const DWORD effect = EffectOfCommand(message);
        const bool on = wParam != 0;
        readSelection();
        // In a half-bold selection the uniform bit is clear, so the command goes ahead and makes
        // all of it bold or plain.
        if ((uniform & effect) && ((current.dwEffects & effect) != 0) == on) return 0;
        change.dwMask = effect;
        change.dwEffects = on ? effect : 0;
        m_control.SetSelectionCharFormat(change);
        ReAnnounce();
        return 1;
    }
    case TEM_SETFONTSIZE: {
        // wParam counts half points, 10 twips each: 24 at a zoom of 1.5 gives 24 * 10 * 1.5 = 360
        // twips.
        const LONG height = static_cast<LONG>(static_cast<double>(wParam) * 10 * m_zoom);
        readSelection();
        if ((uniform & plat::CFM_SIZE) && current.yHeight == height) return 0;
        change.dwMask = plat::CFM_SIZE;
        change.yHeight = height;
        m_control.SetSelectionCharFormat(change);
        ReAnnounce();
        return 1;
    }
    case TEM_SETCOLOR:
        change.dwMask = plat::CFM_COLOR;
        change.crTextColor = static_cast<COLORREF>(wParam);
        m_control.SetSelectionCharFormat(change);
        // With only a caret the colour is posted straight to the notify window; a real range is
        // announced through its selection change instead.
        if (range.cpMin == range.cpMax) {
            if (m_notifyWindow) plat::PostMessage(m_notifyWindow, TEN_COLOR, wParam);
        } else {
            ReAnnounce();
        }
        return 1;
    case TEM_SETHALIGN: {
        const plat::WORD alignment = ParagraphAlignment(wParam);
        if (!alignment) return 0;
        plat::ParaFormat2 format;
        format.dwMask = plat::PFM_ALIGNMENT;
        format.wAlignment = alignment;
        ChangeWholeTextParagraphs(format);
        return 1;
    }
    case TEM_SETVALIGN:
        // Vertical alignment is kept by the window and is not a paragraph format, so the text
        // itself is not touched.
        m_vAlign = static_cast<int>(wParam);
        LayoutChild();
        return 1;
    case TEM_SETBULLET: {
        plat::ParaFormat2 format;
        format.dwMask = plat::PFM_NUMBERING;
        format.wNumbering = wParam == 1 ? plat::PFN_BULLET : 0;
        ChangeWholeTextParagraphs(format);
        return 1;
    }
    case TEM_SETLINESPACING:
        // Checked before storing, so a word that does not decode cannot replace the spacing that
        // undo and paste send again.
        if (!DecodeLineSpacing(static_cast<uint32_t>(wParam))) return 0;
        m_lineSpacing = static_cast<int32_t>(wParam);
        return ApplyLineSpacing(static_cast<uint32_t>(wParam), m_zoom) ? 1 : 0;
    case TEM_STEPFONTSIZE: {
        const LONG step = wParam ? kStepTwips : -kStepTwips;
        // Takes the zoom out, steps by one point and clamps, giving unzoomed twips. At a zoom of
        // 1.5, 360 becomes 240 and then 260; a size of 20 stepped down stays at 20.
        const auto stepped = [this, step](LONG height) {
            return std::clamp(static_cast<LONG>(std::lround(height / m_zoom)) + step, kSmallestTwips, kLargestTwips);
        };
        if (range.cpMin == range.cpMax) {
            readSelection();
            const LONG size = stepped(current.yHeight);
            change.dwMask = plat::CFM_SIZE;
            // The control gets the zoomed height, while the notify window is told the unzoomed one
            // in half points: 260 twips is set as 390 and reported as 26.
            change.yHeight = static_cast<LONG>(size * m_zoom);
            m_control.SetSelectionCharFormat(change);
            if (m_notifyWindow)
                plat::SendMessage(m_notifyWindow, TEN_FONTSIZE, static_cast<plat::WPARAM>(std::lround(size / 10.0)));
            return 1;
        }
        const DWORD mask = m_control.GetEventMask();
        m_control.HideSelection(true, false);
        m_control.SetEventMask(mask & ~plat::ENM_SELCHANGE);
        // Each run steps from its own size, so a selection of mixed sizes keeps its differences
        // except where the limits clamp them.
        richtext::WalkRuns(m_control, range.cpMin, range.cpMax, plat::CFM_SIZE, [&](plat::CharFormat2& format) {
            format.yHeight = static_cast<LONG>(stepped(format.yHeight) * m_zoom);
        });
        // Collapsing while the mask is still reduced and selecting after it is restored reports
        // the whole walk as one selection change.
        m_control.SetSel(range.cpMin, range.cpMin);
        m_control.SetEventMask(mask);
        m_control.SetSel(range);
        m_control.HideSelection(false, false);
        return 1;
    }
    case TEM_EDITCOMMAND: return OnEditCommand(wParam);
    case TEM_CANUNDO: return m_control.SendMessage(TEM_CANUNDO);
    default: return 0;
    }
}

// Returns 1 on every path, so the result does not tell whether anything was changed.
plat::LRESULT CRichTextWnd::OnEditCommand(plat::WPARAM command)
{
    const plat::Rect controlRect = m_control.GetClientRect();
    switch (command) {
    case kEditCommandUndo:
        m_control.Undo();
        // Undo may take back a spacing change, so the remembered spacing is applied again; when it
        // is already there, no undo step is added.
        SendMessage(TEM_SETLINESPACING, static_cast<uint32_t>(m_lineSpacing));
        return 1;
    case kEditCommandCopy:
    case kEditCommandCut: {
        const bool cut = command == kEditCommandCut;
        // Must come before the converter pastes, since the converter reads what this puts on the
        // clipboard.
        cut ? m_control.Cut() : m_control.Copy();
        // The clipboard always holds 100 % sizes: the editor's zoom comes off in whole half
        // points.
        CRichTextCtrl converter;
        if (!converter.Create(false, false, m_multiLine, controlRect, GetSafeHwnd(), kClipboardConverterId)) return 1;
        plat::CharFormat2 defaultFormat;
        m_control.GetDefaultCharFormat(defaultFormat);
        converter.SetDefaultCharFormat(defaultFormat);
        converter.Paste();
        richtext::WalkRuns(
            converter, 0, converter.GetCharacterCount(), plat::CFM_SIZE,
            [this](plat::CharFormat2& format) { format.yHeight = richtext::UnzoomedHeight(format.yHeight, m_zoom); });
        converter.SetSel(0, -1);
        // Replaces the zoomed clipboard contents with the converted text.
        cut ? converter.Cut() : converter.Copy();
        converter.DestroyWindow();
        return 1;
    }
    case kEditCommandPaste: {
        CRichTextCtrl converter;
        if (converter.Create(false, false, m_multiLine == 1 ? 1 : 2, controlRect, GetSafeHwnd(),
                             kClipboardConverterId)) {
            converter.Paste();
            // Plain text takes only the characters, so there are no sizes to scale.
            if (m_plainTextMode) {
                m_control.ReplaceSel(converter.GetText().c_str(), true);
            } else {
                // The reverse of copying: clipboard sizes are multiplied by the zoom, so 240 twips
                // arrive as 360 at 1.5.
                richtext::WalkRuns(
                    converter, 0, converter.GetCharacterCount(), plat::CFM_SIZE,
                    [this](plat::CharFormat2& format) { format.yHeight = static_cast<LONG>(format.yHeight * m_zoom); });
                // An empty converter is not streamed, so the selection is left as it is.
                if (converter.GetTextLength() > 0) {
                    if (std::optional<RichTextMemoryFile> pasted = StreamOut(converter))
                        StreamIn(m_control, *pasted, plat::SF_RTF | plat::SFF_SELECTION);
                }
            }
            converter.DestroyWindow();
        }
        // Pasted paragraphs can bring their own spacing, so the remembered one is applied to the
        // whole text again.
        SendMessage(TEM_SETLINESPACING, static_cast<uint32_t>(m_lineSpacing));
        return 1;
    }
    default: return 1;
    }
}
