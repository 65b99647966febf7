// A rotated text in Shapewell's external text object on a form document: creation, records,
// angles, copies, handles, export and the property page of a selection.
#include "addins/oddments/tests/ReelTextTestSupport.h"

#include "addins/oddments/tests/LentView.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/pages/CReelTextPropPageA.h"
#include "document/api/testing/NullFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/testing/RecordingExportSinks.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ui/PropertySheet.h"
#include "platform/tests/TestSupport.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>
#include <utility>

namespace {

// A document whose view shows document units one to one and snaps nothing.
class ReelIdentityDocument : public NullFileComponent {
public:
    // The document lives on the test's stack, so it takes one reference on itself and keeps it.
    // Balanced AddRef and Release calls from the library then cannot bring the count down to zero.
    ReelIdentityDocument() { AddRef(); }

protected:
    // Both accepted ids get the same IFileComponent pointer. The explicit cast matters because the
    // result travels as void*, which no longer knows which base it points to. Other interface ids
    // get null.
    void* FindInterface(REFIID iid) override
    {
        return iid == IID_IUnknown || iid == IID_IFileComponent ? static_cast<IFileComponent*>(this) : nullptr;
    }
};

// The folder is declared before the document, so it is built first and destroyed last, and the
// add-in folder is in place for the document's whole life.
class ReelTextInForm : public ::testing::Test {
protected:
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> document = NewFormDocument();

