// Drawing objects exporting themselves into the recording sinks: which filters each kind
// serves, with which kinds, phases and rectangles, and what reaches the data object.

#include "objects/api/ICheckBoxObject.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IImageObject.h"
#include "objects/api/ILineShape.h"
#include "objects/api/IPointList.h"
#include "objects/api/ITextObject.h"
#include "objects/api/testing/ExternalObjectTestSupport.h"
#include "objects/tests/FieldTestDocument.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/api/testing/RecordingExportSinks.h"
#include "objects/tests/TableTestDocument.h"
#include "platform/core/GlobalMemory.h"
#include "platform/richtext/RtfReader.h"
#include "platform/tests/TestSupport.h"

#include <QImage>
#include <QProcess>
#include <QString>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <tuple>

namespace {

using exporttest::ExportCall;
using exporttest::ExportSink;
using exporttest::RecordingExportSinks;

using Rect4 = std::array<LONG, 4>;
// The last two values are width and height, not right and bottom. A width can be negative, as in
// the RTF call of a slanting line.
Rect4 RectOf(const ExportCall& call) { return {call.left, call.top, call.width, call.height}; }

// Kind and phase of each call, in order.
std::vector<std::pair<LONG, LONG>> KindsAndPhases(const std::vector<ExportCall>& calls)
{
    std::vector<std::pair<LONG, LONG>> out;
    for (const ExportCall& call : calls) out.emplace_back(call.kind, call.phase);
    return out;
}

// Shared steps of the export tests: make an object on the fixture's document, export it into sinks
// that record each call, then compare kinds, phases, rectangles and properties. Objects are
// reached through their COM interfaces only, so the tests depend on what QueryInterface answers
// and not on the classes behind it.
class ObjectExport : public ::testing::Test {
protected:
    void SetUp() override { document = plat::ComPtr<ShapeTestDocument>::Attach(new ShapeTestDocument()); }

    // An object made by the server's runtime, of kind, on the document.
    template <class Interface>
    plat::ComPtr<Interface> Create(const char* progId, const IID& iid, LONG kind)
    {
        plat::ComPtr<Interface> object;
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and cannot be used
        // in a function that returns one.
        EXPECT_EQ(plat::com::CreateInstanceByProgId(progId, iid, object.PutVoid()), S_OK);
        // Kind, id and document are set through IObjComponent, because Interface may be one that
        // has none of these setters.
        plat::ComPtr<IObjComponent> core;
        object->QueryInterface(IID_IObjComponent, core.PutVoid());
        core->SetKind(kind);
        core->SetId(7);
        core->SetDocument(static_cast<IFileComponent*>(document.Get()));
        return object;
    }

    // Exports object into a fresh double answering the chosen interfaces.
    plat::ComPtr<RecordingExportSinks> Export(IUnknown* object, LONG dx = 0, LONG dy = 0, LONG phase = 0,
                                              exporttest::SinkAnswers answers = {})
    {
        auto sinks = RecordingExportSinks::Create(answers);
        // The folder has to be known before the export starts, as picture files are named while it
        // runs.
        sinks->SetImageFolder(folder);
        plat::ComPtr<IDrawObject> draw;
        object->QueryInterface(IID_IDrawObject, draw.PutVoid());
        EXPECT_EQ(draw->Export(static_cast<IUnknown*>(sinks.Get()), dx, dy, phase), S_OK);
        return sinks;
    }

    // A multi-line label of bounds; shape changes its text format further.
    plat::ComPtr<ITextObject> MultiLineLabel(const plat::Rect& bounds,
                                             const std::function<void(TextFormat&)>& shape = {})
    {
        auto label = Create<ITextObject>(ProgId_VlxStaticObjCo, IID_ITextObject, kKindStatic);
        plat::ComPtr<IRectStyle> style;
        label->QueryInterface(IID_IRectStyle, style.PutVoid());
        style->SetRect(&bounds);
        TextFormat format;
        // Starts from the label's own format, so a test states only the fields it cares about and
        // the others keep their defaults.
        label->GetTextFormat(&format);
        format.multiLine = 1;
        // Runs last, so shape can override anything set above; one test uses it to turn multiLine
        // off again.
        if (shape) shape(format);
        label->SetTextFormat(&format);
        return label;
    }
    // Hands the label block's bytes as its RTF.
    static HRESULT SetRtfBlock(ITextObject* label, const std::string& block)
    {
        // One byte more than the text, for the terminating zero that c_str supplies. A GHND block
        // is movable, so its bytes can only be reached between GlobalLock and GlobalUnlock.
        plat::HGLOBAL bytes = plat::GlobalAlloc(plat::GHND, block.size() + 1);
        std::memcpy(plat::GlobalLock(bytes), block.c_str(), block.size() + 1);
        plat::GlobalUnlock(bytes);
        return label->SetRtfHandle(bytes);
    }
    // The calls a label's export in phase makes to a PDF filter that also reads reads.
    static std::vector<ExportCall> PdfCalls(ITextObject* label, std::vector<DISPID> reads, LONG phase = 0)
    {
        // With the other two filters switched off, the list holds PDF calls only and its indexes
        // can be used directly.
        auto sinks = RecordingExportSinks::Create({.html = false, .rtf = false, .pdf = true});
        // The sinks record just the properties they are told to read, so the list has to be set
        // before Export; a test that looks up another property with at() would throw.
        sinks->AlsoRead(std::move(reads));
        plat::ComPtr<IDrawObject> draw;
        label->QueryInterface(IID_IDrawObject, draw.PutVoid());
        draw->Export(static_cast<IUnknown*>(sinks.Get()), 0, 0, phase);
        return sinks->Calls();
    }

