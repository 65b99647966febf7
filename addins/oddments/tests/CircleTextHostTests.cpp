// A circle text in Shapewell's external object: creation, the ellipse by working mode and
// value, the circle option, export, handles and tracking, and the creation tracker.
#include "addins/oddments/circletext/CCircleTextKind.h"
#include "addins/oddments/tests/CircleTextTestSupport.h"
#include "addins/oddments/tests/KeptPictures.h"
#include "addins/oddments/tests/LineKindsTestSupport.h"

#include "addins/api/IAddInLibrary.h"
#include "common/RoundingAndAngles.h"
#include "objects/api/IExportObjData.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/TextFormat.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/tests/RunTool.h"

#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <tuple>

namespace {

// Tests a circle text through the interfaces of the external object that hosts it, against a
// document double and in-memory canvases. Add makes a host and places it on the document's layer;
// drawing tests then set the working mode and the object's field text, draw on a white image and
// count coloured pixels where the ellipse's left end must lie. Other tests read back rectangles,
// exported values, tracking results and creation blocks as numbers. The folder is declared before
// the document, so the document deletes the placed proxies while the folder is still there.
class CircleTextInForm : public ::testing::Test {
protected:
    OddmentsInAddInFolder folder;
    CircleTextDocument document;

    CircleTextHost Add(const plat::Rect& area, LONG id = 1)
    {
        CircleTextHost host = NewCircleTextHost(&document, area, id);
        document.Place(host);
        return host;
    }
};

// The host's line style as the drawing tests want it: a thick red outline.
void SetCircleTextRedOutline(const CircleTextHost& host)
{
    plat::ComPtr<ILineFill> lineFill;
    host.object->QueryAddInInterface(IID_ILineFill, lineFill.PutVoid());
    // A failed ASSERT leaves only this helper: the calling test is marked as failed but runs on
    // with the old line style.
    ASSERT_TRUE(lineFill);
    const LineStyleBlock line{20, kDashSolid, 0x0000FF, 5};
    lineFill->SetLineStyle(reinterpret_cast<const LONG*>(&line));
}

QImage DrawnCircleText(IDBTextAddIn* circleText)
{
    // A new canvas for each drawing keeps the ink of one case out of the next.
    QImage canvas(1200, 800, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    auto dc = plat::DeviceContext::ForImage(&canvas);
    EXPECT_EQ(circleText->Draw(dc.get(), nullptr, 0, 0), S_OK);
    return canvas;
}

// Pixels along the middle row near x that pass the test.
int CircleTextPixelsNear(const QImage& image, int x, int y, const std::function<bool(QRgb)>& test)
{
    // Looks at 31 columns by 7 rows, 217 pixels. Nothing checks the bounds, so the point must lie
    // at least 15 columns and 3 rows inside the image.
    int count = 0;
    for (int dx = -15; dx <= 15; ++dx)
        for (int dy = -3; dy <= 3; ++dy) count += test(image.pixel(x + dx, y + dy)) ? 1 : 0;
    return count;
}

} // namespace

TEST_F(CircleTextInForm, CreationMakesAFillInFieldWithACentredMultiLineLabel)
{
    // The corners come in reversed, right before left and bottom before top; the rectangle read
    // back shows that creation puts them in order.
    CircleTextHost host = NewCircleTextHost(&document, {1100, 700, 100, 200});
    ASSERT_NE(host.circleText, nullptr);
    plat::Rect rect;
    ASSERT_EQ(host.circleText->GetBoundingRect(&rect), S_OK);
    EXPECT_EQ(rect, (plat::Rect{100, 200, 1100, 700}));
    EXPECT_EQ(host.circleText->IsFillInField(), TRUE);
    std::string label;
    host.Text()->GetText(&label);
    EXPECT_EQ(label, "Circle Text");
    TextFormat format;
    host.Text()->GetTextFormat(&format);
    EXPECT_EQ(std::tuple(format.multiLine, format.hAlign, format.charFormatting), std::tuple(1, 0, 1));
    const CircleTextRecord record = host.Record();
    EXPECT_EQ(std::tuple(CircleTextField(record.group), CircleTextField(record.onValue),
                         CircleTextField(record.offValue), record.circle),
              std::tuple(std::string(), std::string("1"), std::string("0"), 0));
    EXPECT_TRUE(host.circleText->IsCommandSupported(9));
    EXPECT_FALSE(host.circleText->IsCommandSupported(5));
    EXPECT_STREQ(host.circleText->GetCircleTextOption1(), "");
}

TEST_F(CircleTextInForm, TheEllipseShowsInDesignModeAlwaysAndInFillInModeOnlyWhenOn)
{
    CircleTextHost host = Add({100, 100, 1100, 600});
    host.SetRecord("", "a");
    SetCircleTextRedOutline(host);
    // The text rectangle lies 25 units inside: its ellipse's left end is at (125, 350).
    const auto grey = [](QRgb p) { return (p & 0xFFFFFF) == 0xC0C0C0; };
    const auto red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; };
    const struct {
        int16_t mode;
        const char* value;
        bool greyOutline;
        bool redOutline;
    } cases[] = {
        {0, "", true, false},    {0, "a", true, false},  {1, "", false, false},
        {1, " a ", false, true}, {1, "A", false, false}, {1, "a\t", false, true},
    };
    // In design mode (0) the outline is grey whatever the field holds. In fill-in mode the field
    // text is compared with the on value a after outer white space is dropped, so a with spaces or
    // a tab is on, and letter case counts, so A is off and draws no outline.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " in mode " + std::to_string(c.mode));
        document.workingMode = c.mode;
        document.Text(1) = c.value;
        const QImage image = DrawnCircleText(host.circleText);
        EXPECT_EQ(CircleTextPixelsNear(image, 125, 350, grey) > 0, c.greyOutline);
        EXPECT_EQ(CircleTextPixelsNear(image, 125, 350, red) > 0, c.redOutline);
        if (c.mode == 0 && c.value[0] == 'a') KeepPicture(image, "circletext_design.png");
        if (c.mode == 1 && c.value[0] == ' ') KeepPicture(image, "circletext_on.png");
    }
    // The label is drawn in the middle.
    int inked = 0;
    // The last case left the object on, and its red outline is dark enough to count as ink here.
    // The window of columns 400 to 799 and rows 300 to 399 lies well inside the ellipse of {125,
    // 125, 1075, 575}, so the ink found is the label's.
    const QImage image = DrawnCircleText(host.circleText);
    for (int y = 300; y < 400; ++y)
        for (int x = 400; x < 800; ++x) inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(inked, 0);
}