    // Asks the add-in inside the host, not the host object itself, for its text interface. The
    // result code is not checked here.
    plat::ComPtr<ITextObject> HostText(const ReelTextHost& host)
    {
        plat::ComPtr<ITextObject> text;
        host.object->QueryAddInInterface(IID_ITextObject, text.PutVoid());
        return text;
    }
    plat::ComPtr<ILineFill> HostLineFill(const ReelTextHost& host)
    {
        plat::ComPtr<ILineFill> lineFill;
        host.object->QueryAddInInterface(IID_ILineFill, lineFill.PutVoid());
        return lineFill;
    }
    // Loads a record holding angle degrees into a new rotated text.
    ReelTextHost HostAtAngle(double degrees, const ReelTextBox& corners = MakeLevelReelBox(0, 0, 2000, 500))
    {
        // The area given here is only a starting box. The record loaded below brings its own
        // corners.
        ReelTextHost host = NewReelTextHost(document.Get(), {0, 0, 2000, 500});
        // Starts from the attributes the new object reports, so that the loaded record differs
        // from them in the angle alone.
        ReelTextAttributes record = ReelAttributesOf(host.reel);
        record.angle = degrees;
        // Corners and angle are separate fields of the record, and nothing here makes them agree.
        // With the default corners the box stays level while the angle says, for example, 37.8; a
        // test that needs both to match turns the corners first with SetReelBoxSize.
        EXPECT_EQ(LoadReelText(host.reel, ReelTextRecordBytes(corners, "Turned", record, 184)), S_OK);
        return host;
    }
};

TEST_F(ReelTextInForm, ANewObjectIsLevelWithItsInitialTextAndNoBorder)
{
    ReelTextHost host = NewReelTextHost(document.Get(), {100, 200, 1601, 601});
    ASSERT_NE(host.reel, nullptr);
    std::string text;
    ReelTextBox points{};
    LONG angle = -1;
    const ReelTextAttributes record = ReelAttributesOf(host.reel, &text, &points, &angle);
    EXPECT_EQ(text, "Rotate Text");
    EXPECT_EQ(record.line.dashStyle, kDashNone);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(host.reel->GetFitText(), FALSE);
    EXPECT_EQ(points, MakeLevelReelBox(100, 200, 1601, 601));
    // Point 4 is the middle of the top edge. Its x is (100 + 1601) / 2 = 850.5, cut to 850.
    EXPECT_EQ(points[4], plat::Point(850, 200));
    EXPECT_EQ(host.reel->GetBoxWidth(), 1501);
    EXPECT_EQ(host.reel->GetHandleCount(), 8);
    EXPECT_EQ(host.reel->GetRotateHandleCount(), 2);
    EXPECT_TRUE(host.reel->IsCommandSupported(2));
    EXPECT_FALSE(host.reel->IsCommandSupported(1));
}

TEST_F(ReelTextInForm, AClickWithoutDraggingMakesA1500By400Box)
{
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    // With document units equal to view units and no snapping, the mouse positions below are also
    // the expected corner coordinates.
    ReelIdentityDocument view;
    // Mode 0 finishes after a single click without any movement and gets the fixed box. Mode 1
    // gives a second point and gets the box between the two clicks.
    for (LONG mode : {0, 1}) {
        SCOPED_TRACE(mode);
        LONG chosen = mode;
        ASSERT_EQ(library->BeginCreate(IID_IReelTextAddIn, static_cast<IFileComponent*>(&view), &chosen), S_OK);
        EXPECT_EQ(chosen, mode);
        CreationFeedback feedback;
        // CreateButtonDown returns 0 while the creation still waits for input and 1 once a click
        // has completed it.
        EXPECT_EQ(library->CreateButtonDown(1000, 1000, &feedback), 0);
        // Only the low 16 bits are compared, so whatever the upper bits hold does not matter here.
        EXPECT_EQ(feedback.flags & 0xFFFF, 3u);
        EXPECT_EQ(std::pair(CreationClicksTaken(feedback), CreationClicksNeeded(feedback)), std::pair(1, 2));
        if (mode == 1) {
            library->CreateMouseMove(3000, 1800, &feedback);
            EXPECT_EQ(library->CreateButtonDown(3000, 1800, &feedback), 1); // the second click completes it
        }
        // CreateFinish hands over a global memory block. From here the test owns it and has to
        // unlock and free it.
        plat::HGLOBAL block = library->CreateFinish();
        ASSERT_NE(block, nullptr);
        // A 32-bit point count and eight points of two 32-bit coordinates: 4 + 8 * 8 = 68 bytes.
        EXPECT_EQ(plat::GlobalSize(block), 68u);
        const auto* bytes = static_cast<const int32_t*>(plat::GlobalLock(block));
        EXPECT_EQ(bytes[0], 8);
        // After the count, point i lies at indexes 1 + 2i and 2 + 2i, so point 0 is at 1 and 2,
        // and point 2, the opposite corner, at 5 and 6.
        const plat::Point p0{bytes[1], bytes[2]};
        const plat::Point p2{bytes[5], bytes[6]};
        const plat::Point size = p2 - p0;
        // In mode 1 the size comes from the two clicks: 3000 - 1000 = 2000 wide and 1800 - 1000 =
        // 800 high.
        if (mode == 0) EXPECT_EQ(size, plat::Point(1500, 400));
        else EXPECT_EQ(size, plat::Point(2000, 800));
        // Corner 1 shares its x with corner 2 and its y with corner 0, so the corners run round
        // the box instead of crossing it.
        EXPECT_EQ(plat::Point(bytes[3], bytes[4]), plat::Point(p2.x, p0.y));
        plat::GlobalUnlock(block);
        plat::GlobalFree(block);
        // The block is given out once. A second call before EndCreate finds nothing left to hand
        // over.
        EXPECT_EQ(library->CreateFinish(), nullptr);
        library->EndCreate();
    }
}

TEST_F(ReelTextInForm, TheCreationFrameFollowsTheMouseOverTheViewAndLeavesNothingBehind)
{
    LentView view(document.Get());
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    for (LONG mode : {0, 1}) {
        SCOPED_TRACE(mode);
        LONG chosen = mode;
        ASSERT_EQ(library->BeginCreate(IID_IReelTextAddIn, document.Get(), &chosen), S_OK);
        CreationFeedback feedback;
        library->CreateButtonDown(20, 30, &feedback);
        // The start is taken from the feedback and not from the mouse position, because the
        // feedback holds the point the creation really used, in document units.
        const plat::Point start{feedback.x, feedback.y};
        library->CreateMouseMove(300, 200, &feedback);
        // The frame in view pixels: a row through its middle crosses its two sides.
        plat::Rect frame{start.x, start.y, feedback.x, feedback.y};
        // DocToClient converts in place, so the rectangle holds pixels from here on and can be
        // compared with the picture.
        document->DocToClient(&frame.left, &frame.top);
        document->DocToClient(&frame.right, &frame.bottom);
        const int middle = (frame.top + frame.bottom) / 2;
        // Two dark runs are the left and right sides. A filled box would give one run, and a frame
        // that was not drawn none.
        EXPECT_EQ(view.DarkRunsInRow(middle), 2);
        EXPECT_LT(qGray(view.picture.pixel(frame.left, middle)), 160);
        EXPECT_LT(qGray(view.picture.pixel(frame.right - 1, middle)), 160); // the right edge is outside
        EXPECT_EQ(view.DarkRunsInRow(frame.bottom + 5), 0);
        const QImage shown = view.picture;
        library->CreateMouseMove(300, 200, &feedback); // same point: nothing redrawn
        EXPECT_EQ(view.picture, shown);
        // The frame shrinks from a bottom near 200 to one near 100. The row checked below, about
        // (30 + 200) / 2 + 50 = 165, crosses the old frame but lies under the new one, so a dark
        // pixel there would be a leftover.
        library->CreateMouseMove(100, 100, &feedback);
        EXPECT_NE(view.picture, shown);
        EXPECT_EQ(view.DarkRunsInRow(middle + 50), 0) << "the old frame is gone";
        // Mode 1 needs its second click before the creation can finish. Mode 0 finishes straight
        // after the mouse has moved.
        if (mode == 1) {
            EXPECT_EQ(library->CreateButtonDown(100, 100, &feedback), 1);
        }
        plat::HGLOBAL block = library->CreateFinish();
        ASSERT_NE(block, nullptr);
        // Finishing has to take the last frame off the view as well, so the picture must equal the
        // one from before the creation, pixel for pixel.
        EXPECT_EQ(view.picture, view.blank);
        plat::GlobalFree(block);
        library->EndCreate();
    }

    // A view that lends no context: the creation goes on without a frame.
    view.ExpectCreationWithoutContext(library.Get(), IID_IReelTextAddIn);
}

TEST_F(ReelTextInForm, StoringAndLoadingRestoresPointsTextFitTextAndFormat)
{
    ReelTextHost source = HostAtAngle(30);
    // The format is changed through the host's text interface, while the record is read through
    // the add-in's own, so the test also shows that both work on the same data.
    auto text = HostText(source);
    TextFormat format;
    text->GetTextFormat(&format);
    format.hAlign = kTextAlignRight;
    format.multiLine = 1;
    format.font.lfHeight = 28;
    text->SetTextFormat(&format);
    // Read after the format change. SetReelTextAttributes below passes the whole record back, and
    // an older copy would undo the alignment and font height just set.
    ReelTextAttributes record = ReelAttributesOf(source.reel);
    ReelTextBox corners = MakeLevelReelBox(0, 0, 2000, 500);
    SetReelBoxSize(corners, 500, 2000, 30);
    // The last two arguments are the angle in whole degrees and Fit Text. They have to agree with
    // the turned corners and with the values expected after loading.
    source.reel->SetReelTextAttributes(reinterpret_cast<const uint8_t*>(&record), "Two\r\nlines", corners.data(), 30,
                                       1);
    const std::vector<uint8_t> saved = StoreReelText(source.reel);

    // The small box differs from the saved one on purpose, so the points read back can only have
    // come from the record.
    ReelTextHost loaded = NewReelTextHost(document.Get(), {0, 0, 10, 10});
    ASSERT_EQ(LoadReelText(loaded.reel, saved), S_OK);
    std::string loadedText;
    ReelTextBox points{};
    const ReelTextAttributes back = ReelAttributesOf(loaded.reel, &loadedText, &points);
    EXPECT_EQ(points, corners);
    EXPECT_EQ(loadedText, "Two\r\nlines");
    EXPECT_EQ(loaded.reel->GetFitText(), TRUE);
    EXPECT_EQ(back.format.hAlign, kTextAlignRight);
    EXPECT_EQ(back.font.lfHeight, 28);
    EXPECT_EQ(loaded.reel->GetAngle(), 30);
    // Storing the loaded object again must give the same bytes, which also covers the fields that
    // are not compared one by one above.
    EXPECT_EQ(StoreReelText(loaded.reel), saved);
}

TEST_F(ReelTextInForm, ADamagedRecordSaysWhyAndWhere)
{
    ReelTextHost host = NewReelTextHost(document.Get(), {0, 0, 1000, 400});
    std::vector<uint8_t> bytes = ReelTextRecordBytes(MakeLevelReelBox(0, 0, 100, 100), "abc", {}, 184);
    // The points take 64 bytes, the text 1 + 3 and the block length 4, so the attribute block
    // starts at byte 72. Cutting at 90 leaves 18 of its 184 bytes.
    bytes.resize(90);
    EXPECT_ANY_THROW(LoadReelText(host.reel, bytes));
    // The exception alone does not carry the text for the user. The same add-in object keeps the
    // message and the offset of its last error and gives them out here.
    auto errors = plat::ComPtr<IReelTextAddIn>(host.reel).As<IErrorSource>(IID_IErrorSource);
    ASSERT_TRUE(errors);
    char* message = nullptr;
    // Starts at -1 so that the check for zero or more fails if the call leaves the offset
    // untouched.
    int64_t offset = -1;
    ASSERT_EQ(errors->GetLastErrorInfo(&message, &offset), S_OK);
    ASSERT_NE(message, nullptr);
    EXPECT_NE(std::string(message).find("Rotated text record"), std::string::npos) << message;
    EXPECT_GE(offset, 0);
    // The message is allocated for the caller, who has to free it with the task allocator.
    plat::TaskMemFree(message);
}

TEST_F(ReelTextInForm, WholeDegreesTruncateWhileTheAngleRoundsAndACopyKeepsTheExactAngle)
{
    // 37.8 tells the two conversions apart: cutting gives 37, rounding gives 38. An angle such as
    // 37.2 would give 37 both ways.
    ReelTextHost host = HostAtAngle(37.8);
    LONG whole = 0;
    ReelAttributesOf(host.reel, nullptr, nullptr, &whole);
    EXPECT_EQ(whole, 37);
    EXPECT_EQ(host.reel->GetAngle(), 38);

    ReelTextHost copy = NewReelTextHost(document.Get(), {0, 0, 10, 10});
    EXPECT_EQ(copy.reel->CopyFrom(host.reel), S_OK);
    // Compared exactly, since the copy must take over the stored double and not either of the
    // whole-number angles.
    EXPECT_EQ(ReelAttributesOf(copy.reel).angle, 37.8);
    EXPECT_EQ(copy.reel->GetAngle(), 38);

    auto rectangle = NewAddIn<IBarCodeAddIn>(IID_IBarCodeAddIn);
    // A source of another kind is refused, and the angle checked next shows that the failed copy
    // left the target as it was.
    EXPECT_EQ(copy.reel->CopyFrom(rectangle.Get()), E_FAIL);
    EXPECT_EQ(ReelAttributesOf(copy.reel).angle, 37.8);
}

TEST_F(ReelTextInForm, TurningBackToLevelStores360WhichThePageShowsAs0)
{
    ReelTextHost host = NewReelTextHost(document.Get(), {0, 0, 2000, 400});
    LONG cx = 0, cy = 0;
    host.reel->GetRotateCenter(&cx, &cy);
    // The y axis points down, so 700 right and 700 up from the centre is 45 degrees
    // counterclockwise from level.
    ASSERT_EQ(host.reel->Rotate(101, cx + 700, cy - 700), S_OK);
    EXPECT_EQ(host.reel->GetAngle(), 45);
    LONG id = 0, x = 0, y = 0, reserved = 9;
    ASSERT_EQ(host.reel->GetRotateHandle(1, &id, &x, &y, &reserved), S_OK);
    EXPECT_EQ(id, 101);
    // A point straight to the right of the centre is level. Dragging there stores 360 and not 0,
    // so code that compares angles has to treat the two as the same direction.
    ASSERT_EQ(host.reel->Rotate(101, cx + 1000, cy), S_OK);
    EXPECT_EQ(host.reel->GetAngle(), 360);
    EXPECT_EQ(ReelAttributesOf(host.reel).angle, 360.0);
    // Rotate takes ids and GetRotateHandle takes indexes. Index 1 has id 101, so id 102 and index
    // 2 are both one past the two handles.
    EXPECT_EQ(host.reel->Rotate(102, 0, 0), E_FAIL);
    EXPECT_EQ(host.reel->GetRotateHandle(2, &id, &x, &y, &reserved), E_FAIL);
}

TEST_F(ReelTextInForm, HandlesTrackAndResizeTheBox)
{
    ReelTextHost host = NewReelTextHost(document.Get(), {0, 0, 1000, 500});
    uint8_t flags = 0;
    LONG x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(host.reel->BeginTrack(0, &flags, nullptr, nullptr, &x1, &y1, &x2, &y2), S_OK);
    EXPECT_EQ(flags, 3);
    // Handle ids are 100 plus the point's index, so 102 is corner 2 at (1000, 500). The second
    // point returned is its neighbour, corner 1.
    ASSERT_EQ(host.reel->BeginTrack(102, &flags, nullptr, nullptr, &x1, &y1, &x2, &y2), S_OK);
    EXPECT_EQ(plat::Point(x1, y1), plat::Point(1000, 500));
    EXPECT_EQ(plat::Point(x2, y2), plat::Point(1000, 0));
    // The eight handles run from 100 to 107, so 108 is the first id past the end.
    EXPECT_EQ(host.reel->BeginTrack(108, &flags, nullptr, nullptr, &x1, &y1, &x2, &y2), E_FAIL);
    // The target equals the start point, so nothing has moved and the call returns false. One unit
    // of movement in the next call is enough for true.
    EXPECT_FALSE(host.reel->TrackTo(100, 5, 5, 5, 5, &flags, nullptr, nullptr));
    EXPECT_TRUE(host.reel->TrackTo(100, 5, 5, 6, 5, &flags, nullptr, nullptr));

    // Corner 2 stays at (1000, 500) while corner 0 passes it. The origin and the bounding
    // rectangle must still come out with the smaller coordinates first, not mirrored.
    ASSERT_EQ(host.reel->SetHandlePoint(100, 1400, 900), S_OK); // corner 0 beyond corner 2
    plat::Point origin;
    host.reel->GetOrigin(&origin);
    EXPECT_EQ(origin, plat::Point(1000, 500));
    EXPECT_EQ(host.reel->SetHandlePoint(99, 0, 0), E_FAIL);
    plat::Rect bounds;
    host.reel->GetBoundingRect(&bounds);
    EXPECT_EQ(bounds, plat::Rect(1000, 500, 1400, 900));
    EXPECT_TRUE(host.reel->HitTest(950, 700)); // within the 200-unit tolerance
    // The left edge is at x = 1000. A point 50 units outside it still hits, while this one, 150
    // units outside, does not.
    EXPECT_FALSE(host.reel->HitTest(850, 700));
}

TEST_F(ReelTextInForm, TheDesignModeRepaintRectangleGrowsByAtLeast100)
{
    ReelTextHost host = NewReelTextHost(document.Get(), {0, 0, 1000, 500});
    plat::Rect repaint;
    ASSERT_EQ(host.reel->GetInvalidateRect(&repaint), S_OK);
    // Each side moves out by 100: 0 becomes -100, 1000 becomes 1100 and 500 becomes 600.
    EXPECT_EQ(repaint, plat::Rect(-100, -100, 1100, 600));
}

TEST_F(ReelTextInForm, ExportWritesTheCornersTheLevelBoxAndTheAngle)
{
    ReelTextBox corners = MakeLevelReelBox(1000, 1000, 3000, 1500);
    SetReelBoxSize(corners, 500, 2000, 30);
    ReelTextHost host = HostAtAngle(30, corners);
    auto sinks = exporttest::RecordingExportSinks::Create({true, false, false});
    // The extra properties have to be named before Export runs, because the checks below look them
    // up in what the sink recorded during the call.
    sinks->AlsoRead({DISPID_EOD_ADDINSOBJECTID, DISPID_EOD_POLYPOINTCOUNT, DISPID_EOD_ROTATINGANGLE});
    plat::ComPtr<IDrawObject> drawObject = host.object.As<IDrawObject>(IID_IDrawObject);
    ASSERT_EQ(drawObject->Export(sinks.Get(), 0, 0, 0), S_OK);
    const auto calls = sinks->CallsTo(exporttest::ExportSink::Html);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].properties.at(DISPID_EOD_ADDINSOBJECTID).AsI4(), 2);
    // The box keeps eight points, but only its four corners are exported. The edge middles follow
    // from them.
    EXPECT_EQ(calls[0].properties.at(DISPID_EOD_POLYPOINTCOUNT).AsI4(), 4);
    EXPECT_EQ(calls[0].properties.at(DISPID_EOD_ROTATINGANGLE).AsR8(), 30.0);
    // The level box turned back about the centre: 2000 x 500 around it, read back as sizes.
    EXPECT_NEAR(calls[0].width, 2000, 2);
    EXPECT_NEAR(calls[0].height, 500, 2);
    ASSERT_EQ(calls[0].points.size(), 4u);
    // Unlike the sizes above, the corners must match exactly and in their stored order.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(calls[0].points[i], std::make_pair(LONG(corners[i].x), LONG(corners[i].y)));
}