    plat::ComPtr<ILineShape> Line(LONG x1, LONG y1, LONG x2, LONG y2)
    {
        auto line = Create<ILineShape>(ProgId_VlxLineObjCo, IID_ILineShape, kKindLine);
        LineShapeData data;
        // Only the points are given; the style stays as LineShapeData sets it up.
        data.points = {x1, y1, x2, y2};
        line->SetLineData(&data);
        return line;
    }

    plat::ComPtr<ShapeTestDocument> document;
    // The fixture is built anew for each test, so each test asks for its own folder.
    std::string folder = vlxtest::MakeTempDir();
};

TEST_F(ObjectExport, LinesGoToHtmlOnlyWhenStraightAndToRtfWithTheirSlant)
{
    // A straight line goes to HTML as a box 34 units thick that ends at the line: 100 - 34 = 66.
    // The points run from bottom to top, yet the rectangle starts at the upper end, 200, with
    // height 300.
    auto vertical = Export(Line(100, 500, 100, 200).Get());
    const auto html = vertical->CallsTo(ExportSink::Html);
    ASSERT_EQ(html.size(), 1u);
    EXPECT_EQ(html[0].kind, kKindLine);
    EXPECT_EQ(RectOf(html[0]), (Rect4{66, 200, 34, 300}));

    // A separate export, because the property has to be added before the object is exported, which
    // the Export helper leaves no room for.
    auto sides = RecordingExportSinks::Create({.html = true, .rtf = false, .pdf = false});
    sides->AlsoRead({DISPID_EOD_RECTBORDERDRAW});
    plat::ComPtr<IDrawObject> draw;
    Line(100, 500, 100, 200)->QueryInterface(IID_IDrawObject, draw.PutVoid());
    draw->Export(static_cast<IUnknown*>(sides.Get()), 0, 0, 0);
    ASSERT_EQ(sides->Calls().size(), 1u);
    EXPECT_EQ(sides->Calls()[0].properties.at(DISPID_EOD_RECTBORDERDRAW).AsI4(), 2);

    // Points given right to left, moved by (10, 1000): the left edge is 100 + 10 and the line lies
    // at 80 + 1000 = 1080, so the box starts at 1080 - 34 = 1046.
    auto horizontal = Export(Line(300, 80, 100, 80).Get(), 10, 1000);
    ASSERT_EQ(horizontal->CallsTo(ExportSink::Html).size(), 1u);
    EXPECT_EQ(RectOf(horizontal->CallsTo(ExportSink::Html)[0]), (Rect4{110, 1046, 200, 34}));

    // HTML gets no call for a slanting line. RTF gets the upper end (300, 200) and the way to the
    // lower one, 100 - 300 = -200 across and 300 down, so the sign of the width carries the slant.
    // PDF gets the plain ordered rectangle, which does not show it.
    auto oblique = Export(Line(100, 500, 300, 200).Get());
    EXPECT_TRUE(oblique->CallsTo(ExportSink::Html).empty());
    ASSERT_EQ(oblique->CallsTo(ExportSink::Rtf).size(), 1u);
    EXPECT_EQ(RectOf(oblique->CallsTo(ExportSink::Rtf)[0]), (Rect4{300, 200, -200, 300}));
    ASSERT_EQ(oblique->CallsTo(ExportSink::Pdf).size(), 1u);
    EXPECT_EQ(RectOf(oblique->CallsTo(ExportSink::Pdf)[0]), (Rect4{100, 200, 200, 300}));
}

TEST_F(ObjectExport, PolygonPointsReachRtfAndPdfMovedWhileTheObjectKeepsThem)
{
    auto polygon = Create<IPointList>(ProgId_VlxPolyGonObjCo, IID_IPointList, kKindPolygon);
    const std::array<ShapePoint, 3> points{{{0, 0}, {100, 0}, {50, 80}}};
    PointListBlock block;
    block.count = 3;
    // The array holds its three points without gaps, so its size is also the size of the block
    // that SetPoints expects for a count of 3.
    block.points = plat::GlobalAlloc(plat::GHND, sizeof points);
    std::memcpy(plat::GlobalLock(block.points), points.data(), sizeof points);
    plat::GlobalUnlock(block.points);
    ASSERT_EQ(polygon->SetPoints(&block), S_OK);

    auto sinks = Export(polygon.Get(), 5, 1000);
    EXPECT_TRUE(sinks->CallsTo(ExportSink::Html).empty());
    // Each point moves by (5, 1000), for example (50, 80) to (55, 1080). Both filters must see the
    // offset exactly once; if the object's own points were moved, the second filter would get it
    // twice.
    const std::vector<std::pair<LONG, LONG>> moved{{5, 1000}, {105, 1000}, {55, 1080}};
    for (ExportSink sink : {ExportSink::Rtf, ExportSink::Pdf}) {
        const auto calls = sinks->CallsTo(sink);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, kKindPolygon);
        EXPECT_EQ(calls[0].points, moved);
    }
    // Read back from the object after the export: the points have to be the unmoved ones, or a
    // second export would start from the wrong place.
    PointListBlock after;
    polygon->GetPoints(&after);
    ASSERT_EQ(after.count, 3);
    const auto* kept = static_cast<const ShapePoint*>(plat::GlobalLock(after.points));
    EXPECT_EQ((std::array{kept[0], kept[1], kept[2]}), points);
    plat::GlobalUnlock(after.points);
}

