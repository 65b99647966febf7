// Editing operations of the paragraph-model window: typing, splitting and joining
// paragraphs, deleting characters and selections, and copying and inserting models.
#include "objects/text/CZeltEdit.h"

#include "objects/text/TextModelLayout.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace textmodel;

namespace {

// Edits a doubly linked list of paragraphs, each holding UTF-8 text and a linked list of format
// runs that cover it as byte ranges [start, end). An operation changes the text, then repairs the
// run offsets to match, then has the affected part measured or laid out again. Deleting comes down
// to EraseText within a paragraph and JoinNext across a paragraph break; pasting copies the tail,
// links the new paragraphs in and joins at both ends. Caret and selection are in the module-wide
// state, so an operation that frees a paragraph must leave the caret on one that survives.
std::string Utf8Of(char32_t c)
{
    std::string bytes;
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        // Two bytes: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes: U+20AC gives 0xE2, 0x82, 0xAC.
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
    return bytes;
}

// Counts bytes, not characters, as do the caret and run offsets.
int32_t Length(const TextParagraph* paragraph) { return static_cast<int32_t>(paragraph->text.size()); }

TextRun* LastRun(TextParagraph* paragraph)
{
    TextRun* run = paragraph->firstRun;
    while (run && run->next) run = run->next;
    return run;
}

// A null after puts the run at the front. Offsets are not touched: the caller sets the run's own
// and shifts those behind it.
void LinkRunAfter(TextParagraph* paragraph, TextRun* after, TextRun* run)
{
    run->previous = after;
    run->next = after ? after->next : paragraph->firstRun;
    if (run->next) run->next->previous = run;
    if (after) after->next = run;
    else paragraph->firstRun = run;
}

// Takes the run out of the list without freeing it; the caller deletes it.
void UnlinkRun(TextParagraph* paragraph, TextRun* run)
{
    if (run->previous) run->previous->next = run->next;
    else paragraph->firstRun = run->next;
    if (run->next) run->next->previous = run->previous;
    run->previous = run->next = nullptr;
}

// Moves from and all runs behind it, so the caller passes the first run after the changed text.
// Null, when nothing follows, does nothing.
void ShiftRuns(TextRun* from, int32_t delta)
{
    for (TextRun* run = from; run; run = run->next) {
        run->start += delta;
        run->end += delta;
    }
}

// Links a single paragraph: its own next is overwritten, so a chain hanging on it has to be
// detached and kept first. after must not be null.
void LinkParagraphAfter(TextParagraph* after, TextParagraph* paragraph)
{
    paragraph->previous = after;
    paragraph->next = after->next;
    if (after->next) after->next->previous = paragraph;
    after->next = paragraph;
}

// A run of one paragraph copied with its measurements, unlinked.
TextRun* CopyRun(const TextRun& run)
{
    auto* copy = new TextRun(run);
    copy->previous = copy->next = nullptr;
    return copy;
}

// [from, to) of a paragraph as a new paragraph with its runs clipped and one line.
TextParagraph* CopyPart(TextParagraph* source, int32_t from, int32_t to)
{
    TextParagraph* copy = NewParagraph();
    copy->text = source->text.substr(from, to - from);
    delete copy->firstRun;
    copy->firstRun = nullptr;
    TextRun* last = nullptr;
    for (TextRun* run = source->firstRun; run; run = run->next) {
        // Clips the run to the part and rebases it. Runs [0,5) and [5,9) copied from 3 to 7 become
        // [0,2) and [2,4).
        const int32_t start = std::max(run->start, from);
        const int32_t end = std::min(run->end, to);
        // Empty runs only where the part is empty, so the paragraph keeps its format.
        if (end < start || (end == start && (from != to || run->start != from))) continue;
        TextRun* clipped = CopyRun(*run);
        clipped->start = start - from;
        clipped->end = end - from;
        LinkRunAfter(copy, last, clipped);
        last = clipped;
        if (from == to) break;
    }
    // Reached, for instance, for an empty part at the paragraph's end, where no run starts. The
    // run ending there lends its format, so the copy still has one run.
    if (!copy->firstRun) {
        copy->firstRun = CopyRun(*RunEndingAt(source, from));
        copy->firstRun->start = copy->firstRun->end = 0;
    }
    return copy;
}

} // namespace

