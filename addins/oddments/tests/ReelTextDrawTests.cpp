// Rotated texts drawn under offscreen Qt: the border of a level box and of a turned one,
// the text inside, and the shadow.
#include "addins/oddments/tests/ReelTextTestSupport.h"

#include "addins/oddments/reeltext/ReelTextPainter.h"

#include "objects/api/ITextObject.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"

#include <cmath>
#include <cstring>

#include <QImage>

namespace {

// A 400-pixel image therefore spans 4000 units, and a box side at 500 or 3500 units falls on pixel
// column 50 or 350.
constexpr int kScale = 10; // document units per pixel

// Host loads a complete record into a new rotated text and Draw renders that object into a white
// image. The tests then probe single pixels or count dark ones, with coordinates worked out from
// the box by dividing units by kScale.
class ReelTextDrawn : public ::testing::Test {
protected:
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> document = NewFormDocument();

    // A rotated text with a 30-unit black border, no fill, text "Hi" of 24 points, at angle.
    ReelTextHost Host(double angle, const ReelTextBox& corners, int32_t fitText = 0)
    {
        ReelTextHost host = NewReelTextHost(document.Get(), {0, 0, 100, 100});
        // The record starts from what the new object reports, so fields not set below keep the
        // object's own values. The small rectangle given at creation hardly matters, because the
        // loaded record brings its own corners.
        ReelTextAttributes record = ReelAttributesOf(host.reel);
        record.angle = angle;
        record.line = {30, kDashSolid, 0, 5};
        record.fill = {0xFFFFFF, kNoBackground, -1};
        // lfHeight counts half points here, so 48 stands for 24 points.
        record.font.lfHeight = 48;
        std::strcpy(record.font.lfFaceName, "Arial");
        record.format.hAlign = kTextAlignCentre;
        record.format.vAlign = kTextAlignCentre;
        record.fitText = fitText;
        // An EXPECT is used because the ASSERT macros return without a value and can't be used in
        // a function that returns the host. After a failed load the test goes on with the host as
        // it is.
        EXPECT_EQ(LoadReelText(host.reel, ReelTextRecordBytes(corners, "Hi", record, 184)), S_OK);
        return host;
    }
    QImage Draw(IReelTextAddIn* reel, bool shadow = false)
    {
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the context before the image is returned. The extents map 10
            // logical units to 1 pixel, so unit 3500 lands on pixel 350. As with Windows mapping
            // modes, the scalable mode has to be chosen before the extents count.
            auto dc = plat::DeviceContext::ForImage(&image);
            dc->SetMapMode(plat::MM_ANISOTROPIC);
            dc->SetWindowExt(kScale, kScale);
            dc->SetViewportExt(1, 1);
            EXPECT_EQ(shadow ? reel->DrawShadow(dc.get(), nullptr, 0, 0) : reel->Draw(dc.get(), nullptr, 0, 0), S_OK);
        }
        return image;
    }
    static bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }
    static int DarkIn(const QImage& image, const QRect& area)
    {
        int dark = 0;
        // QRect's bottom and right are the last row and column inside the rectangle, hence the
        // inclusive loops: an area with top 110 and height 20 covers rows 110 to 129.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) dark += Dark(image, x, y);
        return dark;
    }
};

TEST_F(ReelTextDrawn, ALevelBoxHasAnAxisParallelBorderAndItsTextInside)
{
    // In pixels the box runs from 50 to 350 across and from 100 to 200 down, with its centre at
    // (200, 150). Column 45 lies clear of the 3-pixel left border. The last area checked, inside
    // the top left, stays empty only if the text is really centred.
    ReelTextHost host = Host(0, MakeLevelReelBox(500, 1000, 3500, 2000));
    const QImage image = Draw(host.reel);
    EXPECT_TRUE(Dark(image, 50, 150));  // left side
    EXPECT_TRUE(Dark(image, 200, 100)); // top side
    EXPECT_TRUE(Dark(image, 350, 150)); // right side
    EXPECT_FALSE(Dark(image, 45, 150));
    EXPECT_GT(DarkIn(image, QRect(170, 130, 60, 40)), 20); // the text about the centre
    EXPECT_EQ(DarkIn(image, QRect(60, 110, 60, 20)), 0);
}