TEST_F(ObjectExport, EachKindServesItsFilters)
{
    // (ProgID, kind, HTML, RTF, PDF calls)
    const std::vector<std::tuple<const char*, LONG, size_t, size_t, size_t>> cases{
        {ProgId_VlxRectObjCo, kKindRect, 1, 1, 1},         {ProgId_VlxEllipseObjCo, kKindEllipse, 0, 1, 1},
        {ProgId_VlxCheckBoxObjCo, kKindCheckBox, 1, 1, 1}, {ProgId_VlxOleObjCo, kKindOle, 0, 0, 0},
        {ProgId_VlxTextObjCo, kKindStatic, 0, 0, 0},       {ProgId_VlxComboObjCo, kKindCombo, 1, 1, 1},
        {ProgId_VlxEditObjCo, kKindEdit, 1, 1, 1},
    };
    for (const auto& [progId, kind, html, rtf, pdf] : cases) {
        // Names the class in each failure message, as all cases share the same checks.
        SCOPED_TRACE(progId);
        auto object = Create<IRectStyle>(progId, IID_IRectStyle, kind);
        // Left and right, and also top and bottom, are swapped on purpose. The export has to order
        // them and then add the offset: left 100, top 50 + 500 = 550, width 200, height 50.
        const plat::Rect bounds{300, 100, 100, 50};
        object->SetRect(&bounds);
        auto sinks = Export(object.Get(), 0, 500);
        EXPECT_EQ(sinks->CallsTo(ExportSink::Html).size(), html);
        EXPECT_EQ(sinks->CallsTo(ExportSink::Rtf).size(), rtf);
        EXPECT_EQ(sinks->CallsTo(ExportSink::Pdf).size(), pdf);
        // Kinds with no calls pass this loop without a check; for them the three counts above are
        // the whole test.
        for (const ExportCall& call : sinks->Calls()) {
            EXPECT_EQ(call.kind, kind);
            EXPECT_EQ(RectOf(call), (Rect4{100, 550, 200, 50}));
        }
    }
}

