/*
 * Checks how the paragraph model measures text, breaks it into lines, places it in a frame and
 * finds the character at a point. Tests that need text build a LaidOutModel, change its settings
 * or runs directly and lay it out again. Expected positions are mostly worked out from advances
 * the model itself gives, so they hold whatever the font's exact widths are. Measuring has to come
 * first, because an advance is computed from width ratios stored by an earlier layout or
 * measurement. Offsets count UTF-8 bytes, and points are relative to the text origin.
 */
#include "objects/text/CZeltEdit.h"
#include "objects/text/TextModelLayout.h"
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace formtest {
namespace {

// The font type is left at the default of RunFormat; tests that depend on the type set it
// themselves.
RunFormat Arial10()
{
    RunFormat format;
    std::strcpy(format.face, "Arial");
    format.points = 10;
    return format;
}

// A model of the given paragraphs, each one Arial 10 run over its text, freed at the end.
class LaidOutModel {
public:
    // Links the paragraphs both ways in the order given, the first one becoming the head. Nothing
    // is measured or laid out yet, so a test can still change settings or runs before calling
    // Layout.
    explicit LaidOutModel(const std::vector<std::string>& texts)
    {
        TextParagraph* last = nullptr;
        for (const std::string& text : texts) {
            TextParagraph* p = textmodel::NewParagraph();
            p->text = text;
            p->firstRun->end = static_cast<int32_t>(text.size());
            p->firstRun->format = Arial10();
            (last ? last->next : model) = p;
            p->previous = last;
            last = p;
        }
        // Makes runs measure in their own format instead of the default one. Alignment 1 and 1 is
        // left and top, and the frame is wide enough that short texts fit on one line.
        settings.characterFormatting = 1;
        settings.horizontalAlignment = 1;
        settings.verticalAlignment = 1;
        settings.defaultFormat = Arial10();
        settings.frame = {0, 0, 20000, 5000};
    }
    ~LaidOutModel() { CZeltEdit::FreeModel(&model); }

    // Can be called again after a change to the settings or text; the tests rely on the lines and
    // sizes being worked out anew.
    void Layout() { textmodel::LayoutModel(model, settings); }
    // Looks at the first run of the first paragraph, whatever the offset. The run's widths must
    // have been measured, so call Layout or MeasureRun before it.
    int32_t Advance(int32_t offset) const
    {
        return textmodel::PlainAdvance(settings, *model, *model->firstRun, offset);
    }

    TextParagraph* model = nullptr;
    TextLayoutSettings settings;
};

// Lists the lines as pairs of first offset and end offset, the end not included, so an empty line
// shows as two equal numbers.
std::vector<std::pair<int32_t, int32_t>> LinesOf(const TextParagraph* paragraph)
{
    std::vector<std::pair<int32_t, int32_t>> lines;
    for (const TextLine* line = paragraph->firstLine; line; line = line->next)
        lines.emplace_back(line->first, line->end);
    return lines;
}

// The search changes the type before it gives up the face: Arial asked for as raster stays Arial
// and becomes scalable. Only a face that is not installed at all is replaced by the fallback's.
TEST(TextModelFonts, FaceAndTypeFallBackAsFound)
{
    RunFormat fallback = Arial10();
    std::string face = "Arial";
    int32_t type = kFontTypeRaster; // Arial is only scalable
    textmodel::InstalledFont font = textmodel::FindInstalledFont(fallback, face, type);
    EXPECT_TRUE(font.found);
    EXPECT_EQ(face, "Arial");
    EXPECT_EQ(type, kFontTypeScalable);
    // Ratios are divided by this em size, so a zero here would leave them at their defaults.
    EXPECT_GT(font.metrics.ntmSizeEM, 0u);

    face = "No Such Face At All";
    type = kFontTypeScalable;
    fallback.fontType = kFontTypeScalable;
    font = textmodel::FindInstalledFont(fallback, face, type);
    EXPECT_TRUE(font.found);
    EXPECT_EQ(face, "Arial");
}

TEST(TextModelMeasure, WidthRatiosMatchTheSingleByteTable)
{
    // The ratios of 1252 text are the byte table's: advances of an em-sized font over its
    // average width.
    LaidOutModel laid({"aW\xC3\xA9\xE2\x82\xAC\xE2\x80\x94"}); // aWé€—
    laid.Layout();
    const TextRun& run = *laid.model->firstRun;

    std::string face = "Arial";
    int32_t type = kFontTypeScalable;
    const textmodel::InstalledFont installed = textmodel::FindInstalledFont(RunFormat{}, face, type);
    plat::LogFont record = installed.font;
    // A negative height asks GDI for that character height rather than a cell height, so the font
    // comes out exactly one em high. Width 0 keeps its natural proportions.
    record.lfHeight = -static_cast<int32_t>(installed.metrics.ntmSizeEM);
    record.lfWidth = 0;
    record.lfWeight = 400;
    record.lfItalic = 0;
    auto dc = plat::GdiContext::ForScreen();
    plat::Font font(record);
    plat::Font* previous = dc->SelectFont(&font);
    plat::TextMetric tm;
    dc->GetTextMetrics(&tm);
    int table[256] = {};
    dc->GetCharWidth(0, 255, table);
    // The earlier font goes back in before the local one is destroyed, so the context does not
    // keep a font that is gone.
    dc->SelectFont(previous);

    ASSERT_GT(tm.tmAveCharWidth, 0);
    EXPECT_DOUBLE_EQ(run.averageWidthRatio, static_cast<double>(tm.tmAveCharWidth) / installed.metrics.ntmSizeEM);
    EXPECT_EQ(run.overhangRatio, 0.0);
    struct Case {
        char32_t c;
        int byte;
    };
    // Pairs each character with its byte in code page 1252, the index into the table: the euro
    // sign, three bytes in UTF-8, is 0x80 there.
    for (const Case& c : {Case{U'a', 'a'}, Case{U'W', 'W'}, Case{U'é', 0xE9}, Case{U'€', 0x80}, Case{U'—', 0x97}}) {
        ASSERT_TRUE(run.widths.count(c.c));
        EXPECT_DOUBLE_EQ(run.widths.at(c.c), static_cast<double>(table[c.byte]) / tm.tmAveCharWidth) << c.byte;
    }

    // advance = round((ratio + overhang) x scale x average ratio x size)
    const double size = textmodel::PointsToUnits(10);
    EXPECT_EQ(textmodel::PointsToUnits(10), 176);
    // Adding 0.5 before the cast rounds to the nearest unit. The overhang was just shown to be 0,
    // so it is left out of the sum.
    EXPECT_EQ(laid.Advance(0), static_cast<int32_t>(run.widths.at(U'a') * run.averageWidthRatio * size + 0.5));
    // The scale is changed without measuring again: the stored ratios do not include it, and it
    // takes effect when the advance is computed.
    laid.model->firstRun->format.scale = 2.0;
    EXPECT_EQ(laid.Advance(0), static_cast<int32_t>(run.widths.at(U'a') * 2.0 * run.averageWidthRatio * size + 0.5));
}

TEST(TextModelMeasure, CachedRatiosGrowWithTheTextAndFollowTheFormat)
{
    // Widths are kept per character, not per position, so two letters "a" make one entry.
    LaidOutModel laid({"aa"});
    laid.Layout();
    TextRun& run = *laid.model->firstRun;
    const double plain = run.widths.at(U'a');
    EXPECT_EQ(run.widths.size(), 1u);
    laid.model->text += "W";
    run.end = 3;
    // Measuring again adds the new letter and keeps the old ratio, since the format is unchanged.
    textmodel::MeasureRun(*laid.model, run, laid.settings);
    EXPECT_EQ(run.widths.size(), 2u);
    EXPECT_EQ(run.widths.at(U'a'), plain);
    // Bold letters are measured again, not taken from the plain ones.
    run.format.weight = 700;
    textmodel::MeasureRun(*laid.model, run, laid.settings);
    EXPECT_NE(run.widths.at(U'a'), plain);
}

TEST(TextModelMeasure, UnknownEmSizeAndFontTypeLeaveTheirDefaults)
{
    // With an em size of 0 there is nothing to divide by, so the average width is taken as half an
    // em and the overhang as none. With 2000, 900 / 2000 gives 0.45 and 10 / 2000 gives 0.005.
    const textmodel::FontRatios unknown = textmodel::RatiosOfFont(0, 900, 10);
    EXPECT_EQ(unknown.averageWidth, 0.5);
    EXPECT_EQ(unknown.overhang, 0.0);
    const textmodel::FontRatios known = textmodel::RatiosOfFont(2000, 900, 10);
    EXPECT_DOUBLE_EQ(known.averageWidth, 0.45);
    EXPECT_DOUBLE_EQ(known.overhang, 0.005);

    LaidOutModel laid({"abc"});
    // Type 3 is none of the known font types. The made-up height and ascent show that measuring
    // such a run leaves both untouched.
    laid.model->firstRun->format.fontType = 3;
    laid.model->firstRun->lineHeight = 77;
    laid.model->firstRun->ascent = 55;
    textmodel::MeasureRun(*laid.model, *laid.model->firstRun, laid.settings);
    EXPECT_EQ(laid.model->firstRun->lineHeight, 77);
    EXPECT_EQ(laid.model->firstRun->ascent, 55);

    laid.model->firstRun->format.fontType = kFontTypeScalable;
    textmodel::MeasureRun(*laid.model, *laid.model->firstRun, laid.settings);
    EXPECT_GT(laid.model->firstRun->lineHeight, textmodel::PointsToUnits(10));
    const int32_t plain = laid.model->firstRun->lineHeight;
    laid.settings.ruled = 1;
    laid.settings.ruleThickness = 2.0;
    textmodel::MeasureRun(*laid.model, *laid.model->firstRun, laid.settings);
    // A rule makes the line higher by its thickness: at 176 units for ten points, two points are
    // 35.2, cut to 35.
    EXPECT_EQ(laid.model->firstRun->lineHeight, plain + 35);
}

TEST(TextModelLayout, LinesBreakAtAnyCharacter)
{
    LaidOutModel laid({"WWWW"});
    laid.settings.multiLine = 1;
    laid.Layout();
    // The advance needs measured widths, hence the layout in the wide frame before the narrow one
    // is set.
    const int32_t w = laid.Advance(0);
    // Room for two characters and a bit: two lines of two.
    laid.settings.frame = {0, 0, 2 * w + w / 2, 5000};
    laid.Layout();
    EXPECT_EQ(LinesOf(laid.model), (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {2, 4}}));
    EXPECT_EQ(laid.model->firstLine->width, 2 * w);
    // The laid out width covers the paragraph's four characters together, not its widest line.
    EXPECT_EQ(laid.model->laidOutWidth, 4 * w);
    // A first character wider than the width leaves the first line empty.
    laid.settings.frame = {0, 0, w - 1, 5000};
    // After the empty first line, a line takes one character even though it does not fit;
    // otherwise the layout would never get to the end of the text.
    laid.Layout();
    EXPECT_EQ(LinesOf(laid.model), (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}}));
    // Single-line mode keeps one line whatever the width.
    laid.settings.multiLine = 0;
    // The frame is still narrower than one character here, so the single line does not come from
    // having room.
    laid.Layout();
    EXPECT_EQ(LinesOf(laid.model), (std::vector<std::pair<int32_t, int32_t>>{{0, 4}}));
}

