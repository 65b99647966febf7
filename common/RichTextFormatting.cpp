/*
 * Reads and changes character formats of a rich-edit control. A change first asks whether the
 * field is uniform: if so it is set once, otherwise CollectRuns finds the stretches of equal value
 * and SetRun rewrites them one by one. The remaining functions turn a format and its mask of
 * uniform fields into summary values. The run functions move the control's selection and do not
 * restore it.
 */
#include "common/RichTextFormatting.h"

#include "platform/richedit/RichEditCtrl.h"
#include "platform/ui/SystemInfo.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace richtext {
namespace {

// Any field other than CFM_SIZE is compared as a colour. An automatic colour differs from a fixed
// one even when crTextColor is equal.
bool SameField(const plat::CharFormat2& a, const plat::CharFormat2& b, DWORD field)
{
    if (field == plat::CFM_SIZE) return a.yHeight == b.yHeight;
    return (a.dwEffects & plat::CFE_AUTOCOLOR) == (b.dwEffects & plat::CFE_AUTOCOLOR) && a.crTextColor == b.crTextColor;
}

void SetRun(plat::RichEditCtrl& control, long first, long last, plat::CharFormat2 format, DWORD field,
            const FormatChange& change)
{
    change(format);
    // The mask is narrowed to the one field, because a run of equal size may still mix faces or
    // effects, which must survive.
    format.dwMask = field;
    control.SetSel(first, last);
    control.SetSelectionCharFormat(format);
}

} // namespace

namespace {

struct RunStart {
    long position;
    plat::CharFormat2 format;
};

// Appends the runs of [first, last): a range whose field the control reports uniform is
// one run (joined to the run before when equal); a mixed one is halved.
void CollectRuns(plat::RichEditCtrl& control, long first, long last, DWORD field, std::vector<RunStart>& runs)
{
    control.SetSel(first, last);
    plat::CharFormat2 format;
    const DWORD uniform = control.GetSelectionCharFormat(format);
    // A single character ends the halving whatever the mask says. The range must not be empty, or
    // a field not reported uniform would recurse without end; WalkRuns returns early for that
    // case.
    if ((uniform & field) || last - first == 1) {
        // Only starts are kept. With size 200 on characters 0 to 4 and 240 on 5 to 7, [0,4) adds
        // 0, [4,5) joins it, [5,6) adds 5 and [6,8) joins that.
        if (runs.empty() || !SameField(runs.back().format, format, field)) runs.push_back({first, format});
        return;
    }
    const long middle = first + (last - first) / 2;
    CollectRuns(control, first, middle, field, runs);
    CollectRuns(control, middle, last, field, runs);
}

} // namespace

void WalkRuns(plat::RichEditCtrl& control, long first, long last, DWORD field, const FormatChange& change)
{
    if (first >= last) return;
    // The same runs a character-by-character walk finds, asking about whole stretches
    // first so that long runs cost a few queries rather than one per character. All runs
    // are known before the first is set, so setting one cannot shift what is compared.
    std::vector<RunStart> runs;
    CollectRuns(control, first, last, field, runs);
    // A run ends where the next one starts, and the final one ends at last.
    for (size_t i = 0; i < runs.size(); ++i)
        SetRun(control, runs[i].position, i + 1 < runs.size() ? runs[i + 1].position : last, runs[i].format, field,
               change);
}

void ChangeWholeText(plat::RichEditCtrl& control, DWORD field, const FormatChange& change)
{
    control.SetSel(0, -1);
    plat::CharFormat2 format;
    if (control.GetSelectionCharFormat(format) & field) {
        SetRun(control, 0, -1, format, field, change);
        return;
    }
    WalkRuns(control, 0, control.GetCharacterCount(), field, change);
}

// A height of 250 at zoom 1.5 gives 16.67, rounded to 17, so 170 twips. The zoom must not be 0.
LONG UnzoomedHeight(LONG height, double zoom) { return static_cast<LONG>(std::lround(height / zoom / 10.0) * 10); }

FaceRecord FaceRecordOf(const plat::CharFormat2& format, DWORD mask)
{
    FaceRecord record;
    if ((mask & plat::CFM_FACE) && (mask & plat::CFM_CHARSET)) {
        std::memcpy(record.faceName, format.szFaceName, sizeof record.faceName);
        record.faceName[sizeof record.faceName - 1] = '\0';
        record.charSet = format.bCharSet;
        record.pitchAndFamily = format.bPitchAndFamily;
    }
    return record;
}

int EffectState(const plat::CharFormat2& format, DWORD mask, DWORD effect)
{
    // A bit absent from the mask means the text mixes the effect, so dwEffects is not consulted.
    if (!(mask & effect)) return 2;
    return (format.dwEffects & effect) ? 1 : 0;
}

COLORREF ShownColour(const plat::CharFormat2& format)
{
    return (format.dwEffects & plat::CFE_AUTOCOLOR) ? plat::GetSysColor(plat::COLOR_WINDOWTEXT) : format.crTextColor;
}

uint32_t ColourState(const plat::CharFormat2& format, DWORD mask)
{
    return (mask & plat::CFM_COLOR) ? ShownColour(format) : 0xFFFFFFFFu;
}

void FillSummary(FontSummary& summary, const plat::CharFormat2& format, DWORD mask, int attribute, bool roundSize)
{
    // The attribute is compared as a whole, not bit by bit: 0xC would refresh neither bold nor
    // italic.
    const bool all = attribute == -1;
    if (all || attribute == 0x1) summary.face = FaceRecordOf(format, mask);
    if (all || attribute == 0x2 || attribute == 0x80 || attribute == 0x100) {
        // A height of 225 gives 23 when rounded and 22 when cut.
        const LONG size = roundSize ? static_cast<LONG>(std::lround(format.yHeight / 10.0)) : format.yHeight / 10;
        summary.halfPoints = (mask & plat::CFM_SIZE) ? size : 0;
    }
    if (all || attribute == 0x4) summary.bold = EffectState(format, mask, plat::CFE_BOLD);
    if (all || attribute == 0x8) summary.italic = static_cast<uint8_t>(EffectState(format, mask, plat::CFE_ITALIC));
    if (all || attribute == 0x10)
        summary.underline = static_cast<uint8_t>(EffectState(format, mask, plat::CFE_UNDERLINE));
    if (all || attribute == 0x20)
        summary.strikeout = static_cast<uint8_t>(EffectState(format, mask, plat::CFE_STRIKEOUT));
    if (all || attribute == 0x40) summary.colour = ColourState(format, mask);
}

} // namespace richtext