// ---- selections -----------------------------------------------------------------------------

CZeltEdit::Range CZeltEdit::OrderedSelection()
{
    ZeltEditState& s = State();
    // The state keeps paragraph indices, not pointers. Anchor (3, 2) with end (1, 4) was dragged
    // backwards and comes out as first 1 at 4, last 3 at 2.
    int firstIndex = s.anchorParagraph;
    int32_t start = s.anchorOffset;
    int lastIndex = s.endParagraph;
    int32_t end = s.endOffset;
    if (lastIndex < firstIndex || (lastIndex == firstIndex && end < start)) {
        std::swap(firstIndex, lastIndex);
        std::swap(start, end);
    }
    Range range;
    range.first = ParagraphAt(s.model, firstIndex);
    range.last = ParagraphAt(s.model, lastIndex);
    // An index outside the model gives an empty range, which callers recognise by its null first.
    if (!range.first || !range.last) return {};
    // The stored offsets may not fit the present text, so they are limited to it and kept off the
    // middle of a multi-byte character.
    range.start = SnapToCharStart(range.first->text, std::clamp(start, 0, Length(range.first)));
    range.end = SnapToCharStart(range.last->text, std::clamp(end, 0, Length(range.last)));
    return range;
}

CZeltEdit::Range CZeltEdit::ReportedSelection()
{
    Range range = OrderedSelection();
    if (!range.first) return range;
    // With "abc" and "de" selected from 3 in the first to 1 in the second, the range becomes 0 to
    // 1 of the second: a paragraph with no selected character is not reported.
    if (range.first != range.last && range.start == Length(range.first) && range.start > 0 && range.first->next) {
        range.first = range.first->next;
        range.start = 0;
    } else if (range.first != range.last && range.end == 0 && Length(range.last) > 0 && range.last->previous) {
        range.last = range.last->previous;
        range.end = Length(range.last);
    }
    return range;
}

// ---- runs and paragraphs -------------------------------------------------------------------

TextRun* CZeltEdit::SplitRunAt(TextParagraph* paragraph, int32_t offset)
{
    for (TextRun* run = paragraph->firstRun; run; run = run->next) {
        // An existing boundary needs no split. Offset 0 matches only an empty run there; otherwise
        // the result is null, which LinkRunAfter reads as the front.
        if (run->end == offset) return run;
        if (run->start < offset && offset < run->end) {
            // Run [0,8) split at 3 becomes [0,3) and [3,8). Both still carry the measurements of
            // the whole run, so the caller has to measure again.
            TextRun* tail = CopyRun(*run);
            tail->start = offset;
            run->end = offset;
            LinkRunAfter(paragraph, run, tail);
            return run;
        }
    }
    return nullptr;
}

void CZeltEdit::EraseText(TextParagraph* paragraph, int32_t from, int32_t to)
{
    if (to <= from) return;
    paragraph->text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    const int32_t removed = to - from;
    // Maps an old offset to its place after the cut. With [3,6) removed, 2 stays 2, 4 falls to 3
    // and 8 becomes 5.
    const auto moved = [&](int32_t offset) { return offset <= from ? offset : std::max(from, offset - removed); };
    // Collected first and deleted afterwards, because the loop still needs each run's next link.
    // Runs that were empty before the cut are not collected.
    std::vector<TextRun*> emptied;
    for (TextRun* run = paragraph->firstRun; run; run = run->next) {
        const bool wasEmpty = run->start == run->end;
        run->start = moved(run->start);
        run->end = moved(run->end);
        if (!wasEmpty && run->start == run->end) emptied.push_back(run);
    }
    // A run emptied here goes when a run precedes it; the runs meeting at the cut merge
    // when their formats are equal.
    for (TextRun* run : emptied) {
        // Keeps the first run even when it is empty, so erasing the whole text leaves a run to
        // hold the format.
        if (!run->previous) continue;
        UnlinkRun(paragraph, run);
        delete run;
    }
    for (TextRun* run = paragraph->firstRun; run && run->next; run = run->next) {
        TextRun* next = run->next;
        // Two runs can meet at the cut in one place, so the search ends after one merge. An empty
        // run in front does not absorb its neighbour.
        if (run->end == from && next->start == from && run->start < run->end &&
            SameRunFormat(run->format, next->format)) {
            run->end = next->end;
            UnlinkRun(paragraph, next);
            delete next;
            break;
        }
    }
}

