// The text-editor commands of the paragraph-model window and the format notifications
// that let the text tool bar follow the caret.
#include "objects/text/CZeltEdit.h"

#include "common/TextEditorMessages.h"
#include "objects/text/TextModelLayout.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

using namespace textmodel;

namespace {

// These limits bound StepFontSize; TEM_SETFONTSIZE stores the size it is given without consulting
// them.
constexpr int32_t kSmallestPoints = 1;
constexpr int32_t kLargestPoints = 128;

// The whole array is zeroed before the copy and the name is cut to one byte less than the array,
// so a terminating zero remains. A null face leaves an empty name, while the font type is still
// stored.
void SetFace(RunFormat& format, int32_t fontType, const char* face)
{
    format.fontType = fontType;
    std::memset(format.face, 0, sizeof format.face);
    if (!face) return;
    const std::string cut = plat::TruncateUtf8(face, sizeof format.face - 1); // never splits a character
    std::memcpy(format.face, cut.data(), cut.size());
}

// What a format command changes: true when the format changed.
using FormatChange = std::function<bool(RunFormat&)>;

// The returned function holds its own copies of the member pointer and the value, so it can be
// used after this call ends. It answers false when the field already has the value, which spares
// ChangeSelectedRuns a new measurement: setting weight 700 on a run of weight 700 counts as no
// change.
template <class T>
FormatChange Setting(T RunFormat::*field, T value)
{
    return [field, value](RunFormat& format) {
        if (format.*field == value) return false;
        format.*field = value;
        return true;
    };
}

} // namespace

// ---- notifications -----------------------------------------------------------------------

void CZeltEdit::SendFormatNotifications()
{
    ZeltEditState& s = State();
    RunFormat reported = s.typingFormat;
    bool mixedFace = false, mixedSize = false, mixedWeight = false, mixedItalic = false, mixedUnderline = false,
         mixedScale = false, mixedColour = false;
    // The reported format has three sources: the default format while character formatting is off,
    // the selected runs while there is a selection, and otherwise the typing format at the caret.
    if (!s.settings.characterFormatting) {
        reported = s.settings.defaultFormat;
    } else if (s.selection) {
        const Range range = ReportedSelection();
        if (range.first) {
            TextRun* first = RunHolding(range.first, range.start);
            TextRun* last = range.Empty() ? first : RunEndingAt(range.last, range.end);
            reported = first->format;
            TextParagraph* paragraph = range.first;
            // A selection within one run skips the loop, so nothing is mixed. Otherwise every run
            // up to the last is compared with the first, and one difference is enough to set a
            // flag for good.
            for (TextRun* run = first; run && first != last;) {
                const RunFormat& f = run->format;
                mixedFace |= f.fontType != reported.fontType || std::strncmp(f.face, reported.face, sizeof f.face) != 0;
                mixedSize |= f.points != reported.points;
                // Weights count as equal when they fall on the same side of 400, so 500 and 700
                // together still report bold, not mixed.
                mixedWeight |= (f.weight > 400) != (reported.weight > 400);
                mixedItalic |= f.italic != reported.italic;
                mixedUnderline |= f.underline != reported.underline;
                mixedScale |= f.scale != reported.scale;
                mixedColour |= f.colour != reported.colour;
                if (run == last) break;
                run = run->next;
                // Paragraphs without runs are passed over here, and the walk does not go beyond
                // the last paragraph of the range.
                while (!run && paragraph != range.last && paragraph->next) {
                    paragraph = paragraph->next;
                    run = paragraph->firstRun;
                }
            }
        }
    }
    // The pointer leads into the local copy of the format, so a receiver that needs the name later
    // has to copy it before Notify returns. An empty name stands for mixed faces, though the font
    // type sent with it is still that of the first run.
    const char* face = mixedFace ? "" : reported.face;
    Notify(TEN_FACE, static_cast<plat::WPARAM>(reported.fontType), reinterpret_cast<plat::LPARAM>(face));
    // Size and scale report 0 when mixed; bold, italic and underline report 2, next to 0 for off
    // and 1 for on.
    Notify(TEN_FONTSIZE, mixedSize ? 0 : static_cast<plat::WPARAM>(reported.points));
    Notify(TEN_BOLD, mixedWeight ? 2 : reported.weight > 400 ? 1 : 0);
    Notify(TEN_ITALIC, mixedItalic ? 2 : reported.italic ? 1 : 0);
    Notify(TEN_UNDERLINE, mixedUnderline ? 2 : reported.underline ? 1 : 0);
    Notify(TEN_CHARSCALE, mixedScale ? 0 : static_cast<plat::WPARAM>(static_cast<int>(reported.scale * 100.0)));
    // The colour travels as a 32-bit value, so -1 (mixed) arrives as 0xFFFFFFFF.
    Notify(TEN_COLOR, mixedColour ? 0xFFFFFFFFu : reported.colour);
}

