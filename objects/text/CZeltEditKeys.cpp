// Keyboard and caret of the paragraph-model window: typing, the editing keys and the
// placement of the caret.
#include "objects/text/CZeltEdit.h"

#include "common/KeyState.h"
#include "common/TextEditorMessages.h"
#include "objects/text/TextModelLayout.h"

#include "platform/ui/Caret.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include <cmath>

using namespace textmodel;

namespace {

// Enter arrives as a carriage return. A line feed, 0x0A, counts as a control character in OnChar
// and is dropped.
constexpr char32_t kBackspace = 0x08;
constexpr char32_t kEnter = 0x0D;

// The length counts storage units, not characters, which is why callers move by CharLengthForward
// and CharLengthBackward instead of by one.
int32_t ParagraphLength(const TextParagraph* paragraph) { return static_cast<int32_t>(paragraph->text.size()); }

// The extent of the offset's line across the text.
int32_t LineHeightAt(const TextLayoutSettings& settings, const TextParagraph& paragraph, int32_t offset)
{
    // Without multiple lines the paragraph is its own line. Its height also serves when no line
    // holds the offset.
    if (!settings.multiLine) return paragraph.height;
    const TextLine* line = LineHolding(paragraph, offset);
    return line ? line->height : paragraph.height;
}

// Frame coordinates relative to the text origin, and back.
plat::Point FromOrigin(const TextLayoutSettings& settings, plat::Point p)
{
    return {p.x + settings.originX, p.y + settings.originY};
}
// PointToOffset expects points in this form, so stored caret points pass through here before a hit
// test.
plat::Point ToOrigin(const TextLayoutSettings& settings, plat::Point p)
{
    return {p.x - settings.originX, p.y - settings.originY};
}

// The point moved across the lines (towards later lines when positive).
plat::Point Across(int32_t rotation, plat::Point p, int32_t distance)
{
    // From (100, 50) a distance of 20 leads to (120, 50) at 900, to (80, 50) at 2700 and to (100,
    // 70) without rotation.
    switch (rotation) {
    case 900: return {p.x + distance, p.y};
    case 2700: return {p.x - distance, p.y};
    default: return {p.x, p.y + distance};
    }
}

// The point with the reading-direction coordinate of another.
plat::Point WithAlongOf(int32_t rotation, plat::Point p, plat::Point along)
{
    // Unrotated text reads along x, rotated text along y; the other coordinate of p, which selects
    // the line, is kept.
    return rotation == 0 ? plat::Point{along.x, p.y} : plat::Point{p.x, along.y};
}

// Rounds to the nearest pixel: 10 units at 2.5 units per pixel give 4. The divisor must not be
// zero.
int PixelsOf(double units, double unitsPerPixel) { return static_cast<int>(std::lround(units / unitsPerPixel)); }

} // namespace

// ---- caret -------------------------------------------------------------------------------