TEST(TextModelLayout, JustificationFillsTheInnerWidthOnlyWhenThereIsRoom)
{
    for (const std::string text : {"ab", "abcd"}) {
        SCOPED_TRACE(text);
        LaidOutModel laid({text});
        laid.settings.horizontalAlignment = 3;
        laid.settings.leftMargin = 100;
        laid.settings.rightMargin = 300;
        laid.Layout();
        // The frame's width less the margins of 100 and 300, which leaves 19600.
        const int32_t inner = 20000 - 400;
        const int32_t characters = static_cast<int32_t>(text.size());
        EXPECT_LE(laid.model->laidOutWidth, inner);
        // Spare width is shared out in whole units between the characters, so a remainder smaller
        // than the number of gaps may stay unused. "ab" has one gap and must fill 19600 exactly;
        // "abcd" has three and may fall short by up to 2.
        EXPECT_GT(laid.model->laidOutWidth, inner - (characters - 1));
        // The last character ends at the inner right edge, up to the remainder.
        laid.settings.multiLine = 1;
        laid.Layout();
        const plat::Point end = textmodel::OffsetToPoint(laid.settings, laid.model, laid.model, characters);
        // The point is relative to the text origin, so the origin is added before comparing it
        // with the frame.
        EXPECT_EQ(end.x + laid.settings.originX, laid.settings.innerFrame.left + laid.model->firstLine->width);
        EXPECT_GT(laid.settings.innerFrame.left + laid.model->firstLine->width,
                  laid.settings.innerFrame.right - characters);
    }
    // Wider than the frame: natural advances.
    LaidOutModel wide({"abcdefgh"});
    wide.settings.horizontalAlignment = 3;
    wide.settings.frame = {0, 0, 500, 5000};
    wide.Layout();
    EXPECT_EQ(wide.model->laidOutWidth, wide.model->naturalWidth);
    // With no room to spread, the advance used for layout is the plain one, so justification never
    // squeezes the text.
    EXPECT_EQ(textmodel::CharAdvance(wide.settings, *wide.model, *wide.model->firstRun, 0), wide.Advance(0));
}