TEST_F(ReelTextDrawn, ATurnedBoxDrawsThePolygonOfItsCorners)
{
    ReelTextBox corners = MakeLevelReelBox(0, 0, 2000, 2000);
    corners[0] = {1000, 2000};
    // The height comes before the width, and the box is built from corner 0, so that corner has to
    // be set first. With sides of 2000 at 45 degrees, corner 1 lands near (2414, 586) and corner 3
    // near (2414, 3414).
    SetReelBoxSize(corners, 2000, 2000, 45); // a diamond: corner 0 at the left
    // The temporary host lives until the end of this full expression, so its reel pointer stays
    // usable while Draw runs.
    const QImage image = Draw(Host(45, corners).reel);
    // Midway along the edge from corner 0 to corner 1 (up and right on the page).
    const plat::Point mid = {(corners[0].x + corners[1].x) / 2 / kScale, (corners[0].y + corners[1].y) / 2 / kScale};
    // The test stops here if the point is off the image, because reading a pixel outside a QImage
    // gives no valid result. With these corners the point is about (170, 129).
    ASSERT_TRUE(image.rect().contains(mid.x, mid.y));
    EXPECT_TRUE(Dark(image, mid.x, mid.y));
    // A level border would pass near the top-left of the bounds; the diamond leaves it empty.
    const plat::Rect bounds = ReelBoxBounds(corners);
    EXPECT_EQ(DarkIn(image, QRect(bounds.left / kScale + 2, bounds.top / kScale + 2, 10, 10)), 0);
}

TEST_F(ReelTextDrawn, FitTextSpreadsALineToTheInnerRightEdge)
{
    const QImage natural = Draw(Host(0, MakeLevelReelBox(500, 1000, 3500, 2000)).reel);
    const QImage fitted = Draw(Host(0, MakeLevelReelBox(500, 1000, 3500, 2000), 1).reel);
    // Columns 320 to 346 stop short of the right border, which covers about 349 to 351, so any
    // dark pixel here belongs to the text. The area on the left side starts at 53 for the same
    // reason.
    const QRect nearRightEdge(320, 110, 27, 80);
    EXPECT_EQ(DarkIn(natural, nearRightEdge), 0);
    EXPECT_GT(DarkIn(fitted, nearRightEdge), 10);          // the "i" ends at the inner edge
    EXPECT_GT(DarkIn(fitted, QRect(53, 110, 40, 80)), 10); // the "H" starts at the left
}

// This test fills a ReelTextDrawing by hand and calls DrawReelText directly, without an add-in
// object. The fill pattern and dash style switch off background and border, so every dark pixel
// comes from the letters.
TEST(ReelTextLines, TwoMiddleLinesSitOneAboveAndOneBelowTheCentre)
{
    const std::vector<std::string> lines{"HHHH", "HHHH"};
    ReelTextDrawing drawing;
    drawing.points = MakeLevelReelBox(500, 1000, 3500, 3000); // centre at y 2000 (200 px)
    drawing.record.font.lfHeight = 48;                        // 24 points, a line of about 480 units
    std::strcpy(drawing.record.font.lfFaceName, "Arial");
    drawing.record.format.hAlign = kTextAlignCentre;
    drawing.record.format.vAlign = kTextAlignCentre;
    drawing.record.fill.pattern = -1;
    drawing.record.line.dashStyle = kDashNone;
    drawing.text = "HHHH\r\nHHHH";
    // The drawing only points at the lines, so the vector has to outlive the call to DrawReelText.
    // The text above holds the same two lines joined by a carriage return and line feed.
    drawing.lines = &lines;
    drawing.multiLine = 1;
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        auto dc = plat::DeviceContext::ForImage(&image);
        dc->SetMapMode(plat::MM_ANISOTROPIC);
        dc->SetWindowExt(kScale, kScale);
        dc->SetViewportExt(1, 1);
        DrawReelText(dc.get(), drawing);
    }
    // Rows are scanned from top to bottom: first is set once and last is overwritten by each later
    // dark pixel. If nothing was drawn, first stays -1 and the ASSERT below ends the test.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0) first = y;
                last = y;
            }
    // Single spacing: the two lines fill about one line above and one below the centre.
    ASSERT_GE(first, 0);
    // Two lines of about 48 pixels centred on row 200 fill rows 152 to 248. The capitals start a
    // little below the top of their line and end on the baseline, above its bottom, so the limits
    // are ranges and not exact rows.
    EXPECT_GT(first, 200 - 55);
    EXPECT_LT(first, 200 - 25);
    EXPECT_GT(last, 200 + 15);
    EXPECT_LT(last, 200 + 50);
    int blankRows = 0; // the gap between the lines lies about the centre
    for (int y = 195; y <= 205; ++y) {
        bool blank = true;
        for (int x = 0; x < image.width(); ++x) blank = blank && qGray(image.pixel(x, y)) >= 128;
        blankRows += blank;
    }
    EXPECT_GT(blankRows, 0);
}