TEST_F(ObjectExport, LabelGoesToPdfAsItsFrameThenOneTextLinePerLaidOutLine)
{
    // Top alignment keeps the lines at the top of the label, so their place follows from the
    // margin and the lines above them.
    auto label = MultiLineLabel({0, 0, 2540, 1270}, [](TextFormat& format) { format.vAlign = kTextAlignTop; });
    TextFormat format;
    label->GetTextFormat(&format);
    ASSERT_EQ(label->SetText("first\r\nsecond"), S_OK);

    const std::vector<ExportCall> calls =
        PdfCalls(label.Get(), {DISPID_EOD_TEXTMARGINTOP, DISPID_EOD_TEXTRTFSTRING, DISPID_EOD_TEXTSTRING});
    // The first call, in phase 0, is the frame; each laid-out line then follows as a call of its
    // own in phase 6.
    ASSERT_EQ(KindsAndPhases(calls), (std::vector<std::pair<LONG, LONG>>{{9, 0}, {9, 6}, {9, 6}}));
    // rfind with position 0 only finds a match at the very start, so this asks whether the text
    // begins with "first".
    EXPECT_EQ(calls[0].properties.at(DISPID_EOD_TEXTSTRING).AsStr().rfind("first", 0), 0u);
    // A line has no rectangle of its own to tell it apart: its place is given as a top margin
    // inside the label, which has to grow from line to line.
    const auto top = [&](size_t i) { return calls[i].properties.at(DISPID_EOD_TEXTMARGINTOP).AsI4(); };
    EXPECT_GT(top(1), format.marginTop);
    EXPECT_GT(top(2), top(1));
    const std::string firstLine = calls[1].properties.at(DISPID_EOD_TEXTRTFSTRING).AsStr();
    const std::string secondLine = calls[2].properties.at(DISPID_EOD_TEXTRTFSTRING).AsStr();
    EXPECT_NE(firstLine.find("first"), std::string::npos);
    // The frame carries the whole text, but a line call must carry its own words only, or the PDF
    // would show them twice.
    EXPECT_EQ(firstLine.find("second"), std::string::npos);
    EXPECT_NE(secondLine.find("second"), std::string::npos);

    // Content only: the lines without the frame.
    auto content = Export(label.Get(), 0, 0, 6, {.html = false, .rtf = false, .pdf = true});
    EXPECT_EQ(KindsAndPhases(content->Calls()), (std::vector<std::pair<LONG, LONG>>{{9, 6}, {9, 6}}));
}

// Each PDF line carries its own characters: a line broken inside a word or after a hyphen
// keeps its last character, while a wrap's blank and a paragraph's end stay out.
TEST_F(ObjectExport, LabelLinesKeepEveryCharacterWhereverTheyBreak)
{
    // At a width of 500 each text needs at least three lines. The first has no blank and must
    // break inside a word, the second can break after its hyphens, and the third has both wraps
    // and a paragraph end.
    for (const char* text : {"abcdefghijklmnopqrstuvwxyz0123456789", "well-known well-known well-known",
                             "one two three four five\r\nsix"}) {
        auto label = MultiLineLabel({0, 0, 500, 2540});
        ASSERT_EQ(label->SetText(text), S_OK);
        const std::vector<ExportCall> calls = PdfCalls(label.Get(), {DISPID_EOD_TEXTRTFSTRING}, 6);
        ASSERT_GE(calls.size(), 3u) << text;
        QString joined;
        for (const ExportCall& call : calls) {
            QTextDocument line;
            // Read back through the RTF reader, so the comparison is about characters and not
            // about how the RTF is written.
            ASSERT_TRUE(plat::ReadRtf(call.properties.at(DISPID_EOD_TEXTRTFSTRING).AsStr(), &line).ok);
            EXPECT_FALSE(line.toPlainText().endsWith(' ')) << text;
            joined += line.toPlainText();
        }
        // Blanks are removed from both sides because the one at a wrap is dropped from the lines,
        // and the paragraph end is not sent either. Any other character lost or doubled at a break
        // makes the two differ.
        EXPECT_EQ(joined.remove(' ').toStdString(), QString::fromLatin1(text).remove(' ').remove("\r\n").toStdString());
    }
}

