// The arrow line in Shapewell's external object on a form document: creation, its stored
// block, the outline of its heads, hitting, drag images, rotation, export and the library's
// creation tracker.
#include "addins/oddments/tests/LineKindsTestSupport.h"

#include "addins/oddments/lines/ArrowLineShape.h"
#include "common/ArchiveBlocks.h"
#include "objects/api/IExportObjData.h"
#include "objects/api/IRectStyle.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"

#include <QImage>

#include <cstring>

namespace {

// Checks the arrow line add-in inside host objects on a form document, through its records, stored
// bytes, outline, pixels and exported values. Each test gets a fresh document, and NewArrow
// creates a host with its line between two points; changes go in through the add-in or its host
// and are mostly read back with RecordOf. The creation tests drive the library instead, in the
// order BeginCreate, button down, mouse move, CreateFinish, EndCreate. Blocks and strings handed
// out by the calls are freed by the tests.
class ArrowLineInForm : public ::testing::Test {
protected:
    LineHost<IArrowLineAddIn> NewArrow(plat::Point start, plat::Point end)
    {
        return NewLineHost<IArrowLineAddIn>(document.Get(), IID_IArrowLineAddIn, start, end);
    }

    // Declared ahead of the document, so it is set up before the document is made and goes away
    // after it.
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> document = NewFormDocument();
};

// Returns a copy, so a change to it reaches the line only through SetArrowLine. If the call fails,
// the test is marked failed but goes on with the record's defaults.
ArrowLineRecord RecordOf(IArrowLineAddIn* arrow)
{
    ArrowLineRecord record;
    EXPECT_EQ(arrow->GetArrowLine(&record), S_OK);
    return record;
}

LineStyleBlock HostLineOf(IObjComponent* host)
{
    plat::ComPtr<ILineStyle> style;
    EXPECT_EQ(host->QueryAddInInterface(IID_ILineStyle, style.PutVoid()), S_OK);
    LineStyleBlock block;
    // EXPECT_EQ does not leave the function, so a missing interface has to be caught here before
    // the call. The cast relies on LineStyleBlock being laid out as a run of LONGs.
    if (style) style->GetLineStyle(reinterpret_cast<LONG*>(&block));
    return block;
}

void SetHostLine(IObjComponent* host, const LineStyleBlock& block)
{
    plat::ComPtr<ILineStyle> style;
    // ASSERT_EQ only leaves this helper; the calling test carries on, with the host's line
    // unchanged.
    ASSERT_EQ(host->QueryAddInInterface(IID_ILineStyle, style.PutVoid()), S_OK);
    style->SetLineStyle(reinterpret_cast<const LONG*>(&block));
}

QImage WhiteCanvas()
{
    QImage canvas(400, 300, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before images can be compared.
    canvas.fill(Qt::white);
    return canvas;
}

} // namespace

TEST_F(ArrowLineInForm, AClickGivesALineOf1000UnitsAndADragKeepsItsEnd)
{
    // Up to 50 units on both axes counts as a click and puts the end 1000 to the right: 500 + 1000
    // = 1500. Going further on one axis, in either direction, is enough for a drag, so 449 and 649
    // (51 units back) keep their ends.
    const struct {
        plat::Point end;
        plat::Point expected;
    } cases[] = {
        {{500, 700}, {1500, 700}}, // no drag
        {{550, 750}, {1500, 700}}, // 50 units on both axes is still a click
        {{551, 700}, {551, 700}},  // 51 units keep the dragged end
        {{449, 700}, {449, 700}},  {{500, 649}, {500, 649}},
    };
    for (const auto& c : cases) {
        auto host = NewArrow({500, 700}, c.end);
        ASSERT_NE(host.addIn, nullptr);
        const ArrowLineRecord r = RecordOf(host.addIn);
        EXPECT_EQ(r.startX, 500);
        EXPECT_EQ(r.startY, 700);
        EXPECT_EQ(r.endX, c.expected.x) << c.end.x << "," << c.end.y;
        EXPECT_EQ(r.endY, c.expected.y) << c.end.x << "," << c.end.y;
    }
}

TEST_F(ArrowLineInForm, StoresItsRecordAsOneBlockWithTheHostsLineAndRestoresIt)
{
    auto host = NewArrow({100, 200}, {1100, 200});
    // A colour set through the host's line interface is the one stored.
    LineStyleBlock line = HostLineOf(host.object.Get());
    line.colour = 0x0000FF;
    SetHostLine(host.object.Get(), line);
    const std::vector<uint8_t> bytes = StoredBytes(host.addIn);
    // A four-byte size, 0x30 = 48, and twelve 32-bit values: 4 + 12 * 4 = 52.
    ASSERT_EQ(bytes.size(), 52u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0x30, 0, 0, 0}));
    // The four coordinates come first; further on are the line width 13, the colour just set, and
    // at the end the head's angle 30 and length 150.
    const int32_t expected[12] = {100, 200, 1100, 200, 0, 3, 13, 0x0000FF, 3, 0, 30, 150};
    EXPECT_EQ(std::memcmp(bytes.data() + 4, expected, sizeof expected), 0);

    auto loaded = NewArrow({0, 0}, {0, 0});
    // The line being loaded into was made with other points and the default colour, so a match can
    // only come from the block.
    ASSERT_EQ(LoadBytes(loaded.addIn, bytes), S_OK);
    const ArrowLineRecord restored = RecordOf(loaded.addIn);
    EXPECT_EQ(std::memcmp(&restored, expected, sizeof expected), 0);
    // Loading hands the line fields to the host.
    EXPECT_EQ(HostLineOf(loaded.object.Get()).colour, 0x0000FFu);
    // Storing the loaded line again must give the same bytes, so nothing is lost or altered on the
    // way through.
    EXPECT_EQ(StoredBytes(loaded.addIn), bytes);
}