// A sheet of the shared page filled from a selection, through the library of the server
// that holds the objects (its page is the one the objects read back).
class ReelTextSelection : public ReelTextInForm {
protected:
    plat::CPropertySheet sheet;

    HRESULT AddPages(LONG kindNumber, std::vector<IUnknown*> objects)
    {
        plat::ComPtr<IAddInLibrary> library;
        // The first object leads to the library whose page it will read back. With an empty
        // selection or a null first entry there is no object to ask, so a new library is made.
        if (!objects.empty() && objects.front()) objects.front()->QueryInterface(IID_IAddInLibrary, library.PutVoid());
        else library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
        VlxPtrList selection(objects.begin(), objects.end());
        return library->AddPropertyPages(kindNumber, &sheet, &selection);
    }
    // The cast is unchecked. Call this only after AddPages has put the rotated text's page into
    // the sheet as its first page.
    CReelTextPropPageA& Page() { return *static_cast<CReelTextPropPageA*>(sheet.GetPage(0)); }
};

TEST_F(ReelTextSelection, DifferingValuesAreMarkedOnThePage)
{
    ReelTextHost first = HostAtAngle(30);
    // Only the angle and the left edge differ from the first text. Top, width and height are the
    // same, so those must appear as real values.
    ReelTextHost second = HostAtAngle(45, MakeLevelReelBox(500, 0, 2500, 500));
    ASSERT_EQ(AddPages(2, {first.reel, second.reel}), S_OK);
    ASSERT_EQ(sheet.GetPageCount(), 1);
    CReelTextPropPageA& page = Page();
    EXPECT_TRUE(page.m_flags & plat::PSP_HASHELP);
    // Differing angles give 0 together with a cleared m_angleKnown. The 0 alone would look like a
    // level text.
    EXPECT_EQ(page.m_angle, 0);
    EXPECT_FALSE(page.m_angleKnown);
    EXPECT_EQ(page.m_unit, 1);
    // -100 marks a position that differs between the selected objects, here left edges of 0 and
    // 500.
    EXPECT_EQ(page.m_left, -100.0);
    EXPECT_EQ(page.m_top, 0.0);
    // One inch is 1270 units: 2000 / 1270 = 1.5748 is shown as 1.57, and 500 / 1270 = 0.3937 as
    // 0.39.
    EXPECT_EQ(page.m_width, 1.57); // 2000 units in inches, 2 decimals
    EXPECT_EQ(page.m_height, 0.39);
    EXPECT_EQ(page.m_fitText, 0);
    // The page is shared and outlives this sheet, so it is taken out before the sheet goes away.
    sheet.RemovePage(&page);
}