TEST(TextModelPlacement, TextOriginFollowsAlignmentsAndRotation)
{
    // Unrotated, horizontal 1 is left, 2 right, and 0 and 3 the centre; vertical 1 is top, 2
    // bottom and 0 the centre. At 900 the horizontal code picks y, with 1 at the bottom, and the
    // vertical code picks x. At 2700 both run the other way: 1 and 1 start at the top right.
    struct Case {
        int32_t rotation;
        int32_t horizontal;
        int32_t vertical;
        int32_t x;
        int32_t y;
    };
    // Inner frame 100..900 x 50..450 (centre 500, 250).
    const std::vector<Case> cases = {
        {0, 1, 1, 100, 50},    {0, 0, 0, 500, 250},    {0, 3, 2, 500, 450},    {0, 2, 2, 900, 450},
        {900, 1, 1, 100, 450}, {900, 0, 0, 500, 250},  {900, 2, 2, 900, 50},   {900, 3, 1, 100, 250},
        {2700, 1, 1, 900, 50}, {2700, 0, 0, 500, 250}, {2700, 2, 2, 100, 450}, {2700, 3, 2, 100, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " " << c.horizontal << " " << c.vertical);
        TextLayoutSettings settings;
        settings.leftMargin = 100;
        settings.topMargin = 50;
        settings.rightMargin = 100;
        settings.bottomMargin = 50;
        settings.horizontalAlignment = c.horizontal;
        settings.verticalAlignment = c.vertical;
        // The frame is 1000 wide and 500 high but does not start at zero. The results are measured
        // from its own corner: the inner right edge is 1000 - 100 = 900 and the inner bottom 500 -
        // 50 = 450.
        textmodel::ComputeTextOrigin(settings, 1000, 2000, 2000, 2500, c.rotation);
        EXPECT_EQ(settings.originX, c.x);
        EXPECT_EQ(settings.originY, c.y);
        EXPECT_EQ(settings.innerFrame.right, 900);
        EXPECT_EQ(settings.innerFrame.bottom, 450);
    }
}