void CZeltEdit::JoinNext(TextParagraph* paragraph)
{
    TextParagraph* next = paragraph->next;
    if (!next) return;
    const int32_t length = Length(paragraph);
    // An empty paragraph gives way to the format of the text that joins it.
    if (length == 0 && !paragraph->firstRun->next) {
        delete paragraph->firstRun;
        paragraph->firstRun = nullptr;
    }
    TextRun* last = paragraph->firstRun ? LastRun(paragraph) : nullptr;
    TextRun* moving = next->firstRun;
    // The runs change owner here; left attached, they would be freed with the next paragraph
    // below.
    next->firstRun = nullptr;
    // Rebases the runs on the joined text: behind 4 bytes, a run [0,3) becomes [4,7).
    ShiftRuns(moving, length);
    // Equal formats on both sides of the seam become one run, and the rest of the moving list is
    // then attached behind it.
    if (last && moving && SameRunFormat(last->format, moving->format)) {
        last->end = moving->end;
        TextRun* rest = moving->next;
        delete moving;
        moving = rest;
        if (moving) moving->previous = nullptr;
    }
    if (last) {
        last->next = moving;
        if (moving) moving->previous = last;
    } else {
        paragraph->firstRun = moving;
    }
    paragraph->text += next->text;
    paragraph->next = next->next;
    if (next->next) next->next->previous = paragraph;
    // Pointers to the next paragraph are dead from here, so a caller whose caret was in it has to
    // move the caret.
    FreeParagraph(next);
}

void CZeltEdit::MeasureParagraph(TextParagraph* paragraph) { LayoutParagraph(*paragraph, State().settings); }

// ---- typing ------------------------------------------------------------------------------

void CZeltEdit::InsertChar(char32_t character)
{
    ZeltEditState& s = State();
    TextParagraph* paragraph = s.caretParagraph;
    if (!paragraph) return;
    const int32_t offset = std::clamp(s.caretOffset, 0, Length(paragraph));
    const std::string bytes = Utf8Of(character);
    // One to four bytes; runs and caret advance by this, not by one.
    const auto n = static_cast<int32_t>(bytes.size());
    paragraph->text.insert(static_cast<size_t>(offset), bytes);

    TextRun* run = RunEndingAt(paragraph, offset);
    // A difference in strikeout alone is enough to start a new run.
    const bool sameFormat =
        SameRunFormat(run->format, s.typingFormat) && run->format.strikeout == s.typingFormat.strikeout;
    if (sameFormat) {
        // The run before the caret grows. Two bytes typed at 3 turn [0,3) and [3,6) into [0,5) and
        // [5,8).
        run->end += n;
        ShiftRuns(run->next, n);
    } else if (!paragraph->firstRun->next && run->start == run->end) {
        // The only run is empty, so it takes the typing format itself instead of staying beside a
        // new run.
        run->format = s.typingFormat;
        run->start = 0;
        run->end = n;
        MeasureRun(*paragraph, *run, s.settings);
    } else {
        // Typing in another format inside a run makes three: one byte at 2 in [0,5) gives [0,2),
        // [2,3) and [3,6).
        auto* typed = new TextRun;
        typed->format = s.typingFormat;
        typed->start = offset;
        typed->end = offset + n;
        // At offset 0 the typed run goes before the first run, else after the part before.
        TextRun* before = offset == run->start ? run->previous : SplitRunAt(paragraph, offset);
        LinkRunAfter(paragraph, before, typed);
        ShiftRuns(typed->next, n);
        MeasureRun(*paragraph, *typed, s.settings);
    }
    MeasureParagraph(paragraph);
    // Moves the stored offset alone; placing the visible caret is not done here.
    s.caretOffset = offset + n;
    Repaint();
}