TEST_F(ReelTextSelection, ReturnValuesFollowTheKindNumber)
{
    ReelTextHost reel = NewReelTextHost(document.Get(), {0, 0, 1000, 400});
    auto barCodeA = NewBarCodeHost(document.Get(), {0, 0, 3000, 1000});
    auto barCodeB = NewBarCodeHost(document.Get(), {0, 0, 3000, 1000});
    // Two bar codes succeed without getting a page, while a single one gets its page. A caller
    // cannot tell from S_OK alone that a page was added.
    EXPECT_EQ(AddPages(1, {barCodeA.barCode, barCodeB.barCode}), S_OK);
    EXPECT_EQ(sheet.GetPageCount(), 0);
    EXPECT_EQ(AddPages(1, {barCodeA.barCode}), S_OK);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    sheet.RemovePage(sheet.GetPage(0));
    // Kinds 4 and 12 succeed without a page and kind 5 fails. The page count at the end confirms
    // that none of these calls added one.
    EXPECT_EQ(AddPages(4, {reel.reel}), S_OK);
    EXPECT_EQ(AddPages(12, {reel.reel}), S_OK);
    EXPECT_EQ(AddPages(5, {reel.reel}), E_FAIL);
    EXPECT_EQ(AddPages(2, {barCodeA.barCode}), E_FAIL); // not a rotated text
    EXPECT_EQ(AddPages(2, {nullptr}), E_FAIL);
    EXPECT_EQ(AddPages(2, {}), E_FAIL);
    // An empty selection is fine for kind 1 but an error for kind 2, as the line above shows.
    EXPECT_EQ(AddPages(1, {}), S_OK);
    EXPECT_EQ(sheet.GetPageCount(), 0);
}