TEST_F(ObjectExport, LabelLinesMeasureTheSameAfterOtherLabelsOfAnySize)
{
    struct Label {
        plat::Rect bounds;
        const char* text;
        int32_t hAlign;
        uint32_t lineSpacing;
        int32_t bullet;
    };
    // Each text line's placement and RTF, as the PDF filter reads them.
    const auto linesOf = [&](const Label& how) {
        // Bottom and right or centred alignment make both margins depend on the measured size of
        // the text, so a wrong measurement shows up in the numbers.
        auto label = MultiLineLabel(how.bounds, [&how](TextFormat& format) {
            format.hAlign = how.hAlign;
            format.vAlign = kTextAlignBottom;
            format.lineSpacing = how.lineSpacing;
            format.bullet = how.bullet;
        });
        EXPECT_EQ(label->SetText(how.text), S_OK);
        std::vector<std::tuple<int32_t, int32_t, std::string>> lines;
        for (const ExportCall& call :
             PdfCalls(label.Get(), {DISPID_EOD_TEXTMARGINLEFT, DISPID_EOD_TEXTMARGINTOP, DISPID_EOD_TEXTRTFSTRING}, 6))
            lines.emplace_back(call.properties.at(DISPID_EOD_TEXTMARGINLEFT).AsI4(),
                               call.properties.at(DISPID_EOD_TEXTMARGINTOP).AsI4(),
                               call.properties.at(DISPID_EOD_TEXTRTFSTRING).AsStr());
        return lines;
    };
    const Label wide{{0, 0, 5080, 1270}, "one wide line", kTextAlignRight, 240, 0};
    const Label centred{{0, 0, 1500, 1270}, "a centred label whose words wrap\r\nshort", kTextAlignCentre, 240, 0};
    const Label spaced{{0, 0, 1500, 1270}, "W\r\nexactly spaced, with bullets", kTextAlignRight, 0x04000000u | 500, 1};

    // The result is not used; the call is there to have a label of another size exported before
    // the first measurement.
    linesOf(wide);
    const auto first = linesOf(centred);
    ASSERT_GE(first.size(), 3u);
    // Another text of the same size, then the first again: nothing of the other stays.
    const auto other = linesOf(spaced);
    // Makes sure the second label really is placed differently. Without that, finding the first
    // result again would prove nothing.
    EXPECT_NE(std::get<0>(other.front()), std::get<0>(first.front()));
    EXPECT_EQ(linesOf(centred), first);
    // Elsewhere on the form, and after a label of another size, too.
    Label moved = centred;
    // Same size as before, 2770 - 1270 = 1500 by 3810 - 2540 = 1270. The margins count from the
    // label's own edges, so its place on the form must not change them.
    moved.bounds = {1270, 2540, 2770, 3810};
    EXPECT_EQ(linesOf(moved), first);
    // A different size in between, in case the measuring is set up anew only when the size
    // changes.
    linesOf(wide);
    EXPECT_EQ(linesOf(centred), first);
}

// The frame's and the lines' words are the label's own, whether the lines' layout holds the
// whole text (a multi-line label) or only its first paragraph.
TEST_F(ObjectExport, LabelSendsPdfTheWordsItReadsFromItsText)
{
    // Covers both settings with a text of two paragraphs, one of a single line, one with an empty
    // paragraph and a block that is not RTF.
    for (const int32_t multiLine : {0, 1}) {
        for (const std::string rtf :
             {"{\\rtf1 first\\par second}", "{\\rtf1 one line}", "{\\rtf1 a\\par\\par b\\par}", "not rtf"}) {
            auto label =
                MultiLineLabel({0, 0, 2540, 1270}, [multiLine](TextFormat& format) { format.multiLine = multiLine; });
            ASSERT_EQ(SetRtfBlock(label.Get(), rtf), S_OK);
            std::string own;
            // The expected words are asked of the label and not written out here, so the test
            // holds whatever the label makes of each block.
            label->GetText(&own);
            const std::vector<ExportCall> calls = PdfCalls(label.Get(), {DISPID_EOD_TEXTSTRING});
            // The frame and at least one line, even for the block that is not RTF; without this
            // the loop below could pass on too few calls.
            ASSERT_GE(calls.size(), 2u);
            for (const ExportCall& call : calls)
                EXPECT_EQ(call.properties.at(DISPID_EOD_TEXTSTRING).AsStr(), own) << multiLine << ' ' << rtf;
        }
    }
}

// A block that is not RTF loads no text: the label sends what it sends after a label of
// another size, and nothing of a label of its own size before it.
TEST_F(ObjectExport, LabelWhoseBlockIsNotRtfSendsNothingOfTheLabelBefore)
{
    // The lines of a label of bounds holding text, or the bytes of block when given.
    const auto linesOf = [&](const plat::Rect& bounds, const char* text, const std::string* block = nullptr) {
        // With bottom alignment the top margin depends on the height of the laid-out text, so
        // lines left over from another label would move it even if their words were not sent.
        auto label = MultiLineLabel(bounds, [](TextFormat& format) { format.vAlign = kTextAlignBottom; });
        EXPECT_EQ(label->SetText(text), S_OK);
        if (block) {
            // The block replaces the text set just before, so the order of the two calls matters.
            EXPECT_EQ(SetRtfBlock(label.Get(), *block), S_OK);
        }
        std::vector<std::pair<int32_t, std::string>> lines;
        for (const ExportCall& call : PdfCalls(label.Get(), {DISPID_EOD_TEXTMARGINTOP, DISPID_EOD_TEXTRTFSTRING}, 6))
            lines.emplace_back(call.properties.at(DISPID_EOD_TEXTMARGINTOP).AsI4(),
                               call.properties.at(DISPID_EOD_TEXTRTFSTRING).AsStr());
        return lines;
    };
    const plat::Rect bounds{0, 0, 1500, 1270};
    const plat::Rect other{0, 0, 2000, 1270};
    for (const std::string notRtf : {"plain words", "  {\\rt plain", "\r\n"}) {
        // Exporting another size first gives a starting point that holds nothing of a label of
        // size bounds; what follows is the result to compare with.
        linesOf(other, "another size");
        const auto fresh = linesOf(bounds, "", &notRtf);
        // The same size as the label under test, with words that must not turn up in its lines.
        linesOf(bounds, "stale words\r\nand more");
        const auto afterStale = linesOf(bounds, "", &notRtf);
        EXPECT_EQ(afterStale, fresh) << notRtf;
        for (const auto& line : afterStale) EXPECT_EQ(line.second.find("stale"), std::string::npos) << notRtf;
    }
}