// ---- commands ----------------------------------------------------------------------------

plat::LRESULT CZeltEdit::OnFormatCommand(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    ZeltEditState& s = State();
    TextLayoutSettings& settings = s.settings;
    const bool ruled = settings.ruled != 0;
    const bool formatted = settings.characterFormatting != 0;
    // Character commands need formatting on and no ruled lines.
    const bool characterCommand = message == TEM_SETFACE || message == TEM_SETBOLD || message == TEM_SETITALIC ||
                                  message == TEM_SETUNDERLINE || message == TEM_SETFONTSIZE ||
                                  message == TEM_STEPFONTSIZE || message == TEM_SETCHARSCALE || message == TEM_SETCOLOR;
    // Ruled text refuses every command of this method, alignment and rotation included, not just
    // the character commands.
    if (ruled) return 0;
    // TEM_SETSELFACE is not in the list above, so it gets past this test even while formatting is
    // off.
    if (characterCommand && !formatted) return 0;

    FormatChange change;
    switch (message) {
    case TEM_SETSELFACE: return SetSelectionFace(static_cast<int32_t>(wParam), reinterpret_cast<const char*>(lParam));
    case TEM_SETFACE:
        m_modified = true;
        if (s.selection) return SetSelectionFace(static_cast<int32_t>(wParam), reinterpret_cast<const char*>(lParam));
        SetFace(s.typingFormat, static_cast<int32_t>(wParam), reinterpret_cast<const char*>(lParam));
        SendFormatNotifications();
        return 0;
    case TEM_ENABLEFORMAT:
        m_modified = true;
        settings.characterFormatting = wParam ? 1 : 0;
        // The new flag must be stored before the model is normalised, and the caret can be placed
        // only once the layout is done. LayoutModel is used here rather than the variant without
        // measuring, because no run has been measured on this path as ChangeSelectedRuns would do.
        NormaliseModel(s.model, settings);
        LayoutModel(s.model, settings, s.originFrozen);
        PlaceCaret(s.caretParagraph, -1);
        Repaint();
        SendFormatNotifications();
        return 1;
    case TEM_SETVALIGN:
    case TEM_SETHALIGN: return SetAlignment(message, static_cast<int32_t>(wParam));
    case TEM_SETROTATION: return SetRotation(static_cast<int32_t>(wParam), reinterpret_cast<const plat::Rect*>(lParam));
    case TEM_STEPFONTSIZE: return StepFontSize(wParam != 0);
    // The two weights lie on either side of the 400 threshold in SendFormatNotifications, so the
    // command and its report agree.
    case TEM_SETBOLD: change = Setting(&RunFormat::weight, wParam ? 700 : 400); break;
    case TEM_SETITALIC: change = Setting<uint8_t>(&RunFormat::italic, wParam ? 1 : 0); break;
    case TEM_SETUNDERLINE: change = Setting<uint8_t>(&RunFormat::underline, wParam ? 1 : 0); break;
    case TEM_SETFONTSIZE: change = Setting(&RunFormat::points, static_cast<int32_t>(wParam)); break;
    case TEM_SETCHARSCALE:
        // Zero is what TEN_CHARSCALE sends for a mixed selection, so it is ignored rather than
        // stored as a scale.
        if (wParam == 0) return 0;
        // The scale arrives in percent and is stored as a factor: 150 becomes 1.5.
        change = Setting(&RunFormat::scale, static_cast<int32_t>(wParam) * 0.01);
        break;
    case TEM_SETCOLOR:
        // This value is the mixed marker of TEN_COLOR, so it cannot be set as a colour.
        if (static_cast<uint32_t>(wParam) == 0xFFFFFFFFu) return 0;
        change = Setting(&RunFormat::colour, static_cast<uint32_t>(wParam));
        break;
    default: return 0;
    }
    // Just the cases that filled in a change reach this point; the others have returned.
    m_modified = true;
    bool changed = false;
    if (s.selection) {
        changed = ChangeSelectedRuns(ReportedSelection(), change);
        // A colour does not alter the size of the text, so the layout is kept and the model is
        // merely normalised and repainted.
        FinishFormatChange(message != TEM_SETCOLOR);
    } else {
        // Without a selection the change waits in the typing format. The result then stays 0,
        // since it tells whether existing text changed.
        change(s.typingFormat);
    }
    SendFormatNotifications();
    return changed ? 1 : 0;
}