TEST_F(ReelTextSelection, ApplyingWithoutThePageInTheSheetChangesNothing)
{
    ReelTextHost reel = HostAtAngle(0);
    ASSERT_EQ(AddPages(2, {reel.reel}), S_OK);
    CReelTextPropPageA& page = Page();
    page.m_left = 3.0; // another selection's value left on the shared page
    sheet.RemovePage(&page);
    plat::CPropertySheet other;
    // The sheet is checked before the page's values are used. Otherwise the leftover 3.0 would
    // move the text to 3 * 1270 = 3810.
    EXPECT_EQ(reel.reel->ApplyPropertyPages(&other), E_FAIL);
    plat::Point origin;
    reel.reel->GetOrigin(&origin);
    EXPECT_EQ(origin, plat::Point(0, 0));
}

TEST_F(ReelTextSelection, ApplyingThePageTurnsMovesAndResizes)
{
    ReelTextHost reel = HostAtAngle(0);
    ASSERT_EQ(AddPages(2, {reel.reel}), S_OK);
    CReelTextPropPageA& page = Page();
    page.m_left = 1.0;   // 1270 units
    page.m_height = 2.0; // 2540 units
    page.m_fitText = 1;
    ASSERT_EQ(reel.reel->ApplyPropertyPages(&sheet), S_OK);
    plat::Point origin;
    reel.reel->GetOrigin(&origin);
    EXPECT_EQ(origin, plat::Point(1270, 0));
    EXPECT_EQ(reel.reel->GetBoxHeight(), 2540);
    // The width was not edited and must stay exactly 2000. Writing back the displayed 1.57 inches
    // would give about 1994, so unchanged fields have to be left alone.
    EXPECT_EQ(reel.reel->GetBoxWidth(), 2000);
    EXPECT_TRUE(reel.reel->GetFitText());

    page.m_angle = 90;
    // -100 for positions and -1 for sizes mean "leave as it is", so only the angle is applied this
    // time.
    page.m_left = page.m_top = -100.0;
    page.m_width = page.m_height = -1.0;
    ASSERT_EQ(reel.reel->ApplyPropertyPages(&sheet), S_OK);
    EXPECT_EQ(reel.reel->GetAngle(), 90);
    // Turned corners are rounded to whole units, so the width measured from them may be off
    // slightly.
    EXPECT_NEAR(reel.reel->GetBoxWidth(), 2000, 2);
    sheet.RemovePage(&page);
}

} // namespace