TEST_F(ArrowLineInForm, ShortBlocksKeepDefaultsAndCutBlocksFailWithTheirReason)
{
    auto host = NewArrow({0, 0}, {0, 0});
    // An older, shorter block: the points only.
    const int32_t points[4] = {10, 20, 30, 40};
    // The size says 16 bytes, just enough for the four coordinates. The fields behind them are not
    // in the block and keep their defaults, as the length 150 and weight index 3 show.
    std::vector<uint8_t> shorter{16, 0, 0, 0};
    shorter.insert(shorter.end(), reinterpret_cast<const uint8_t*>(points),
                   reinterpret_cast<const uint8_t*>(points) + 16);
    ASSERT_EQ(LoadBytes(host.addIn, shorter), S_OK);
    const ArrowLineRecord r = RecordOf(host.addIn);
    EXPECT_EQ(r.endY, 40);
    EXPECT_EQ(r.arrowLength, 150);
    EXPECT_EQ(r.weightIndex, 3);

    // The size promises 48 bytes but only three follow, so reading runs out in the middle of the
    // record.
    std::vector<uint8_t> cut{48, 0, 0, 0, 1, 2, 3};
    EXPECT_THROW(LoadBytes(host.addIn, cut), plat::ArchiveException);
    // The reason stays with the add-in after the exception and is fetched through its error
    // interface.
    auto errors = plat::ComPtr<IUnknown>(host.addIn).As<IErrorSource>(IID_IErrorSource);
    ASSERT_TRUE(errors);
    char* message = nullptr;
    int64_t offset = -1;
    ASSERT_EQ(errors->GetLastErrorInfo(&message, &offset), S_OK);
    // Has to stop the test on null, because building a std::string from a null pointer is
    // undefined.
    ASSERT_NE(message, nullptr);
    EXPECT_NE(std::string(message).find("Arrow line record"), std::string::npos) << message;
    // The caller owns the message text. The check before it is an EXPECT, so the text is freed
    // even when that check fails.
    plat::TaskMemFree(message);
    // The record is left as it was.
    EXPECT_EQ(RecordOf(host.addIn).endY, 40);
}