// A context that lays out every text itself, whatever advances it is handed.
class SelfLayingContext : public plat::DeviceContext {
public:
    bool ExtTextOut(int x, int y, UINT options, const plat::Rect* rect, const char* text, int count,
                    const int*) override
    {
        return DeviceContext::ExtTextOut(x, y, options, rect, text, count, nullptr);
    }
};

TEST(ReelTextLines, LinesLookAsTheContextLaysThemOutItself)
{
    // Accented, wide and spaced characters, a paragraph of two lines and a cut-off sequence.
    const std::vector<std::string> lines{"Caf\xC3\xA9 na\xC3\xAFve ", "\xE4\xB8\xAD\xE6\x96\x87 and W", "AVA Ty. ",
                                         "\xC3"};
    ReelTextDrawing drawing;
    drawing.record.font.lfHeight = 28;
    std::strcpy(drawing.record.font.lfFaceName, "Arial");
    drawing.record.format.vAlign = kTextAlignTop;
    drawing.record.fill.pattern = -1;
    drawing.record.line.dashStyle = kDashNone;
    // The first two lines join without a separator because they are one wrapped paragraph; the
    // space that ends the first line belongs to the text. The other breaks are real paragraph
    // ends.
    drawing.text = lines[0] + lines[1] + "\r\n" + lines[2] + "\r\n" + lines[3];
    drawing.lines = &lines;
    drawing.multiLine = 1;
    for (const int32_t hAlign : {kTextAlignLeft, kTextAlignRight, kTextAlignJustify})
        for (const double angle : {0.0, 30.0}) {
            SCOPED_TRACE(testing::Message() << "alignment " << hAlign << ", angle " << angle);
            ReelTextBox box = MakeLevelReelBox(500, 500, 3500, 2500);
            // The box is rebuilt from corner 0 with height 2000 and width 3000. At 30 degrees
            // corner 1 lies near (3098, -1000), above the image, so there the comparison covers
            // just the part that falls on the image.
            SetReelBoxSize(box, 2000, 3000, angle);
            drawing.points = box;
            // The corners and the angle are separate inputs of the drawing, so both have to be set
            // for each turn.
            drawing.record.angle = angle;
            drawing.record.format.hAlign = hAlign;
            QImage images[2];
            for (QImage& image : images) {
                image = QImage(400, 400, QImage::Format_RGB32);
                image.fill(Qt::white);
            }
            {
                auto dc = plat::DeviceContext::ForImage(&images[0]);
                auto reference = plat::DeviceContext::ForImage(&images[1]);
                SelfLayingContext selfLaying;
                // selfLaying draws on the reference context's handle, so its output goes to the
                // second image while its override drops the advances handed to ExtTextOut. It must
                // be detached before the block ends, which leaves the handle to the reference
                // context.
                selfLaying.Attach(reference->m_hDC);
                for (plat::DeviceContext* context : {dc.get(), static_cast<plat::DeviceContext*>(&selfLaying)}) {
                    context->SetMapMode(plat::MM_ANISOTROPIC);
                    context->SetWindowExt(kScale, kScale);
                    context->SetViewportExt(1, 1);
                    DrawReelText(context, drawing);
                }
                selfLaying.Detach();
            }
            // Two blank images would also be equal, so the test first makes sure that something
            // was drawn.
            EXPECT_GT(DarkPixels(images[0], images[0].rect()), 50);
            EXPECT_EQ(images[0], images[1]);
        }
}