plat::LRESULT CZeltEdit::SetSelectionFace(int32_t fontType, const char* face)
{
    ZeltEditState& s = State();
    // This has a lasting effect only without a selection. With one, FinishFormatChange places the
    // caret, and PlaceCaret takes the typing format from the run at the caret again.
    SetFace(s.typingFormat, fontType, face);
    if (!s.selection) return 0;
    RunFormat wanted;
    // The wanted name goes through the same cutting and zero filling as the stored ones. Comparing
    // with the raw argument would make an overlong name differ from its stored form each time and
    // report a change where there is none.
    SetFace(wanted, fontType, face);
    const bool changed = ChangeSelectedRuns(ReportedSelection(), [&wanted](RunFormat& format) {
        if (format.fontType == wanted.fontType && std::strncmp(format.face, wanted.face, sizeof format.face) == 0)
            return false;
        SetFace(format, wanted.fontType, wanted.face);
        return true;
    });
    if (changed) m_modified = true;
    FinishFormatChange(true);
    return changed ? 1 : 0;
}

plat::LRESULT CZeltEdit::StepFontSize(bool larger)
{
    ZeltEditState& s = State();
    // Every run steps from its own size, so a selection of 12 and 20 points grows to 13 and 21. A
    // run already at a limit stays put and answers false; if all do, the document is not marked as
    // modified.
    const auto step = [larger](RunFormat& format) {
        const int32_t size = std::clamp(format.points + (larger ? 1 : -1), kSmallestPoints, kLargestPoints);
        if (size == format.points) return false;
        format.points = size;
        return true;
    };
    bool changed = false;
    if (s.selection) {
        changed = ChangeSelectedRuns(ReportedSelection(), step);
        // Text that has scrolled keeps its origin; otherwise the origin is worked out before the
        // new layout.
        if (!s.originFrozen)
            ComputeTextOrigin(s.settings, s.settings.frame.left, s.settings.frame.top, s.settings.frame.right,
                              s.settings.frame.bottom, s.settings.rotation);
        FinishFormatChange(true);
    } else {
        step(s.typingFormat);
    }
    if (changed) m_modified = true;
    SendFormatNotifications();
    return changed ? 1 : 0;
}

plat::LRESULT CZeltEdit::SetAlignment(UINT message, int32_t value)
{
    ZeltEditState& s = State();
    TextLayoutSettings& settings = s.settings;
    m_modified = true;
    // The reference picks the field for the message, so the comparison and the assignment below
    // serve both alignments.
    int32_t& stored = message == TEM_SETVALIGN ? settings.verticalAlignment : settings.horizontalAlignment;
    if (stored == value) return 0;
    stored = value;
    // A new alignment places the text afresh, wherever it had scrolled to.
    s.originFrozen = false;
    // This must follow the assignment, because the origin is derived from the settings.
    ComputeTextOrigin(settings, settings.frame.left, settings.frame.top, settings.frame.right, settings.frame.bottom,
                      settings.rotation);
    // Horizontal alignment changes where lines lie within the text, so they are laid out again.
    // For vertical alignment the new origin is enough, and run widths are unaffected in both
    // cases.
    if (message == TEM_SETHALIGN) LayoutModelWithoutMeasuring(s.model, settings);
    // An offset of -1 keeps the caret at its present offset while its point and the bar are worked
    // out from the new origin.
    PlaceCaret(s.caretParagraph, -1);
    Repaint();
    Notify(message == TEM_SETVALIGN ? TEN_VALIGN : TEN_HALIGN, static_cast<plat::WPARAM>(value));
    return 1;
}

