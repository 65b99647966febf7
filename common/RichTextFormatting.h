#pragma once
// Format helpers the rich-text window's operations share: walking a text run by run to
// change sizes or colours, and reading a character format into the face record, the
// effect states and the colour the text tool bar and the font summary show.

#include "common/RichTextRecords.h"

#include "platform/richedit/RichEditFormats.h"

#include <functional>

namespace plat {
class RichEditCtrl;
}

namespace richtext {

using FormatChange = std::function<void(plat::CharFormat2& format)>;

// Gathers the runs of characters [first, last) whose size (CFM_SIZE) or colour
// (CFM_COLOR) is equal and lets change rewrite each run's format, which is then set once
// on the run. The selection is left on the last run.
void WalkRuns(plat::RichEditCtrl& control, long first, long last, DWORD field, const FormatChange& change);

// Changes the size or colour of the whole text: once when it is uniform, else run by run.
void ChangeWholeText(plat::RichEditCtrl& control, DWORD field, const FormatChange& change);

// Whole half points of a zoomed height, back at 100 %: round(height / zoom / 10) x 10 twips.
LONG UnzoomedHeight(LONG height, double zoom);

// Face, character set and pitch when face and character set are uniform (mask), else
// all zero; font type 0 and no script.
FaceRecord FaceRecordOf(const plat::CharFormat2& format, DWORD mask);
// 0 or 1 for a uniform effect, 2 when the text mixes it.
int EffectState(const plat::CharFormat2& format, DWORD mask, DWORD effect);
// -1 when mixed, the system window-text colour for the automatic colour, else the colour.
uint32_t ColourState(const plat::CharFormat2& format, DWORD mask);
// The colour the text shows: the automatic colour resolved to the system's.
COLORREF ShownColour(const plat::CharFormat2& format);

// Refreshes the summary fields of one attribute (0x1 face; 0x2, 0x80, 0x100 size; 0x4
// bold; 0x8 italic; 0x10 underline; 0x20 strikeout; 0x40 colour; -1 every field) from
// the whole text's format. Sizes are height / 10, rounded or cut.
void FillSummary(FontSummary& summary, const plat::CharFormat2& format, DWORD mask, int attribute, bool roundSize);

} // namespace richtext