TEST_F(ObjectExport, TableSendsPdfItsFrameCellsBoundariesAndRowLinesInOrder)
{
    auto tables = plat::ComPtr<TableTestDocument>::Attach(new TableTestDocument());
    auto table = NewTable(tables.Get());
    // Splits the field area into two cells side by side; they meet at x 50, the middle of the
    // table's width of 100.
    table->SplitCell(table->GetFieldRoot(), 2, TRUE, TRUE);
    TableFormatBlock format;
    table->GetTableFormat(&format);
    format.rows = 3;
    table->SetTableFormat(&format);

    auto sinks = Export(table.Get(), 0, 1000, 0);
    const auto pdf = sinks->CallsTo(ExportSink::Pdf);
    const std::vector<std::pair<LONG, LONG>> expected{{12, 1}, {12, 2}, // frame
                                                      {9, 0},  {9, 6},  // the label cell and its text line
                                                      {10, 0}, {10, 0}, {10, 0},
                                                      {10, 0}, {10, 0}, {10, 0}, // two field cells in rows 0-2
                                                      {1, 0},  {1, 0},  {1, 0},  // the boundary between them, per row
                                                      {1, 6},                    // under the label row
                                                      {1, 6},  {1, 6},           // between the rows
                                                      {12, 3}};
    ASSERT_EQ(KindsAndPhases(pdf), expected);
    // The table keeps its full height of 2750 although three rows and the label row need only 4 *
    // 250 = 1000.
    EXPECT_EQ(RectOf(pdf[0]), (Rect4{0, 1000, 100, 2750}));
    // Row i's fields move down by i row heights.
    EXPECT_EQ(pdf[4].top, 1250);
    // Fields come row by row, two cells each, so every second entry starts a new row: 1000 + 250
    // for the label row, then 250 more per row.
    EXPECT_EQ(pdf[6].top, 1500);
    EXPECT_EQ(pdf[8].top, 1750);
    // The boundary has no width and is sent in one piece per field row, beginning under the label
    // row at 1250.
    EXPECT_EQ(RectOf(pdf[10]), (Rect4{50, 1250, 0, 250}));
    EXPECT_EQ(RectOf(pdf[12]), (Rect4{50, 1750, 0, 250}));
    // Row lines have no height and run across the whole table, the first one under the label row
    // and the others between field rows.
    EXPECT_EQ(RectOf(pdf[13]), (Rect4{0, 1250, 100, 0}));
    EXPECT_EQ(RectOf(pdf[14]), (Rect4{0, 1500, 100, 0}));
    EXPECT_EQ(RectOf(pdf[15]), (Rect4{0, 1750, 100, 0}));
    // The closing call of the frame has the same rectangle as the opening one.
    EXPECT_EQ(RectOf(pdf[16]), (Rect4{0, 1000, 100, 2750}));

    // RTF: a row of text cells per table row, label row first, then the table.
    const auto rtf = sinks->CallsTo(ExportSink::Rtf);
    // 100 opens a row, 101 is a cell and 102 closes the row: one cell for the label row, two for
    // each of the three field rows, and the table itself at the end.
    const std::vector<std::pair<LONG, LONG>> rows{{100, 0}, {101, 0}, {102, 0}, {100, 0}, {101, 0}, {101, 0},
                                                  {102, 0}, {100, 0}, {101, 0}, {101, 0}, {102, 0}, {100, 0},
                                                  {101, 0}, {101, 0}, {102, 0}, {12, 0}};
    EXPECT_EQ(KindsAndPhases(rtf), rows);
}