void CZeltEdit::PlaceCaret(TextParagraph* paragraph, int32_t offset, bool betweenParagraphs)
{
    ZeltEditState& s = State();
    TextLayoutSettings& settings = s.settings;
    if (!paragraph) return;
    // A negative offset means the caret's present one, for callers that changed the layout but not
    // the position.
    if (offset < 0) offset = s.caretOffset;
    // The origin of a single paragraph is refreshed before the caret point is computed from it,
    // unless scrolling has fixed it.
    if (!paragraph->next && !paragraph->previous && !s.originFrozen)
        ComputeTextOrigin(settings, settings.frame.left, settings.frame.top, settings.frame.right,
                          settings.frame.bottom, settings.rotation);
    // Clamping comes first, so an offset of 9 in a text of length 5 becomes 5; snapping then keeps
    // the caret out of the middle of a character.
    offset = SnapToCharStart(paragraph->text, std::clamp(offset, 0, ParagraphLength(paragraph)));
    s.caretParagraph = paragraph;
    s.caretOffset = offset;
    // New text takes the format of the run that ends at the caret, so typing after a bold word
    // continues in bold. This also replaces a typing format set earlier without a selection.
    s.typingFormat = RunEndingAt(paragraph, offset)->format;
    s.caretPoint = FromOrigin(settings, OffsetToPoint(settings, s.model, paragraph, offset));

    if (settings.multiLine && settings.ruled) {
        // Ruled text does not scroll: the caret stays on the last line that fits.
        for (int guard = 0; guard < 100000; ++guard) {
            const int32_t height = LineHeightAt(settings, *paragraph, s.caretOffset);
            if (s.caretPoint.y + height <= settings.innerFrame.bottom) break;
            // A point one unit above the caret's top falls in the line before, so each pass climbs
            // one line.
            const TextHit hit = PointToOffset(settings, s.model, ToOrigin(settings, Across(0, s.caretPoint, -1)));
            TextParagraph* above = ParagraphAt(s.model, hit.paragraph);
            const TextLine* line = LineHolding(*above, hit.offset);
            int32_t end = line->end;
            // The end of a wrapped line is also where the next line starts. Stepping back one
            // character keeps the caret on this line instead of the one below.
            if (line->next) end -= CharLengthBackward(above->text, end);
            // When the hit test yields no earlier position, the text cannot move up further, and
            // going on would repeat the same step.
            if (above == s.caretParagraph && end >= s.caretOffset) break;
            s.caretParagraph = paragraph = above;
            s.caretOffset = end;
            s.caretPoint = FromOrigin(settings, OffsetToPoint(settings, s.model, above, end));
        }
    } else if (settings.multiLine) {
        // The caret's line scrolls into the inner frame.
        const int32_t height = LineHeightAt(settings, *paragraph, offset);
        const TextRect32& inner = settings.innerFrame;
        // The line and the frame are projected onto one axis that grows towards later lines, so a
        // single comparison serves all rotations. At 2700 later lines lie further left, hence the
        // negated x values and swapped edges.
        int32_t lineStart = 0, lineEnd = 0, low = 0, high = 0;
        switch (settings.rotation) {
        case 900: lineStart = s.caretPoint.x, lineEnd = lineStart + height, low = inner.left, high = inner.right; break;
        case 2700:
            lineStart = -s.caretPoint.x, lineEnd = lineStart + height, low = -inner.right, high = -inner.left;
            break;
        default: lineStart = s.caretPoint.y, lineEnd = lineStart + height, low = inner.top, high = inner.bottom; break;
        }
        int32_t shift = 0;
        // A line from 190 to 210 in a frame ending at 200 gives a shift of -10. The far edge is
        // tested first, so it decides for a line taller than the frame.
        if (lineEnd > high) shift = high - lineEnd;
        else if (lineStart < low) shift = low - lineStart;
        if (shift != 0) {
            if (settings.rotation == 0) settings.originY += shift;
            else settings.originX += settings.rotation == 900 ? shift : -shift;
            // Freezing keeps later calls from recomputing the origin and undoing the scroll.
            // SetAlignment and SetRotation lift it again.
            s.originFrozen = true;
            s.caretPoint = FromOrigin(settings, OffsetToPoint(settings, s.model, paragraph, offset));
            Repaint();
        }
    }
    // Moves between paragraphs leave the remembered point alone, so repeated Up or Down keys keep
    // aiming at the column they started from, even across short paragraphs.
    if (!betweenParagraphs) s.rememberedPoint = s.caretPoint;
    ShowCaretBar();
}

void CZeltEdit::ShowCaretBar()
{
    ZeltEditState& s = State();
    const TextLayoutSettings& settings = s.settings;
    // The bar is drawn only while this window has the focus; the caret position in the state is
    // kept regardless.
    if (!s.caretParagraph || !GetSafeHwnd() || plat::GetFocus() != GetSafeHwnd()) return;
    const TextParagraph& paragraph = *s.caretParagraph;
    const TextRun* run = RunEndingAt(s.caretParagraph, s.caretOffset);
    const TextLine* line = LineHolding(paragraph, s.caretOffset);
    const int32_t lineAscent = settings.multiLine && line ? line->ascent : paragraph.ascent;
    // The bar's top sits at the line's baseline less the run's ascent.
    const plat::Point top = Across(settings.rotation, s.caretPoint, lineAscent - run->ascent);
    const int length = std::max(1, PixelsOf(run->lineHeight, settings.unitsPerPixel));
    const plat::Rect client = GetClientRect();
    int x = PixelsOf(top.x, settings.unitsPerPixel);
    int y = PixelsOf(top.y, settings.unitsPerPixel);
    if (settings.rotation == 0) {
        plat::CreateCaret(GetSafeHwnd(), 2, length);
        // The clamp keeps the two-pixel bar inside the client area. The inner maximum holds the
        // upper bound at 1 or more, since std::clamp needs ordered bounds even in a very narrow
        // window.
        x = std::clamp(x, 1, std::max(1, client.Width() - 2));
    } else {
        plat::CreateCaret(GetSafeHwnd(), length, 2);
        y = std::clamp(y, 1, std::max(1, client.Height() - 2));
        // At 2700 the line extends to the left of its point, while the caret position names the
        // bar's left edge.
        if (settings.rotation == 2700) x -= length;
    }
    // A newly created system caret is hidden, so it is positioned first and then shown.
    plat::SetCaretPos(x, y);
    plat::ShowCaret(GetSafeHwnd());
}

void CZeltEdit::SnapCaretToPoint()
{
    ZeltEditState& s = State();
    // Paragraph and offset are derived again from the caret's point. The point itself and the
    // typing format are left as they are, so callers go on to PlaceCaret.
    const TextHit hit = PointToOffset(s.settings, s.model, ToOrigin(s.settings, s.caretPoint));
    s.caretParagraph = ParagraphAt(s.model, hit.paragraph);
    s.caretOffset = hit.offset;
}