void CZeltEdit::SplitParagraph()
{
    ZeltEditState& s = State();
    TextParagraph* paragraph = s.caretParagraph;
    // A model limited to one paragraph ignores the split.
    if (!paragraph || !s.settings.multipleParagraphs) return;
    const int32_t offset = std::clamp(s.caretOffset, 0, Length(paragraph));
    TextParagraph* added = NewParagraph();
    // The new paragraph gets its runs from the old one, or a copy, so the run it came with is
    // dropped.
    delete added->firstRun;
    added->firstRun = nullptr;
    LinkParagraphAfter(paragraph, added);
    if (offset == 0) {
        // The whole text moves down; the paragraph left behind continues the one before it.
        added->text = std::move(paragraph->text);
        // A moved-from string has no guaranteed content, so it is emptied explicitly.
        paragraph->text.clear();
        // These runs already start at 0 and need no shift.
        added->firstRun = paragraph->firstRun;
        auto* empty = new TextRun;
        empty->format = paragraph->previous ? LastRun(paragraph->previous)->format : s.settings.defaultFormat;
        paragraph->firstRun = empty;
        MeasureRun(*paragraph, *empty, s.settings);
    } else {
        // At the end, LastRun keeps all runs in the old paragraph; elsewhere the run under the
        // caret is cut so that whole runs can move.
        TextRun* last = offset == Length(paragraph) ? LastRun(paragraph) : SplitRunAt(paragraph, offset);
        TextRun* moving = last->next;
        if (!moving) {
            // Typing goes on in the format at the end.
            moving = CopyRun(*last);
            moving->start = moving->end = offset;
        } else {
            // Cuts the list in two, so that neither paragraph's links lead into the other's runs.
            last->next = nullptr;
            moving->previous = nullptr;
        }
        // Split at 4, a run [4,9) becomes [0,5) in the new paragraph; the copied empty run goes
        // from [4,4) to [0,0).
        ShiftRuns(moving, -offset);
        added->firstRun = moving;
        added->text = paragraph->text.substr(static_cast<size_t>(offset));
        paragraph->text.erase(static_cast<size_t>(offset));
    }
    MeasureParagraph(paragraph);
    MeasureParagraph(added);
    // The caret goes to the start of the new paragraph. Unlike the typing and deleting operations,
    // this one does not repaint.
    s.caretParagraph = added;
    s.caretOffset = 0;
}

// ---- deleting ----------------------------------------------------------------------------

void CZeltEdit::DeleteAtCaret()
{
    ZeltEditState& s = State();
    TextParagraph* paragraph = s.caretParagraph;
    if (!paragraph) return;
    const int32_t offset = std::clamp(s.caretOffset, 0, Length(paragraph));
    if (offset < Length(paragraph)) {
        // Removes the whole character after the caret, such as both bytes of U+00E9, so the text
        // stays valid UTF-8.
        EraseText(paragraph, offset, offset + CharLengthForward(paragraph->text, offset));
    } else if (paragraph->next) {
        // At the end of a paragraph the break itself is deleted. The caret stays valid, since its
        // paragraph is the one that survives.
        JoinNext(paragraph);
    } else {
        // Nothing follows the caret at the end of the model, so nothing is changed or repainted.
        return;
    }
    // The last character gone: the empty model types in the default format again.
    if (!s.model->next && s.model->text.empty()) {
        // Runs that were already empty can remain after the erase; one is kept because the code
        // relies on firstRun.
        while (s.model->firstRun->next) {
            TextRun* extra = s.model->firstRun->next;
            UnlinkRun(s.model, extra);
            delete extra;
        }
        s.model->firstRun->format = s.settings.defaultFormat;
        s.model->firstRun->start = s.model->firstRun->end = 0;
        MeasureRun(*s.model, *s.model->firstRun, s.settings);
    }
    MeasureParagraph(paragraph);
    Repaint();
}