TEST(TextModelPlacement, RotatedLeftAlignedTextStartsAtTheInnerBottomAndRunsUp)
{
    LaidOutModel laid({"ab", "cd"});
    laid.settings.rotation = 900;
    laid.settings.bottomMargin = 200;
    laid.Layout();
    // Taken after the layout, which sets it. It is added to points that come from OffsetToPoint
    // and subtracted from those given to PointToOffset.
    const plat::Point origin{laid.settings.originX, laid.settings.originY};
    EXPECT_EQ(origin.y, laid.settings.innerFrame.bottom);
    const plat::Point a = textmodel::OffsetToPoint(laid.settings, laid.model, laid.model, 0) + origin;
    const plat::Point b = textmodel::OffsetToPoint(laid.settings, laid.model, laid.model, 1) + origin;
    const plat::Point c = textmodel::OffsetToPoint(laid.settings, laid.model, laid.model->next, 0) + origin;
    EXPECT_EQ(a, plat::Point(laid.settings.innerFrame.left, laid.settings.innerFrame.bottom));
    // Text turned by 900 runs upwards, so the second character has the same x and a y smaller by
    // the first one's advance.
    EXPECT_EQ(b, plat::Point(a.x, a.y - laid.Advance(0)));
    EXPECT_EQ(c, plat::Point(a.x + laid.model->height, a.y)); // the next paragraph to the right
    // And back.
    const textmodel::TextHit hit =
        textmodel::PointToOffset(laid.settings, laid.model, plat::Point(c.x + 10, c.y - 1) - origin);
    // The point lies ten units into the second paragraph and one unit along its text, which is the
    // first half of "c" and so gives the offset before it.
    EXPECT_EQ(hit.paragraph, 1);
    EXPECT_EQ(hit.offset, 0);
}