TEST(ArrowLineShape, HeadsShareTheLineAndTheLineStopsAtSolidAndHollowBases)
{
    ArrowLineRecord r;
    r.startX = 0;
    // Two heads of 150 need 300 units, so each is cut to half the line, 100. Both bases then meet
    // at x = 100 and no line is left between them.
    r.endX = 200; // shorter than two heads of 150
    ArrowLineShape shape = ArrowLineShapeOf(r);
    // Both heads are optional and dereferenced below, so the test must stop here if one is
    // missing.
    ASSERT_TRUE(shape.startHead && shape.endHead);
    EXPECT_EQ(shape.lineStart, (plat::Point{100, 0}));
    EXPECT_EQ(shape.lineEnd, (plat::Point{100, 0}));
    EXPECT_EQ(shape.startHead->side1.x, 100);
    EXPECT_EQ(shape.endHead->side1.x, 100);
    // Half width: 100 * tan(15 degrees).
    EXPECT_EQ(std::abs(shape.startHead->side1.y), 26);

    // One head exactly as long as the line draws as the head alone.
    r.endX = 150;
    r.arrowEnds = kArrowHeadAtEnd;
    shape = ArrowLineShapeOf(r);
    EXPECT_FALSE(shape.startHead);
    // The head takes all 150 units, so its base lies on the line's start and the line has no
    // length.
    EXPECT_EQ(shape.lineStart, shape.lineEnd);
    // Open heads leave the line running to the tips.
    r.arrowType = 2;
    shape = ArrowLineShapeOf(r);
    EXPECT_EQ(shape.lineEnd, (plat::Point{150, 0}));

    // Crafted angles and coordinates give bounded points, never undefined conversions.
    r = ArrowLineRecord{};
    r.startX = INT32_MIN;
    // The distance between the ends, 4294967295, does not fit in 32 bits, and half of 180 degrees
    // is 90, where the tangent grows without bound.
    r.endX = INT32_MAX;
    r.arrowAngle = 180;
    r.arrowLength = INT32_MAX;
    shape = ArrowLineShapeOf(r);
    EXPECT_TRUE(shape.startHead.has_value());
}

TEST_F(ArrowLineInForm, HitsTheBandAndTheHeadsButNotBeside)
{
    auto host = NewArrow({1000, 1000}, {3000, 1000});
    ArrowLineRecord r = RecordOf(host.addIn);
    // Half of 90 degrees has a tangent of 1, so a head is as wide to either side as the distance
    // from its tip.
    r.arrowAngle = 90; // heads 150 long, 150 wide to either side
    host.addIn->SetArrowLine(&r);
    EXPECT_TRUE(host.addIn->HitTest(2000, 1040)); // the band: 80 / 2 + 1
    EXPECT_FALSE(host.addIn->HitTest(2000, 1042));
    // 120 units from the tip the head reaches 120 to either side, which covers an offset of 100.
    // At 1020 it reaches only 20, so the same offset misses.
    EXPECT_TRUE(host.addIn->HitTest(1120, 1100));  // inside the start head
    EXPECT_TRUE(host.addIn->HitTest(2880, 900));   // inside the end head
    EXPECT_FALSE(host.addIn->HitTest(1020, 1100)); // beside the start head's tip
}

TEST_F(ArrowLineInForm, DragTrackAndRotateImagesDrawnTwiceLeaveTheCanvasUnchanged)
{
    auto host = NewArrow({40, 60}, {300, 200});
    QImage canvas = WhiteCanvas();
    const QImage before = canvas;
    auto dc = plat::DeviceContext::ForImage(&canvas);
    plat::Rect update;
    RulerMark* marks = nullptr;
    LONG count = 0;
    // The marks give the moved start, 40 + 10 and 60 + 5. Their array is allocated by the call and
    // freed here.
    ASSERT_EQ(host.addIn->DrawMoveImage(dc.get(), 10, 5, TRUE, &update, &marks, &count), S_OK);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(marks[0].ruler, 1);
    EXPECT_EQ(marks[1].ruler, 0);
    EXPECT_EQ(marks[0].x, 50);
    EXPECT_EQ(marks[0].y, 65);
    plat::TaskMemFree(marks);
    // Without this check, a call that drew nothing would also pass the comparison with the clean
    // canvas below.
    EXPECT_NE(canvas, before);
    // The same offset again inverts the same pixels back. The update rectangle and the marks may
    // be left out.
    host.addIn->DrawMoveImage(dc.get(), 10, 5, TRUE, nullptr, nullptr, nullptr);
    EXPECT_EQ(canvas, before);

    // Under an XOR pen two passes cancel out pixel by pixel in whatever order, so the track and
    // rotate images may overlap each other.
    dc->SetROP2(plat::R2_XORPEN);
    for (int pass = 0; pass < 2; ++pass) {
        host.addIn->DrawTrackImage(dc.get(), 2, 250, 40, nullptr, nullptr, nullptr);
        host.addIn->DrawRotateImage(dc.get(), 1, 100, 250, nullptr);
    }
    EXPECT_EQ(canvas, before);
}