plat::LRESULT CZeltEdit::SetRotation(int32_t rotation, const plat::Rect* objectRect)
{
    ZeltEditState& s = State();
    TextLayoutSettings& settings = s.settings;
    m_modified = true;
    if (settings.rotation == rotation) return 0;
    settings.rotation = rotation;
    // The frame keeps just the size of the object and starts at zero. With a null rectangle the
    // previous frame stays in force.
    if (objectRect) settings.frame = {0, 0, objectRect->Width(), objectRect->Height()};
    // A model of one paragraph keeps its first.
    if (!settings.multipleParagraphs && s.model && s.model->next) {
        // The tail is unlinked in both directions before it is freed, so FreeModel cannot reach
        // the paragraph that stays. Caret and selection may refer to freed paragraphs, so they are
        // reset before anything below uses them.
        TextParagraph* rest = s.model->next;
        s.model->next = nullptr;
        rest->previous = nullptr;
        FreeModel(&rest);
        s.caretParagraph = s.model;
        s.caretOffset = 0;
        s.selection = false;
    }
    s.originFrozen = false;
    LayoutModelWithoutMeasuring(s.model, settings);
    m_cursor = rotation == 0 ? plat::LoadStandardCursor(plat::IDC_IBEAM) : m_rotatedCursor;
    PlaceCaret(s.caretParagraph, -1);
    Repaint();
    // After a rotation the caret ends at the start of the text, whatever its place before.
    PlaceCaret(s.model, 0);
    Notify(TEN_ROTATION, static_cast<plat::WPARAM>(rotation));
    return 1;
}

void CZeltEdit::FinishFormatChange(bool metricsChanged)
{
    // The order matters: normalising may alter the runs, the layout needs the final runs, and
    // PlaceCaret reads positions from the layout. Measuring can be left out because
    // ChangeSelectedRuns has measured each run it changed.
    ZeltEditState& s = State();
    NormaliseModel(s.model, s.settings);
    if (metricsChanged) LayoutModelWithoutMeasuring(s.model, s.settings, s.originFrozen);
    PlaceCaret(s.caretParagraph, -1);
    Repaint();
    UpdateWindow();
}

bool CZeltEdit::ChangeSelectedRuns(const Range& range, const std::function<bool(RunFormat&)>& change)
{
    if (!range.first) return false;
    TextLayoutSettings& settings = State().settings;
    // Splitting at both ends leaves no run partly selected. With one run from 0 to 10 and a
    // selection from 3 to 6, the runs become 0-3, 3-6 and 6-10, and just the middle one passes the
    // test below. The splits go by offset, so the first does not upset the second.
    SplitRunAt(range.first, range.start);
    SplitRunAt(range.last, range.end);
    bool changed = false;
    // The loop ends at range.last and not at a null pointer, so the range must be in document
    // order, with its last paragraph reachable from the first.
    for (TextParagraph* paragraph = range.first;; paragraph = paragraph->next) {
        // The paragraphs between the first and the last are covered from 0 to their full length.
        const int32_t from = paragraph == range.first ? range.start : 0;
        const int32_t to = paragraph == range.last ? range.end : static_cast<int32_t>(paragraph->text.size());
        for (TextRun* run = paragraph->firstRun; run; run = run->next) {
            const bool inside = run->start >= from && run->end <= to;
            // An empty run counts only where its whole paragraph is selected and empty.
            if (!inside || (run->start == run->end && !paragraph->text.empty())) continue;
            if (change(run->format)) {
                MeasureRun(*paragraph, *run, settings);
                changed = true;
            }
        }
        if (paragraph == range.last) break;
    }
    return changed;
}