TEST_F(ObjectExport, TableRowsBeyondItsRectangleAreNotExported)
{
    auto tables = plat::ComPtr<TableTestDocument>::Attach(new TableTestDocument());
    auto table = NewTable(tables.Get());
    TableFormatBlock format;
    table->GetTableFormat(&format);
    // Far more rows than fit. Multiplied by a row height of 250 this also exceeds a 32-bit number,
    // so the export has to stop at the rectangle and cannot rely on the product.
    format.rows = 2000000000;
    table->SetTableFormat(&format);
    auto sinks = Export(table.Get(), 0, 0, 0, {.html = false, .rtf = false, .pdf = true});
    size_t fields = 0;
    for (const ExportCall& call : sinks->Calls()) fields += call.kind == kKindEdit;
    // A height of 2750 less 250 for the label row leaves 2500, which is room for 10 rows of 250
    // with one field cell each.
    EXPECT_EQ(fields, 10u);
}

TEST_F(ObjectExport, ImageFieldInDesignModeGoesOutAsAFrameWithoutPicture)
{
    auto field = Create<IRectStyle>(ProgId_VlxImageFieldCo, IID_IRectStyle, kKindImageField);
    auto sinks = Export(field.Get());
    // One call for each of the three filters, and all of them name a plain rectangle instead of
    // the image field's own kind.
    ASSERT_EQ(sinks->Calls().size(), 3u);
    for (const ExportCall& call : sinks->Calls()) EXPECT_EQ(call.kind, kKindRect);
    EXPECT_TRUE(sinks->ImageFileNames().empty());
}

TEST_F(ObjectExport, AddInThatNamesNoKindSendsNothingToPdf)
{
    // Made before the add-in folder's own class keys take over.
    plat::ComPtr<IExternalObject> host;
    ASSERT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxExternalObjCo, IID_IExternalObject, host.PutVoid()), S_OK);
    const TestAddInFolder addIns;
    AddInIdentityBlock identity;
    identity.server = CLSID_TestBoxAddIn;
    identity.kind = IID_ITestBoxAddIn;
    // The identity tells the host which class to make and which interface it is known by, so it
    // has to be set before CreateAddIn.
    host->SetAddInIdentity(&identity);
    ASSERT_EQ(host->CreateAddIn(), S_OK);
    auto sinks = Export(host.Get());
    // Looks at the calls of all filters together, so nothing may have gone to HTML or RTF either.
    EXPECT_TRUE(sinks->Calls().empty());
}

TEST(ObjectExportFields, FilledInEditFieldSendsItsFormattedValueAsItsText)
{
    auto document = plat::ComPtr<FieldDocument>::Attach(new FieldDocument());
    // Set before the field is attached, so the field is in use and not being designed; only then
    // is there a value to send.
    document->workingMode = 1;
    plat::ComPtr<ITextObject> field;
    ASSERT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxEditObjCo, IID_ITextObject, field.PutVoid()), S_OK);
    plat::ComPtr<IObjComponent> core;
    field->QueryInterface(IID_IObjComponent, core.PutVoid());
    core->SetKind(kKindEdit);
    core->SetId(9);
    core->SetDocument(static_cast<IFileComponent*>(document.Get()));
    plat::ComPtr<IRectStyle> style;
    field->QueryInterface(IID_IRectStyle, style.PutVoid());
    const plat::Rect bounds{0, 0, 2000, 1000};
    style->SetRect(&bounds);
    TextFormat format;
    field->GetTextFormat(&format);
    // Two fixed decimals and a thousands separator turn the stored 1234.5 into 1,234.50, a text
    // that cannot be mistaken for the raw value.
    format.number.numericFlag = 1;
    format.number.fixedDecimalsFlag = 1;
    format.number.decimals = 2;
    format.number.thousandsFlag = 1;
    field->SetTextFormat(&format);
    // The document holds values by column record index, which the field is asked for after it has
    // its id and document.
    document->texts[core->GetColumnRecordIndex()] = "1234.5";

    auto sinks = RecordingExportSinks::Create();
    sinks->AlsoRead({DISPID_EOD_TEXTSTRING, DISPID_EOD_TEXTMARGINTOP, DISPID_EOD_TEXTRTFSTRING});
    plat::ComPtr<IDrawObject> draw;
    field->QueryInterface(IID_IDrawObject, draw.PutVoid());
    ASSERT_EQ(draw->Export(static_cast<IUnknown*>(sinks.Get()), 0, 0, 0), S_OK);

    const auto html = sinks->CallsTo(ExportSink::Html);
    ASSERT_EQ(html.size(), 1u);
    // HTML gets the filled-in field as a static text, while RTF below still gets it as an edit
    // field.
    EXPECT_EQ(html[0].kind, kKindStatic);
    EXPECT_EQ(html[0].properties.at(DISPID_EOD_TEXTSTRING).AsStr(), "1,234.50");
    // Centred: the text moves down by half of what it leaves free.
    const LONG placedTop = html[0].properties.at(DISPID_EOD_TEXTMARGINTOP).AsI4();
    // A lower bound and not an exact value, because the exact place depends on the height of the
    // text. In a field 1000 high a single line leaves enough room for more than 200 above it.
    EXPECT_GT(placedTop, format.marginTop + 200);
    const auto rtf = sinks->CallsTo(ExportSink::Rtf);
    ASSERT_EQ(rtf.size(), 1u);
    EXPECT_EQ(rtf[0].kind, kKindEdit);
    EXPECT_EQ(rtf[0].properties.at(DISPID_EOD_TEXTSTRING).AsStr(), "1,234.50");
    EXPECT_EQ(rtf[0].properties.at(DISPID_EOD_TEXTMARGINTOP).AsI4(), placedTop);
    const auto pdf = sinks->CallsTo(ExportSink::Pdf);
    // The field's frame goes out under its own kind, then its one line of text in the way a
    // label's lines do.
    ASSERT_EQ(KindsAndPhases(pdf), (std::vector<std::pair<LONG, LONG>>{{kKindEdit, 0}, {9, 6}}));
    EXPECT_NE(pdf[1].properties.at(DISPID_EOD_TEXTRTFSTRING).AsStr().find("1,234.50"), std::string::npos);
    // The value became the field's own text.
    std::string text;
    // The export has a lasting effect on the field: the formatted value replaces its text, so a
    // later GetText no longer gives what was there before.
    field->GetText(&text);
    EXPECT_EQ(text, "1,234.50");
}