TEST_F(ReelTextDrawn, AnAngleThatIsNotANumberIsKeptButDrawnLevel)
{
    ReelTextHost host = Host(std::nan(""), MakeLevelReelBox(500, 1000, 3500, 2000));
    // A NaN is unequal even to itself, so the stored value is tested with isnan. GetAngle reports
    // 0 for it, and the probes below are those of the level box.
    EXPECT_TRUE(std::isnan(ReelAttributesOf(host.reel).angle));
    EXPECT_EQ(host.reel->GetAngle(), 0);
    const QImage image = Draw(host.reel);
    EXPECT_TRUE(Dark(image, 50, 150));
    EXPECT_TRUE(Dark(image, 200, 100));
    EXPECT_GT(DarkIn(image, QRect(170, 130, 60, 40)), 20);
}

TEST_F(ReelTextDrawn, AShadowOfABoxWithoutFillIsItsBorderOnly)
{
    ReelTextHost host = Host(0, MakeLevelReelBox(500, 1000, 3500, 2000));
    host.object->SetShadowStyle(2);
    host.object->SetShadowOffset(8);
    const QImage image = Draw(host.reel, true);
    EXPECT_EQ(DarkIn(image, QRect(170, 130, 60, 40)), 0);  // no text
    // The unshifted left side is at column 50. The area reaches to column 64 and from row 105 to
    // 204, which leaves room for the shadow's shift without fixing its exact size.
    EXPECT_GT(DarkIn(image, QRect(45, 105, 20, 100)), 10); // the left side, moved right and down
}

TEST_F(ReelTextDrawn, DragImagesDrawTheMovedBoxAndMarkItsOrigin)
{
    ReelTextHost host = Host(0, MakeLevelReelBox(500, 1000, 3500, 2000));
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    auto dc = plat::DeviceContext::ForImage(&image);
    dc->SetMapMode(plat::MM_ANISOTROPIC);
    dc->SetWindowExt(kScale, kScale);
    dc->SetViewportExt(1, 1);
    plat::Rect update;
    RulerMark* marks = nullptr;
    LONG count = 0;
    // Moving by (100, 50) takes the top left from (500, 1000) to (600, 1050), which the first mark
    // reports. The count is asserted before the marks are indexed, and the caller has to release
    // the array with TaskMemFree.
    ASSERT_EQ(host.reel->DrawMoveImage(dc.get(), 100, 50, TRUE, &update, &marks, &count), S_OK);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(marks[0].ruler, 1);
    EXPECT_EQ(plat::Point(marks[0].x, marks[0].y), plat::Point(600, 1050));
    EXPECT_EQ(marks[1].ruler, 0);
    plat::TaskMemFree(marks);
    // The moved left side is at unit 600, so pixel 60, in the middle of the columns 58 to 62
    // searched here.
    EXPECT_NE(DarkIn(image, QRect(58, 100, 5, 110)), 0); // the left side, 10 pixels right
    // Handle numbers decide the result: tracking refuses 99 and accepts 102, while rotating
    // refuses 102 and accepts 101. Tracking also succeeds with null pointers for the marks and
    // their count.
    EXPECT_EQ(host.reel->DrawTrackImage(dc.get(), 99, 0, 0, &update, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(host.reel->DrawTrackImage(dc.get(), 102, 4000, 2500, &update, nullptr, nullptr), S_OK);
    EXPECT_EQ(host.reel->DrawRotateImage(dc.get(), 102, 0, 0, &update), E_FAIL);
    EXPECT_EQ(host.reel->DrawRotateImage(dc.get(), 101, 3000, 0, &update), S_OK);
}

} // namespace