TEST_F(ArrowLineInForm, RotatingByTheEndTurnsItAboutTheMidpoint)
{
    auto host = NewArrow({0, 0}, {1000, 0});
    LONG cx = 0, cy = 0;
    host.addIn->GetRotateCenter(&cx, &cy);
    EXPECT_EQ(cx, 500);
    // Only the direction from the centre (500, 0) to the mouse counts, not its distance of 3000.
    // The end stays 500 from the centre and lands at (500, 500), and the start goes opposite, to
    // (500, -500).
    ASSERT_EQ(host.addIn->Rotate(2, 500, 3000), S_OK);
    const ArrowLineRecord r = RecordOf(host.addIn);
    EXPECT_EQ(r.endX, 500);
    EXPECT_EQ(r.endY, 500);
    EXPECT_EQ(r.startX, 500);
    EXPECT_EQ(r.startY, -500);
    // The heads stay with their ends.
    EXPECT_EQ(r.arrowEnds, 3);
}

TEST_F(ArrowLineInForm, ExportPutsTheStoredPointsWhateverTheOffset)
{
    auto host = NewArrow({100, 200}, {1100, 200});
    auto data = plat::ComPtr<RecordingExportData>::Attach(new RecordingExportData);
    ASSERT_EQ(host.addIn->FillExportData(data.Get(), 77, 88, 1), S_OK);
    // The object id has to be put first. The map of values keeps no order, so this is checked
    // separately.
    EXPECT_EQ(data->order.front(), DISPID_EOD_ADDINSOBJECTID);
    // The offsets 77 and 88 appear nowhere, and the width and height entries carry the end point
    // (1100, 200), not the extent of 1000 by 0. Comparing whole maps also catches an entry too
    // many.
    const std::map<DISPID, int32_t> expected = {
        {DISPID_EOD_ADDINSOBJECTID, 3},   {DISPID_EOD_RECTBORDERCOLOR, 0}, {DISPID_EOD_RECTBORDERSTYLE, 0},
        {DISPID_EOD_RECTBORDERWIDTH, 13}, {DISPID_EOD_RECTLEFT, 100},      {DISPID_EOD_RECTTOP, 200},
        {DISPID_EOD_RECTWIDTH, 1100},     {DISPID_EOD_RECTHEIGHT, 200},    {DISPID_EOD_ARROWANGLE, 30},
        {DISPID_EOD_ARROWDIRECTION, 3},   {DISPID_EOD_ARROWLENGTH, 150},   {DISPID_EOD_ARROWTYPE, 0},
    };
    EXPECT_EQ(data->values, expected);
    EXPECT_EQ(host.addIn->FillExportData(nullptr, 0, 0, 0), E_FAIL);
}