// What `file` says of the file at path.
std::string Describe(const std::string& path)
{
    QProcess file;
    // The -b switch leaves the file name out of the answer, so a name can never match the words
    // the test looks for. If the program cannot be started the answer is empty and those checks
    // fail.
    file.start("file", {"-b", QString::fromStdString(path)});
    file.waitForFinished();
    return file.readAllStandardOutput().toStdString();
}

TEST_F(ObjectExport, ImagePictureIsA24BitBmpForRtfAndPdfAndAJpegForHtml)
{
    auto image = Create<IImageObject>(ProgId_VlxImageObjCo, IID_IImageObject, kKindImage);
    // A source with an alpha channel and in a format that none of the filters gets, so each file
    // has to come from a real conversion.
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    const QByteArray png = vlxtest::EncodePicture(picture, "PNG");
    ASSERT_EQ(image->SetImageBytes(png.data(), static_cast<LONG>(png.size())), S_OK);

    auto sinks = RecordingExportSinks::Create();
    sinks->SetImageFolder(folder);
    sinks->AlsoRead({DISPID_EOD_IMAGEWIDTH, DISPID_EOD_IMAGEHEIGHT, DISPID_EOD_IMAGEFILENAME});
    plat::ComPtr<IDrawObject> draw;
    image->QueryInterface(IID_IDrawObject, draw.PutVoid());
    draw->Export(static_cast<IUnknown*>(sinks.Get()), 0, 0, 0);

    const auto& names = sinks->ImageFileNames();
    // One picture file for each filter, so none of them shares a file with another.
    ASSERT_EQ(names.size(), 3u);
    for (const auto& name : names) {
        SCOPED_TRACE(name.path);
        const std::string kind = Describe(name.path);
        if (name.sink == ExportSink::Html) {
            EXPECT_NE(kind.find("JPEG"), std::string::npos) << kind;
        } else {
            EXPECT_NE(kind.find("PC bitmap"), std::string::npos) << kind;
            // Width, height and bits per pixel: the size is kept and the alpha channel is gone.
            EXPECT_NE(kind.find("30 x 20 x 24"), std::string::npos) << kind;
        }
    }
    ASSERT_EQ(sinks->Calls().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const ExportCall& call = sinks->Calls()[i];
        // Pixels become form units at 96 pixels to 1270 units, rounded down: 30 gives 396 and 20
        // gives 264.
        EXPECT_EQ(call.properties.at(DISPID_EOD_IMAGEWIDTH).AsI4(), 30 * 1270 / 96);
        EXPECT_EQ(call.properties.at(DISPID_EOD_IMAGEHEIGHT).AsI4(), 20 * 1270 / 96);
        // Calls and file names are recorded in the same order, so entry i of one belongs to entry
        // i of the other.
        EXPECT_EQ(call.properties.at(DISPID_EOD_IMAGEFILENAME).AsStr(), names[i].path);
    }

    // A frame-only phase carries no picture.
    auto frame = Export(image.Get(), 0, 0, 2);
    EXPECT_TRUE(frame->ImageFileNames().empty());
}

} // namespace