// ---- typing ------------------------------------------------------------------------------

void CZeltEdit::OnChar(char32_t character)
{
    ZeltEditState& s = State();
    // Control characters other than Backspace and Enter type nothing.
    const bool control = character < 0x20 || character == 0x7F || (character >= 0x80 && character < 0xA0);
    if (!s.caretParagraph || (control && character != kBackspace && character != kEnter)) return;
    m_modified = true;
    if (character == kBackspace) {
        if (s.settings.ruled) SnapCaretToPoint();
        if (s.selection) {
            DeleteSelection();
        } else if (s.caretParagraph != s.model || s.caretOffset > 0) {
            if (s.caretOffset > 0) {
                // Backspace is a step back followed by the same deletion as the Delete key. From
                // the start of a paragraph the step leads to the end of the previous one, where
                // the deletion concerns the paragraph break.
                s.caretOffset -= CharLengthBackward(s.caretParagraph->text, s.caretOffset);
            } else {
                s.caretParagraph = s.caretParagraph->previous;
                s.caretOffset = ParagraphLength(s.caretParagraph);
            }
            DeleteAtCaret();
        }
    } else if (character == kEnter) {
        // Enter over a selection removes it without starting a new paragraph.
        if (s.selection) {
            DeleteSelection();
        } else {
            SplitParagraph();
            Repaint();
        }
    } else {
        // The selection goes first, so the overwrite test below looks at the caret's place after
        // the deletion.
        if (s.selection) DeleteSelection();
        // Overwriting replaces the character at the caret, never the paragraph break.
        if (s.overwrite && s.caretOffset < ParagraphLength(s.caretParagraph)) DeleteAtCaret();
        InsertChar(character);
    }
    // The editing calls above change the text and the caret's offset; this brings the point, the
    // typing format and the bar into line before the formats are reported.
    PlaceCaret(s.caretParagraph, s.caretOffset);
    SendFormatNotifications();
}

// ---- editing keys --------------------------------------------------------------------------

void CZeltEdit::OnKeyDown(int key)
{
    ZeltEditState& s = State();
    const bool shift = IsKeyDown(plat::VK_SHIFT);
    const bool control = IsKeyDown(plat::VK_CONTROL);
    switch (key) {
    case plat::VK_INSERT:
        // Shift is tested before Control, so Insert with both keys held pastes. With neither it
        // switches overwriting, which OnChar consults.
        if (shift) OnEditCommand(kEditCommandPaste);
        else if (control) OnEditCommand(kEditCommandCopy);
        else s.overwrite = !s.overwrite;
        return;
    case plat::VK_DELETE:
        if (shift) {
            OnEditCommand(kEditCommandCut);
            return;
        }
        if (!s.caretParagraph) return;
        if (s.selection) DeleteSelection();
        else DeleteAtCaret();
        m_modified = true;
        PlaceCaret(s.caretParagraph, s.caretOffset);
        SendFormatNotifications();
        Repaint();
        return;
    case plat::VK_LEFT:
    case plat::VK_RIGHT:
    case plat::VK_UP:
    case plat::VK_DOWN:
    case plat::VK_HOME:
    case plat::VK_END:
        if (!s.caretParagraph) return;
        MoveCaretByKey(key, shift, control);
        // Sent after every caret key, even if the selection state is the same as before.
        Notify(TEN_SELECTION, s.selection ? 1 : 0);
        return;
    default: DefWindowProc(plat::WM_KEYDOWN, static_cast<plat::WPARAM>(key), 0); return;
    }
}

void CZeltEdit::MoveCaretByKey(int key, bool shift, bool control)
{
    ZeltEditState& s = State();
    const int32_t rotation = s.settings.rotation;
    if (s.settings.ruled) SnapCaretToPoint();
    // Steps along the reading direction and across the lines, by rotation.
    int along = 0;
    int across = 0;
    // Home and End also get -1 here, but they are neither horizontal nor vertical, so both steps
    // stay 0 and MoveHomeEnd takes them.
    const int forward = key == plat::VK_RIGHT || key == plat::VK_DOWN ? 1 : -1;
    const bool horizontal = key == plat::VK_LEFT || key == plat::VK_RIGHT;
    const bool vertical = key == plat::VK_UP || key == plat::VK_DOWN;
    // At 900 the text reads upwards, so Up gives along = 1 and Right leads to the next line. At
    // 2700 it reads downwards, and Left leads to the next line.
    if (rotation == 900) {
        if (vertical) along = -forward;
        else if (horizontal) across = forward;
    } else if (rotation == 2700) {
        if (vertical) along = forward;
        else if (horizontal) across = -forward;
    } else {
        if (horizontal) along = forward;
        else if (vertical) across = forward;
    }
    if (!shift && s.selection) {
        ClearSelection();
        Repaint();
        // The keys along the text only cancel the selection.
        if (along != 0) return;
    }
    // The anchor must be taken before the caret moves, as ExtendSelectionToCaret runs afterwards.
    // It stores the paragraph's index, not a pointer.
    if (shift && !s.selection) {
        s.anchorParagraph = ParagraphIndex(s.model, s.caretParagraph);
        s.anchorOffset = s.caretOffset;
    }
    if (along != 0) MoveAlong(along);
    else if (across != 0) MoveAcross(across, shift);
    else MoveHomeEnd(key == plat::VK_END, control);
    if (shift) ExtendSelectionToCaret();
}