TEST_F(ArrowLineInForm, TheLibraryTracksAPressAndDragOrTwoClicks)
{
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    // Mode 0 is a press and drag, mode 1 two separate clicks.
    for (LONG mode : {0, 1}) {
        LONG chosen = mode;
        ASSERT_EQ(library->BeginCreate(IID_IArrowLineAddIn, document.Get(), &chosen), S_OK);
        EXPECT_EQ(chosen, mode);
        CreationFeedback feedback;
        // A recognisable upper half shows whether the call writes it or leaves it alone.
        feedback.flags = 0xABCD0000;
        EXPECT_EQ(library->CreateButtonDown(20, 30, &feedback), 0);
        // Clicked out, the line says it takes two clicks; dragged, it leaves the count alone.
        EXPECT_EQ(feedback.flags, mode == 1 ? 0x01020003u : 0xABCD0003u);
        // The points are taken from the feedback, not from the mouse position, because the
        // finished block must match what the tracker reported.
        const plat::Point start{feedback.x, feedback.y};
        ASSERT_EQ(library->CreateMouseMove(120, 90, &feedback), S_OK);
        const plat::Point end{feedback.x, feedback.y};
        if (mode == 1) {
            // The second click returns 1 and clears the lower half of the flags: the creation is
            // complete.
            EXPECT_EQ(library->CreateButtonDown(120, 90, &feedback), 1);
            EXPECT_EQ(feedback.flags & 0xFFFF, 0u);
        }
        plat::HGLOBAL block = library->CreateFinish();
        ASSERT_NE(block, nullptr);
        // Four 32-bit coordinates, start before end. The size must hold before 16 bytes are copied
        // out.
        ASSERT_EQ(plat::GlobalSize(block), 16u);
        int32_t ends[4];
        std::memcpy(ends, plat::GlobalLock(block), sizeof ends);
        plat::GlobalUnlock(block);
        EXPECT_EQ((plat::Point{ends[0], ends[1]}), start);
        EXPECT_EQ((plat::Point{ends[2], ends[3]}), end);
        plat::GlobalFree(block);
        library->EndCreate();
    }
    // Without a creation document nothing is tracked.
    CreationFeedback feedback;
    // A return of 1 ends the creation at once, where a tracked first press returns 0.
    EXPECT_EQ(library->CreateButtonDown(0, 0, &feedback), 1);
    EXPECT_EQ(library->CreateFinish(), nullptr);
}

TEST_F(ArrowLineInForm, TheRubberBandFollowsTheMouseOverTheViewAndLeavesNothingBehind)
{
    LentView view(document.Get());
    QImage& picture = view.picture;
    const QRect all = picture.rect();

    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    for (LONG mode : {0, 1}) {
        LONG chosen = mode;
        ASSERT_EQ(library->BeginCreate(IID_IArrowLineAddIn, document.Get(), &chosen), S_OK);
        CreationFeedback feedback;
        library->CreateButtonDown(20, 30, &feedback);
        ASSERT_EQ(library->CreateMouseMove(300, 200, &feedback), S_OK);
        // Keeps the picture with the first band, to compare with what later moves draw.
        const QImage shown = picture;
        EXPECT_GT(DarkPixels(shown, all), 0) << "mode " << mode;
        library->CreateMouseMove(300, 200, &feedback); // same point: nothing redrawn
        EXPECT_EQ(picture, shown);
        library->CreateMouseMove(400, 100, &feedback);
        EXPECT_NE(picture, shown);
        if (mode == 1) {
            EXPECT_EQ(library->CreateButtonDown(400, 100, &feedback), 1);
            EXPECT_EQ(picture, view.blank) << "the closing click takes the band away";
        }
        plat::HGLOBAL block = library->CreateFinish();
        // A drag has no closing click, so here CreateFinish removes the band. After two clicks it
        // is already gone, and finishing must not draw it again.
        EXPECT_EQ(picture, view.blank) << "mode " << mode;
        plat::GlobalFree(block);
        library->EndCreate();
    }

    // A view that lends no context: the creation goes on without a band.
    view.ExpectCreationWithoutContext(library.Get(), IID_IArrowLineAddIn);
}

TEST_F(ArrowLineInForm, ANewLineTakesItsEndsFromTheCreationBlock)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, 16);
    const int32_t ends[4] = {100, 200, 900, 650};
    std::memcpy(plat::GlobalLock(block), ends, sizeof ends);
    plat::GlobalUnlock(block);
    // The points passed here lie within a click's reach and would give a line of 1000 units; the
    // block has to win over them.
    auto host = NewLineHost<IArrowLineAddIn>(document.Get(), IID_IArrowLineAddIn, {0, 0}, {5, 5}, block);
    const ArrowLineRecord r = RecordOf(host.addIn);
    // Compares only the first 16 bytes of the record, its start and end points.
    EXPECT_EQ(std::memcmp(&r, ends, sizeof ends), 0);
    // The caller keeps the block.
    EXPECT_EQ(plat::GlobalFree(block), nullptr);
}