TEST(TextModelPlacement, PointsFindParagraphsLinesAndCharacterHalves)
{
    LaidOutModel laid({"a\xE4\xBD\xA0", "WWWW"}); // "a你"
    laid.settings.multiLine = 1;
    laid.Layout();
    const int32_t w = laid.Advance(0);
    const int32_t ni = laid.Advance(1);
    // Holds the model by reference, so the calls after the second layout below search the new
    // lines.
    auto hit = [&](int32_t x, int32_t y) { return textmodel::PointToOffset(laid.settings, laid.model, {x, y}); };

    // Halves of "你": the left one before it, the right one after it (never its trail bytes).
    EXPECT_EQ(hit(w + ni / 4, 10).offset, 1);
    // The character takes bytes 1 to 3, so the place after it is offset 4.
    EXPECT_EQ(hit(w + ni * 3 / 4, 10).offset, 4);
    // A point above and left of the text is not a miss; it goes to the nearest paragraph.
    EXPECT_EQ(hit(-500, -500).paragraph, 0);
    // Below the last paragraph: the last paragraph.
    const textmodel::TextHit below = hit(1, 100000);
    EXPECT_EQ(below.paragraph, 1);
    EXPECT_EQ(below.offset, 0);

    // Right-aligned lines: a point left of the second line gives its first offset.
    laid.settings.horizontalAlignment = 2;
    const int32_t ww = laid.model->next->firstRun
                           ? textmodel::PlainAdvance(laid.settings, *laid.model->next, *laid.model->next->firstRun, 0)
                           : 0;
    // Exactly three letters wide: a line that just fits is not broken early, and the fourth letter
    // goes to a line of its own.
    laid.settings.frame = {0, 0, 3 * ww, 5000};
    laid.Layout();
    ASSERT_EQ(LinesOf(laid.model->next), (std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {3, 4}}));
    // Offset 3 is both the end of the first line and the start of the second. An x of -ww instead
    // of 0 shows that the second line's start is meant, as right aligned text lies left of its
    // origin.
    const plat::Point second = textmodel::OffsetToPoint(laid.settings, laid.model, laid.model->next, 3);
    EXPECT_EQ(second.x, -ww); // right aligned on its own width
    EXPECT_EQ(hit(second.x - 50, second.y + 5).offset, 3);
    EXPECT_EQ(hit(second.x - 50, second.y + 5).paragraph, 1);
}