void CZeltEdit::DeleteSelection()
{
    ZeltEditState& s = State();
    const Range range = OrderedSelection();
    // Cleared before the test, so a selection that no longer fits the model does not stay set.
    s.selection = false;
    if (!range.first) return;
    if (range.first == range.last) {
        EraseText(range.first, range.start, range.end);
    } else {
        // Cuts both ends, frees the paragraphs between and joins the rest. "abcd", "ef", "ghi"
        // from 2 in the first to 1 in the last leaves "abhi".
        EraseText(range.first, range.start, Length(range.first));
        EraseText(range.last, 0, range.end);
        // The range is in reading order, so the walk reaches range.last and between->next is not
        // null.
        while (range.first->next != range.last) {
            TextParagraph* between = range.first->next;
            range.first->next = between->next;
            between->next->previous = range.first;
            FreeParagraph(between);
        }
        JoinNext(range.first);
    }
    // JoinNext has freed the last paragraph, so the caret goes to the first, where the deleted
    // text began.
    s.caretParagraph = range.first;
    s.caretOffset = range.start;
    NormaliseModel(s.model, s.settings);
    LayoutModel(s.model, s.settings, s.originFrozen);
    Repaint();
}

// ---- models in and out ---------------------------------------------------------------------

TextParagraph* CZeltEdit::CopySelectionToModel()
{
    if (!State().selection) return nullptr;
    const Range range = OrderedSelection();
    // A selection whose anchor and end coincide copies nothing, the same as none.
    if (!range.first || range.Empty()) return nullptr;
    TextParagraph* copy = nullptr;
    TextParagraph* last = nullptr;
    // Has no end test of its own: the range is in reading order, so the break at range.last is
    // reached.
    for (TextParagraph* paragraph = range.first;; paragraph = paragraph->next) {
        const int32_t from = paragraph == range.first ? range.start : 0;
        const int32_t to = paragraph == range.last ? range.end : Length(paragraph);
        TextParagraph* part = CopyPart(paragraph, from, to);
        if (last) LinkParagraphAfter(last, part);
        else copy = part;
        last = part;
        if (paragraph == range.last) break;
    }
    return copy;
}

void CZeltEdit::InsertModelAtCaret(TextParagraph* pasted)
{
    ZeltEditState& s = State();
    TextParagraph* paragraph = s.caretParagraph;
    if (!paragraph || !pasted) {
        // The pasted model belongs to this method, so it is freed even when there is nowhere to
        // put it.
        FreeModel(&pasted);
        return;
    }
    // A model limited to one paragraph takes the first pasted one.
    if (!s.settings.multipleParagraphs && pasted->next) {
        TextParagraph* rest = pasted->next;
        // Both links are cut before the rest is freed, so the kept paragraph does not point at
        // freed ones.
        rest->previous = nullptr;
        pasted->next = nullptr;
        FreeModel(&rest);
    }
    const int32_t offset = std::clamp(s.caretOffset, 0, Length(paragraph));
    // The caret paragraph's tail follows the last pasted paragraph.
    TextParagraph* tail = CopyPart(paragraph, offset, Length(paragraph));
    // Has to follow the copy of the tail, which would otherwise be lost.
    EraseText(paragraph, offset, Length(paragraph));
    TextParagraph* lastPasted = LastParagraph(pasted);
    // Pasting "X" and "Y" into "abcd" at 2 first makes "Ycd" here and then "abX" below. With a
    // single pasted "X" both joins meet in one paragraph, "abXcd".
    LinkParagraphAfter(lastPasted, tail);
    JoinNext(lastPasted);

    // The first pasted paragraph continues the caret paragraph; the others follow it.
    TextParagraph* following = pasted->next;
    // LinkParagraphAfter overwrites the next link, so the remaining pasted paragraphs are detached
    // and held in following.
    pasted->next = nullptr;
    if (following) following->previous = nullptr;
    LinkParagraphAfter(paragraph, pasted);
    // Frees the node pasted points to, so that pointer must not be used after this.
    JoinNext(paragraph);
    TextParagraph* after = paragraph;
    while (following) {
        // Read before the links are cleared, or the rest of the chain would be lost. Laying out
        // the model and placing the caret are left to the caller, as Paste does.
        TextParagraph* next = following->next;
        following->next = following->previous = nullptr;
        LinkParagraphAfter(after, following);
        after = following;
        following = next;
    }
}