namespace {

// Carries the record's path from the parent test to the child process. In an ordinary run it is
// not set and the child's test skips itself.
constexpr const char* kReelRecordFileVariable = "VLX_REELTEXT_HOST_RECORD";

// Run by the test below in a second process: loads the host record it was given and writes
// what that host saves next to it.
TEST_F(ReelTextInForm, LoadsAHostRecordOfAnotherProcess)
{
    const char* path = std::getenv(kReelRecordFileVariable);
    if (!path) GTEST_SKIP() << "run by AHostRecordKeepsEveryByteInASecondProcess";
    const plat::ComPtr<IObjComponent> loaded =
        LoadHostRecord(document.Get(), ProgId_VlxExternalTextObjCo, vlxtest::ReadFileBytes(path));
    ASSERT_TRUE(loaded);
    // The parent looks for exactly this name, the given path with ".again" added, so both tests
    // have to change together.
    vlxtest::WriteFileBytes(std::string(path) + ".again", StoreHostRecord(loaded.Get()));
}

TEST_F(ReelTextInForm, AHostRecordKeepsEveryByteInASecondProcess)
{
    ReelTextBox corners = MakeLevelReelBox(1000, 1000, 3000, 1500);
    // An angle with a fraction gives the double in the record something to lose if it were rounded
    // anywhere on the way.
    SetReelBoxSize(corners, 500, 2000, 37.8);
    ReelTextHost host = HostAtAngle(37.8, corners);
    const std::vector<uint8_t> saved = StoreHostRecord(host.object.Get());
    const std::string path = vlxtest::MakeTempDir() + "/reeltext-host.rec";
    vlxtest::WriteFileBytes(path, saved);
    QProcess child;
    // Starts from the current environment, so the child keeps every setting of this process and
    // gains just the one variable.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kReelRecordFileVariable, QString::fromStdString(path));
    child.setProcessEnvironment(environment);
    // The child is this same test program, limited by the filter to the one loading test. Renaming
    // that test means changing the filter too.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ReelTextInForm.LoadsAHostRecordOfAnotherProcess")});
    ASSERT_TRUE(child.waitForFinished(120000));
    // A failed assertion in the child shows up as a non-zero exit code, and its output is then
    // printed with this failure.
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    EXPECT_EQ(vlxtest::ReadFileBytes(path + ".again"), saved);
}

} // namespace
