// Mouse and selection of the paragraph-model window: a press places the caret, dragging
// selects, the release reports whether a selection exists.
#include "objects/text/CZeltEdit.h"

#include "common/TextEditorMessages.h"
#include "objects/text/TextModelLayout.h"

#include "platform/ui/Capture.h"

#include <cmath>

using namespace textmodel;

void CZeltEdit::CaretToPixel(plat::Point pixel)
{
    ZeltEditState& s = State();
    const double unitsPerPixel = s.settings.unitsPerPixel;
    // Scaling comes before the origin is subtracted: at 15 units per pixel and an origin of 100,
    // pixel 20 becomes 300 - 100 = 200.
    const plat::Point units(static_cast<int>(std::lround(pixel.x * unitsPerPixel)) - s.settings.originX,
                            static_cast<int>(std::lround(pixel.y * unitsPerPixel)) - s.settings.originY);
    const TextHit hit = PointToOffset(s.settings, s.model, units);
    PlaceCaret(ParagraphAt(s.model, hit.paragraph), hit.offset);
}

void CZeltEdit::ClearSelection()
{
    ZeltEditState& s = State();
    s.selection = false;
    s.anchorParagraph = s.endParagraph = 0;
    s.anchorOffset = s.endOffset = 0;
}

void CZeltEdit::ExtendSelectionToCaret()
{
    ZeltEditState& s = State();
    s.endParagraph = ParagraphIndex(s.model, s.caretParagraph);
    s.endOffset = s.caretOffset;
    // Dragging back onto the anchor ends the selection; the next move then anchors at the caret,
    // which is the same place.
    s.selection = s.endParagraph != s.anchorParagraph || s.endOffset != s.anchorOffset;
    Repaint();
}

void CZeltEdit::OnLButtonDown(plat::Point pixel)
{
    ZeltEditState& s = State();
    if (!s.model) return;
    SetFocus();
    if (s.selection) {
        ClearSelection();
        Repaint();
    }
    CaretToPixel(pixel);
    SendFormatNotifications();
    // The capture is what marks a drag: OnMouseMove ignores moves without it.
    plat::SetCapture(GetSafeHwnd());
}

void CZeltEdit::OnMouseMove(plat::Point pixel)
{
    ZeltEditState& s = State();
    if (!s.model || plat::GetCapture() != GetSafeHwnd()) return;
    // The anchor has to be taken before CaretToPixel moves the caret, while it still stands where
    // the press put it.
    if (!s.selection) {
        s.anchorParagraph = ParagraphIndex(s.model, s.caretParagraph);
        s.anchorOffset = s.caretOffset;
    }
    CaretToPixel(pixel);
    ExtendSelectionToCaret();
}

void CZeltEdit::OnLButtonUp()
{
    ZeltEditState& s = State();
    ShowCaretBar();
    if (s.selection && OrderedSelection().Empty()) ClearSelection();
    if (plat::GetCapture() == GetSafeHwnd()) plat::ReleaseCapture();
    // Sent after each release, also with 0, so the receiver learns that a plain click left no
    // selection.
    Notify(TEN_SELECTION, s.selection ? 1 : 0);
}
