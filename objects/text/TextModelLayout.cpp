/*
 * Tidies a model's runs, measures them and breaks each paragraph into lines, storing the results
 * in the model itself. NormaliseModel drops empty runs, merges equal neighbours and measures what
 * is left, without breaking lines. LayoutModel measures the runs and then lays out each paragraph.
 * LayoutModelWithoutMeasuring does the second half alone, so it needs run measurements that still
 * match the text and formats.
 */
#include "objects/text/TextModelLayout.h"

#include "objects/text/TextModelMetrics.h"

#include <algorithm>
#include <limits>

namespace textmodel {

namespace {

void UnlinkAndDelete(TextParagraph& paragraph, TextRun* run)
{
    (run->previous ? run->previous->next : paragraph.firstRun) = run->next;
    if (run->next) run->next->previous = run->previous;
    delete run;
}

void RemoveEmptyRuns(TextParagraph& paragraph)
{
    for (TextRun* run = paragraph.firstRun; run;) {
        TextRun* next = run->next;
        // A lone empty run stays, because an empty paragraph still needs a run to carry its
        // format.
        if (run->start != run->end || (!run->previous && !next)) {
            run = next;
        } else if (run->previous) {
            UnlinkAndDelete(paragraph, run);
            run = next;
        } else {
            // An empty first run becomes the next one (and is looked at again).
            run->format = next->format;
            // The measurements are not taken over, so the run must be measured again, as
            // NormaliseModel does after merging.
            run->start = next->start;
            run->end = next->end;
            UnlinkAndDelete(paragraph, next);
        }
    }
}

void MergeEqualRuns(TextParagraph& paragraph)
{
    for (TextRun* run = paragraph.firstRun; run && run->next;) {
        if (SameRunFormat(run->format, run->next->format)) {
            // The run stays current after a merge, so equal runs 0-2, 2-5 and 5-9 collapse into
            // one run 0-9.
            run->end = run->next->end;
            UnlinkAndDelete(paragraph, run->next);
        } else {
            run = run->next;
        }
    }
}

void MeasureRuns(TextParagraph& paragraph, TextLayoutSettings& settings)
{
    for (TextRun* run = paragraph.firstRun; run; run = run->next) MeasureRun(paragraph, *run, settings);
}

} // namespace

int32_t BreakParagraph(const TextLayoutSettings& settings, TextParagraph& paragraph)
{
    // Without multiLine the limit is out of reach, so the paragraph stays on one line.
    const int64_t available = settings.multiLine ? AvailableWidth(settings) : std::numeric_limits<int64_t>::max();
    if (!paragraph.firstLine) paragraph.firstLine = new TextLine;
    TextLine* first = paragraph.firstLine;
    for (TextLine* line = first->next; line;) {
        TextLine* next = line->next;
        delete line;
        line = next;
    }
    *first = TextLine{};

    // In ruled mode the first line of the text starts after the caption.
    const bool afterCaption = settings.ruled == 1 && !paragraph.previous;
    // A caption from 100 to 700 starts the first line at 600. That offset uses up available width,
    // but widthOf takes it off the line's own width.
    const int64_t start = afterCaption ? int64_t{settings.caption.right} - settings.caption.left : 0;
    const int32_t length = static_cast<int32_t>(paragraph.text.size());
    const int32_t lastStart = length - CharLengthBackward(paragraph.text, length);
    const int32_t share = JustificationShare(settings, paragraph);
    TextLine* line = first;
    int64_t u = start;
    int64_t sum = 0;
    int32_t height = paragraph.firstRun ? paragraph.firstRun->lineHeight : 0;
    int32_t ascent = paragraph.firstRun ? paragraph.firstRun->ascent : 0;
    auto widthOf = [&](const TextLine* l) { return SaturateInt32(u - (l == first ? start : 0)); };

    for (const TextRun* run = paragraph.firstRun; run; run = run->next) {
        height = std::max(height, run->lineHeight);
        ascent = std::max(ascent, run->ascent);
        const AdvanceScale scale = AdvanceScale::Of(settings, *run);
        for (int32_t at = std::max(0, run->start), end = std::min(run->end, length); at < end;) {
            int n = 1;
            const int32_t advance = scale.Advance(CharAt(paragraph.text, at, &n)) + (at < lastStart ? share : 0);
            // The break falls before the character that does not fit, whatever that character is.
            // With 100 available and advances of 40, the third would reach 120, so the line closes
            // at width 80 and the third opens the next. It is placed there without a second test,
            // so a character wider than the frame cannot stall the loop.
            if (u + advance > available) {
                line->end = at;
                line->width = widthOf(line);
                line->height = settings.paragraphSpacing + height;
                line->ascent = ascent;
                auto* next = new TextLine;
                next->previous = line;
                next->first = at;
                line->next = next;
                line = next;
                u = 0;
                // When the break falls exactly where a run begins, the new line starts from the
                // taller of that run and the one before: heights 400 then 250 start it at 400.
                const TextRun* measure =
                    at == run->start && run->previous && run->previous->lineHeight > run->lineHeight ? run->previous
                                                                                                     : run;
                height = measure->lineHeight;
                ascent = measure->ascent;
            }
            u += advance;
            sum += advance;
            at += n;
        }
    }
    line->end = length;
    line->width = widthOf(line);
    // The model's last line gets no spacing below it unless the text is ruled: with height 200 and
    // spacing 50 it is 200 high, where another paragraph's last line is 250.
    line->height = height + (paragraph.next || settings.ruled == 1 ? settings.paragraphSpacing : 0);
    line->ascent = ascent;
    // This is the length of the whole text set end to end plus the caption offset, not the widest
    // line.
    return SaturateInt32(sum + start);
}

TextLine* LineHolding(const TextParagraph& paragraph, int32_t offset)
{
    // An offset at a break belongs to the line that starts there; the end of the text belongs to
    // the last line.
    TextLine* line = paragraph.firstLine;
    for (; line && line->next; line = line->next)
        if (line->first <= offset && offset < line->end) return line;
    return line;
}

void NormaliseModel(TextParagraph* model, TextLayoutSettings& settings)
{
    // Empty runs go first, since one lying between two equal runs would keep them from merging.
    // Measuring comes last, so runs about to vanish are not measured.
    for (TextParagraph* paragraph = model; paragraph; paragraph = paragraph->next) {
        RemoveEmptyRuns(*paragraph);
        MergeEqualRuns(*paragraph);
        MeasureRuns(*paragraph, settings);
    }
    if (model && !model->next && model->text.empty() && model->firstRun && model->firstLine &&
        !model->firstLine->next) {
        // An empty model takes the default format whatever its run had before. Its line is given
        // the height and ascent here because no line breaking follows.
        TextRun& run = *model->firstRun;
        run.format = settings.defaultFormat;
        MeasureRun(*model, run, settings);
        model->firstLine->height = run.lineHeight;
        model->firstLine->ascent = run.ascent;
    }
}

void LayoutParagraph(TextParagraph& paragraph, const TextLayoutSettings& settings)
{
    MeasureParagraphHeight(settings, paragraph);
    paragraph.naturalWidth = ParagraphNaturalWidth(settings, paragraph);
    paragraph.laidOutWidth = BreakParagraph(settings, paragraph);
}

void LayoutModelWithoutMeasuring(TextParagraph* model, TextLayoutSettings& settings, bool originFrozen)
{
    // With a frozen origin the settings reach the paragraphs as the caller left them.
    if (!originFrozen) {
        const TextRect32& f = settings.frame;
        ComputeTextOrigin(settings, f.left, f.top, f.right, f.bottom, settings.rotation);
    }
    for (TextParagraph* paragraph = model; paragraph; paragraph = paragraph->next)
        LayoutParagraph(*paragraph, settings);
}

void LayoutModel(TextParagraph* model, TextLayoutSettings& settings, bool originFrozen)
{
    // Every run is measured before any paragraph is laid out, because BreakParagraph reads line
    // heights and ascents from the runs.
    for (TextParagraph* paragraph = model; paragraph; paragraph = paragraph->next) MeasureRuns(*paragraph, settings);
    LayoutModelWithoutMeasuring(model, settings, originFrozen);
}

} // namespace textmodel