TEST(CircleTextGeometry, TheCircleOptionTakesTheLargestCentredSquare)
{
    // The expected squares fit a centre of half the sum of the edges and a radius of half the
    // shorter side, both cut to whole numbers. For {100, 0, 201, 1000} the centre is 301 / 2 = 150
    // and 500, the radius 101 / 2 = 50. For {-5, 0, 4, 3} the centre is -1 / 2 = 0 and 3 / 2 = 1,
    // the radius 1; rounding down would move the left edge to -2.
    const struct {
        plat::Rect text;
        bool circle;
        plat::Rect ellipse;
    } cases[] = {
        {{0, 0, 2000, 1000}, true, {500, 0, 1500, 1000}},
        {{0, 0, 2000, 1000}, false, {0, 0, 2000, 1000}},
        {{100, 0, 201, 1000}, true, {100, 450, 200, 550}},
        {{-5, 0, 4, 3}, true, {-1, 0, 1, 2}}, // halves truncate towards zero
    };
    for (const auto& c : cases) EXPECT_EQ(CCircleTextKind::EllipseRect(c.text, c.circle), c.ellipse);
}

TEST_F(CircleTextInForm, ExportGivesTheTextRectangleAndTheValueOnlyWhenOnInFillInMode)
{
    CircleTextHost host = Add({75, 175, 1125, 725});
    host.SetRecord("Q", "a", "0", 1);
    EXPECT_EQ(host.circleText->FillExportData(nullptr, 0, 0, 0), E_FAIL);
    const struct {
        int16_t mode;
        const char* value;
        bool textString;
    } cases[] = {{1, " a", true}, {1, "0", false}, {0, "a", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        document.workingMode = c.mode;
        document.Text(1) = c.value;
        auto data = plat::ComPtr<RecordingExportData>::Attach(new RecordingExportData);
        ASSERT_EQ(host.circleText->FillExportData(data.Get(), 7, 8, 1), S_OK);
        EXPECT_EQ(data->order.front(), DISPID_EOD_ADDINSOBJECTID);
        EXPECT_EQ(data->values[DISPID_EOD_ADDINSOBJECTID], 5);
        // The text rectangle is 25 units inside {75, 175, 1125, 725}, so it is {100, 200, 1100,
        // 700}. The width and height ids therefore carry the right and bottom edges, not the
        // extents 1000 and 500.
        EXPECT_EQ(std::tuple(data->values[DISPID_EOD_RECTLEFT], data->values[DISPID_EOD_RECTTOP],
                             data->values[DISPID_EOD_RECTWIDTH], data->values[DISPID_EOD_RECTHEIGHT]),
                  std::tuple(100, 200, 1100, 700));
        EXPECT_EQ(data->values[DISPID_EOD_RECTROUNDED], 1);
        EXPECT_EQ(data->values[DISPID_EOD_TEXTMARGINLEFT], 0);
        EXPECT_EQ(data->strings[DISPID_EOD_CHECKBOXONVALUE], "a");
        // Looked up with find, because operator[] would add an empty entry and hide that nothing
        // was exported. When the object is on, the text goes out as a, without the space before
        // it; the on value and the label go out in each case.
        const auto value = data->strings.find(DISPID_EOD_TEXTSTRING);
        EXPECT_EQ(value != data->strings.end() ? value->second : "(none)", c.textString ? "a" : "(none)");
        EXPECT_NE(data->strings[DISPID_EOD_TEXTRTFSTRING].find("Circle Text"), std::string::npos);
    }
}

TEST_F(CircleTextInForm, HandlesTrackingAndRepaintAreaFollowTheRectangle)
{
    CircleTextHost host = Add({100, 200, 1101, 701});
    IDBTextAddIn* c = host.circleText;
    EXPECT_EQ(c->GetHandleCount(), 8);
    // Ids 100 to 103 are the corners, clockwise from the top left; 104 to 107 are the middles of
    // the top, right, bottom and left edges. Odd sums are cut: (100 + 1101) / 2 = 600 and (200 +
    // 701) / 2 = 450.
    const std::tuple<LONG, LONG, LONG> handles[] = {{100, 100, 200}, {101, 1101, 200}, {102, 1101, 701},
                                                    {103, 100, 701}, {104, 600, 200},  {105, 1101, 450},
                                                    {106, 600, 701}, {107, 100, 450}};
    for (LONG i = 0; i < 8; ++i) {
        LONG id = 0, x = 0, y = 0, reserved = 9;
        ASSERT_EQ(c->GetHandle(i, &id, &x, &y, &reserved), S_OK);
        EXPECT_EQ(std::tuple(id, x, y), handles[i]);
        EXPECT_EQ(reserved, 0);
    }
    LONG id = 0;
    EXPECT_EQ(c->GetHandle(8, &id, nullptr, nullptr, nullptr), E_FAIL);

    uint8_t flags = 0;
    LONG cx = 0, cy = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Tracking starts with the full size, 1101 - 100 = 1001 by 701 - 200 = 501, then the grabbed
    // point and the one across from it, here the middles of the right and left edges.
    ASSERT_EQ(c->BeginTrack(105, &flags, &cx, &cy, &x1, &y1, &x2, &y2), S_OK);
    EXPECT_EQ(std::tuple(flags, cx, cy, x1, y1, x2, y2), std::tuple(uint8_t{0x07}, 1001, 501, 1101, 450, 100, 450));
    flags = 0;
    ASSERT_EQ(c->BeginTrack(50, &flags, &cx, &cy, &x1, &y1, &x2, &y2), S_OK);
    EXPECT_EQ(flags, 0x03);
    EXPECT_EQ(c->BeginTrack(-1, &flags, &cx, &cy, &x1, &y1, &x2, &y2), E_FAIL);

    flags = 0;
    cx = cy = -1;
    // The top middle handle changes only the height: 701 - 100 = 601. The width keeps the -1 set
    // above, so a caller that reads both must set them first.
    EXPECT_TRUE(c->TrackTo(104, 600, 200, 600, 100, &flags, &cx, &cy));
    EXPECT_EQ(std::tuple(flags, cx, cy), std::tuple(uint8_t{0x0A}, LONG{-1}, LONG{601}));
    EXPECT_FALSE(c->TrackTo(102, 5, 5, 5, 5, &flags, &cx, &cy));
    EXPECT_EQ(std::tuple(cx, cy), std::tuple(LONG{95}, LONG{195})); // left - x, top - y
    EXPECT_FALSE(c->TrackTo(99, 0, 0, 5, 5, &flags, &cx, &cy));

    // Dragging the top-left handle past the opposite corner turns the rectangle round.
    ASSERT_EQ(c->SetHandlePoint(100, 1200, 800), S_OK);
    plat::Rect rect;
    c->GetBoundingRect(&rect);
    EXPECT_EQ(rect, (plat::Rect{1101, 701, 1200, 800}));
    // With -2000 the pair is an extent, not a point: the top left corner stays, the width becomes
    // 500, so the right edge is 1101 + 500 = 1601, and the 0 leaves the height as it was.
    ASSERT_EQ(c->SetHandlePoint(-2000, 500, 0), S_OK);
    c->GetBoundingRect(&rect);
    EXPECT_EQ(rect, (plat::Rect{1101, 701, 1601, 800}));
    EXPECT_EQ(c->SetHandlePoint(108, 0, 0), E_FAIL);

    // Design mode repaints 60 units around, fill-in mode the wider of the line and 40, plus 20.
    document.workingMode = 0;
    c->GetInvalidateRect(&rect);
    EXPECT_EQ(rect, (plat::Rect{1041, 641, 1661, 860}));
    document.workingMode = 1;
    plat::ComPtr<ILineFill> lineFill;
    host.object->QueryAddInInterface(IID_ILineFill, lineFill.PutVoid());
    const LineStyleBlock wide{100, kDashSolid, 0, 9};
    lineFill->SetLineStyle(reinterpret_cast<const LONG*>(&wide));
    c->GetInvalidateRect(&rect);
    EXPECT_EQ(rect, (plat::Rect{981, 581, 1721, 920}));
    EXPECT_TRUE(c->HitTest(1062, 800));
    EXPECT_FALSE(c->HitTest(1060, 800));
}

TEST_F(CircleTextInForm, TheCreationTrackerReportsTheExtentAndAClickMakesAnEleven100Square)
{
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    LONG mode = 1;
    ASSERT_EQ(library->BeginCreate(IID_IDBTextAddIn, static_cast<IFileComponent*>(&document), &mode), S_OK);
    EXPECT_EQ(mode, 0);
    CreationFeedback feedback;
    EXPECT_EQ(library->CreateButtonDown(100, 100, &feedback), 0);
    EXPECT_EQ(std::tuple(feedback.flags, feedback.x, feedback.y, feedback.cx, feedback.cy),
              std::tuple(15u, 100, 100, 0, 0));
    // Two moves are needed to see the lag: the extent comes from the first, 500 - 100 = 400 and
    // 300 - 100 = 200, while the finish below takes the last point, (600, 400).
    library->CreateMouseMove(500, 300, &feedback);
    library->CreateMouseMove(600, 400, &feedback);
    // The extent is the point before this move less the start.
    EXPECT_EQ(std::tuple(feedback.flags, feedback.x, feedback.cx, feedback.cy), std::tuple(15u, 600, 400, 200));
    // CreateFinish hands over a global memory block that the caller must free. It is locked only
    // to copy out the point count and the two corners.
    const auto corners = [&] {
        plat::HGLOBAL block = library->CreateFinish();
        EXPECT_EQ(plat::GlobalSize(block), 68u);
        const auto* words = static_cast<const int32_t*>(plat::GlobalLock(block));
        std::vector<int32_t> out(words, words + 5);
        plat::GlobalUnlock(block);
        plat::GlobalFree(block);
        return out;
    };
    EXPECT_EQ(corners(), (std::vector<int32_t>{2, 100, 100, 600, 400}));
    EXPECT_EQ(library->CreateFinish(), nullptr); // the points went with the finish

    EXPECT_EQ(library->CreateButtonDown(100, 100, &feedback), 0);
    // No move came between the presses, so there is no dragged size, and the second corner is set
    // 1100 units off on both axes: 100 + 1100 = 1200.
    EXPECT_EQ(library->CreateButtonDown(100, 100, &feedback), 1); // a second press completes it
    EXPECT_EQ(feedback.flags, 0u);
    EXPECT_EQ(corners(), (std::vector<int32_t>{2, 100, 100, 1200, 1200}));
    library->EndCreate();
}

TEST_F(CircleTextInForm, CopyingTakesTheRecordBlocksAndAnOwnCopyOfTheText)
{
    CircleTextHost source = Add({0, 0, 500, 500}, 1);
    source.SetRecord("G", "on", "off", 1);
    source.Text()->SetText("Other label");
    // The copy starts with another rectangle, record and label, so the values checked below must
    // have come from the source.
    CircleTextHost copy = Add({0, 0, 100, 100}, 2);
    ASSERT_EQ(copy.circleText->CopyFrom(source.circleText), S_OK);
    EXPECT_EQ(
        std::tuple(CircleTextField(copy.Record().group), CircleTextField(copy.Record().offValue), copy.Record().circle),
        std::tuple(std::string("G"), std::string("off"), 1));
    plat::Rect rect;
    copy.circleText->GetBoundingRect(&rect);
    EXPECT_EQ(rect, (plat::Rect{0, 0, 500, 500}));
    std::string label;
    copy.Text()->GetText(&label);
    EXPECT_EQ(label, "Other label");
    plat::HGLOBAL mine = nullptr, theirs = nullptr;
    copy.circleText->GetCircleTextAttributes(nullptr, nullptr, nullptr, nullptr, &mine);
    source.circleText->GetCircleTextAttributes(nullptr, nullptr, nullptr, nullptr, &theirs);
    EXPECT_NE(mine, nullptr);
    EXPECT_NE(mine, theirs);
}

TEST_F(CircleTextInForm, TheMoveImageReportsItsViewAreaAndFourRulerMarks)
{
    CircleTextHost host = Add({100, 100, 600, 400});
    QImage canvas(800, 600, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QImage blank = canvas;
    auto dc = plat::DeviceContext::ForImage(&canvas);
    plat::Rect update;
    RulerMark* marks = nullptr;
    LONG count = 0;
    ASSERT_EQ(host.circleText->DrawMoveImage(dc.get(), 50, 20, TRUE, &update, &marks, &count), S_OK);
    EXPECT_NE(canvas, blank);
    // The moved rectangle with the wider of line and 40 units around it, and a pixel more.
    EXPECT_EQ(update, (plat::Rect{109, 79, 691, 461}));
    ASSERT_EQ(count, 4);
    // The rectangle moved by (50, 20) is {150, 120, 650, 420}. The marks for ruler 1 give its left
    // and right edges, both at y 420, and those for ruler 0 its top and bottom edges, both at x
    // 650.
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> expected = {
        {1, 150, 420}, {0, 650, 120}, {1, 650, 420}, {0, 650, 420}};
    for (LONG i = 0; i < count; ++i) EXPECT_EQ(std::tuple(marks[i].ruler, marks[i].x, marks[i].y), expected[i]);
    // The marks were allocated for the caller, who frees them.
    plat::TaskMemFree(marks);
    EXPECT_EQ(host.circleText->DrawTrackImage(dc.get(), 99, 0, 0, nullptr, nullptr, nullptr), E_FAIL);
}

TEST_F(CircleTextInForm, APrintedFormShowsEveryLabelAndOnlyTheEllipseOfTheObjectThatIsOn)
{
    CircleTextHost on = Add({1270, 1270, 3810, 2540}, 1);
    // At 1270 units to the inch the objects cover one to two and three to four inches down the
    // page, so 2.5 inches, row 375 at 150 an inch, lies between them.
    CircleTextHost off = Add({1270, 3810, 3810, 5080}, 2);
    for (const CircleTextHost* host : {&on, &off}) {
        host->SetRecord("", "a");
        SetCircleTextRedOutline(*host);
    }
    document.workingMode = 1;
    document.Text(1) = "a";
    document.Text(2) = "0";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("circles.pdf"));
    {
        // This block ends before the tools run: the device context goes first, then the writer, so
        // the file is complete when it is read.
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        auto dc = plat::DeviceContext::ForPrinter(&writer);
        dc->StartDoc("circles");
        dc->StartPage();
        dc->SetMapMode(plat::MM_ANISOTROPIC);
        dc->SetWindowExt(1270, 1270);
        dc->SetViewportExt(300, 300);
        EXPECT_EQ(on.circleText->Draw(dc.get(), nullptr, 0, 0), S_OK);
        EXPECT_EQ(off.circleText->Draw(dc.get(), nullptr, 0, 0), S_OK);
        dc->EndPage();
        dc->EndDoc();
    }
    // Starts at -1 so that a run that never sets the code cannot pass.
    int exitCode = -1;
    vlxtest::ToolOutput(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    const QString words =
        QString::fromUtf8(vlxtest::ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    EXPECT_EQ(words.count(QStringLiteral("Circle Text")), 2) << words.toStdString();
    const QString prefix = dir.filePath(QStringLiteral("page"));
    vlxtest::ToolOutput(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-singlefile"),
                         QStringLiteral("-png"), pdf, prefix});
    const QImage page = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    KeepPicture(page, "circletext_printed.png");
    // Red ink above and below the line between the two objects (375 pixels at 150 an inch,
    // wherever the page's margin puts them).
    const auto redRows = [&](int from, int to) {
        int count = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb p = page.pixel(x, y);
                count += qRed(p) > 150 && qGreen(p) < 120 && qBlue(p) < 120 ? 1 : 0;
            }
        return count;
    };
    EXPECT_GT(redRows(0, 375), 0);
    EXPECT_EQ(redRows(375, page.height()), 0);
}

TEST_F(CircleTextInForm, TheShadowIsTheDarkOutlineMovedByTheShadowWidth)
{
    CircleTextHost host = Add({100, 100, 600, 400});
    document.workingMode = 0;
    host.object->SetShadowStyle(2); // down and to the right
    host.object->SetShadowOffset(8);
    const int w = LineWidthFromIndex(8);
    QImage canvas(800, 600, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        auto dc = plat::DeviceContext::ForImage(&canvas);
        ASSERT_EQ(host.circleText->DrawShadow(dc.get(), nullptr, 0, 0), S_OK);
    }
    const auto dark = [](QRgb p) { return (p & 0xFFFFFF) == 0x333333; };
    // The text rectangle's ellipse has its left end at (125, 250).
    EXPECT_GT(CircleTextPixelsNear(canvas, 125 + w, 250 + w, dark), 0);
    // This holds only while the shadow width moves the outline clear of the window's 15 columns to
    // each side.
    EXPECT_EQ(CircleTextPixelsNear(canvas, 125, 250, dark), 0); // nothing where the object itself lies
    EXPECT_EQ(host.circleText->DrawShadow(nullptr, nullptr, 0, 0), E_FAIL);
}

// Print preview and print draw on the same printing device: the design outline is for the
// screen only, as in exported files, so neither shows it.
TEST_F(CircleTextInForm, TheDesignOutlineStaysOffPaper)
{
    CircleTextHost host = Add({100, 100, 1100, 600});
    host.SetRecord("", "a");
    document.workingMode = 0;
    const auto grey = [](QRgb p) { return (p & 0xFFFFFF) == 0xC0C0C0; };
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "printing" : "screen");
        QImage canvas(1200, 800, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            auto dc = plat::DeviceContext::ForImage(&canvas);
            // Only this flag differs between the passes. The screen pass also proves that the
            // checked spot is where the outline would be.
            dc->m_bPrinting = printing;
            EXPECT_EQ(host.circleText->Draw(dc.get(), nullptr, 0, 0), S_OK);
        }
        EXPECT_EQ(CircleTextPixelsNear(canvas, 125, 350, grey) > 0, !printing);
    }
}