TEST(TextModelNormalise, EmptyRunsGoAndEqualNeighboursMerge)
{
    LaidOutModel laid({"abcdef"});
    TextParagraph& p = *laid.model;
    // Runs: empty (bold), 0-2, 2-2, 2-4 (same as 0-2), 4-6 (italic).
    auto add = [&](TextRun* after, int32_t start, int32_t end, const RunFormat& format) {
        auto* run = new TextRun;
        run->start = start;
        run->end = end;
        run->format = format;
        run->previous = after;
        after->next = run;
        return run;
    };
    RunFormat bold = Arial10();
    bold.weight = 700;
    RunFormat italic = Arial10();
    italic.italic = 1;
    p.firstRun->format = bold;
    p.firstRun->end = 0;
    TextRun* r = add(p.firstRun, 0, 2, Arial10());
    // An empty run between two equal ones: they can merge just because this one goes, so 0-2 and
    // 2-4 end up as a single run 0-4.
    r = add(r, 2, 2, italic);
    r = add(r, 2, 4, Arial10());
    add(r, 4, 6, italic);
    textmodel::NormaliseModel(laid.model, laid.settings);
    ASSERT_EQ(CZeltEdit::CountRuns(&p), 2);
    EXPECT_EQ(p.firstRun->end, 4);
    EXPECT_TRUE(SameRunFormat(p.firstRun->format, Arial10()));
    EXPECT_EQ(p.firstRun->next->start, 4);
    // Normalising measures as well; this run was created by hand and had not been measured before.
    EXPECT_GT(p.firstRun->next->lineHeight, 0);

    // One empty paragraph keeps one empty run, in the default format, measured.
    LaidOutModel empty({""});
    // Bold and 20 points are chosen so that the run's old format, the model's usual one and the
    // new default all differ, and the check shows which was kept.
    empty.model->firstRun->format = bold;
    empty.settings.defaultFormat.points = 20;
    textmodel::NormaliseModel(empty.model, empty.settings);
    ASSERT_EQ(CZeltEdit::CountRuns(empty.model), 1);
    EXPECT_TRUE(SameRunFormat(empty.model->firstRun->format, empty.settings.defaultFormat));
    // A line exists although Layout was not called, so normalising lays out too, and the empty
    // line gets the height of the default format.
    EXPECT_GT(empty.model->firstLine->height, textmodel::PointsToUnits(20));
    EXPECT_EQ(empty.model->firstLine->height, empty.model->firstRun->lineHeight);
}

TEST(TextModelLayout, ParagraphHeightsAddSpacingBetweenParagraphs)
{
    LaidOutModel laid({"one", "two"});
    laid.settings.paragraphSpacing = 40;
    laid.Layout();
    const int32_t line = laid.model->firstRun->lineHeight;
    // The spacing belongs to the paragraph above the gap and the last one gets none, so two lines
    // and one gap make 2 * line + 40.
    EXPECT_EQ(laid.model->height, line + 40);
    EXPECT_EQ(laid.model->next->height, line);
    EXPECT_EQ(textmodel::ModelHeight(laid.model, laid.settings), 2 * line + 40);
    // Formatting off: every run measures in the default format.
    laid.settings.characterFormatting = 0;
    laid.settings.defaultFormat.points = 20;
    laid.Layout();
    // Twice the point size should give about twice the line height; the 20 units allow for
    // rounding. The runs still say 10 points, so the height can only come from the default format.
    EXPECT_GT(laid.model->next->height, 2 * line - 20);
    // With formatting off the ratios are read from the settings instead of the run. Offset 0 is
    // the "o" of "one".
    EXPECT_EQ(textmodel::PlainAdvance(laid.settings, *laid.model, *laid.model->firstRun, 0),
              static_cast<int32_t>(laid.settings.defaultWidths.at(U'o') * laid.settings.defaultAverageWidthRatio *
                                       textmodel::PointsToUnits(20) +
                                   0.5));
}

} // namespace
} // namespace formtest