void CZeltEdit::MoveAlong(int direction)
{
    ZeltEditState& s = State();
    TextParagraph* paragraph = s.caretParagraph;
    int32_t offset = s.caretOffset;
    // Crossing a paragraph break takes one step of its own, from the end of one paragraph to
    // offset 0 of the next. At either end of the text the position stays the same.
    if (direction > 0) {
        if (offset < ParagraphLength(paragraph)) offset += CharLengthForward(paragraph->text, offset);
        else if (paragraph->next) paragraph = paragraph->next, offset = 0;
    } else {
        if (offset > 0) offset -= CharLengthBackward(paragraph->text, offset);
        else if (paragraph->previous) paragraph = paragraph->previous, offset = ParagraphLength(paragraph);
    }
    PlaceCaret(paragraph, offset);
}

void CZeltEdit::MoveAcross(int direction, bool shift)
{
    ZeltEditState& s = State();
    TextLayoutSettings& settings = s.settings;
    TextParagraph* paragraph = s.caretParagraph;
    if (settings.multiLine) {
        const int32_t height = LineHeightAt(settings, *paragraph, s.caretOffset);
        // The caret's point is at the top of its line, so going down needs the full line height
        // while going up needs a single unit: at y 100 with height 20 the targets are 120 and 99.
        const plat::Point target = Across(settings.rotation, s.caretPoint, direction > 0 ? height : -1);
        if (settings.ruled && direction > 0) {
            // Down stops at the end of the line when the next one would pass the bottom.
            if (target.y + LineHeightAt(settings, *paragraph, s.caretOffset) > settings.innerFrame.bottom) {
                const TextLine* line = LineHolding(*paragraph, s.caretOffset);
                int32_t end = line->end;
                // As in PlaceCaret, the end of a wrapped line belongs to the line after it, so the
                // caret stops one character earlier.
                if (line->next) end -= CharLengthBackward(paragraph->text, end);
                PlaceCaret(paragraph, end);
                return;
            }
        }
        const TextHit hit = PointToOffset(settings, s.model, ToOrigin(settings, target));
        TextParagraph* reached = ParagraphAt(s.model, hit.paragraph);
        PlaceCaret(reached, hit.offset, reached != paragraph);
        return;
    }
    // One line per paragraph: rotated text moves between paragraphs only with Shift.
    if (settings.rotation != 0 && !shift) return;
    TextParagraph* reached = direction > 0 ? paragraph->next : paragraph->previous;
    // Beyond the first or last paragraph the caret goes to the start or the end of the one it is
    // in.
    if (!reached) {
        PlaceCaret(paragraph, direction > 0 ? ParagraphLength(paragraph) : 0);
        return;
    }
    // The start of the reached paragraph supplies the position across the lines and the remembered
    // point the one along them; together they find the character nearest the old column.
    const plat::Point start = FromOrigin(settings, OffsetToPoint(settings, s.model, reached, 0));
    const TextHit hit =
        PointToOffset(settings, s.model, ToOrigin(settings, WithAlongOf(settings.rotation, start, s.rememberedPoint)));
    // If the hit falls in another paragraph, its offset would mean nothing here, so the caret goes
    // to the start of the reached one.
    PlaceCaret(reached, ParagraphAt(s.model, hit.paragraph) == reached ? hit.offset : 0, true);
}

void CZeltEdit::MoveHomeEnd(bool end, bool control)
{
    ZeltEditState& s = State();
    TextParagraph* paragraph = s.caretParagraph;
    // Control widens the move to the whole text. Without it the move covers the caret's line in
    // multi-line text and the paragraph otherwise.
    if (control) {
        TextParagraph* target = end ? LastParagraph(s.model) : s.model;
        PlaceCaret(target, end ? ParagraphLength(target) : 0);
        return;
    }
    if (s.settings.multiLine) {
        const TextLine* line = LineHolding(*paragraph, s.caretOffset);
        PlaceCaret(paragraph, end ? line->end : line->first);
        return;
    }
    PlaceCaret(paragraph, end ? ParagraphLength(paragraph) : 0);
}
