// The rulers: scale rules and read-out arithmetic, and guide drags over a real form view.
#include "designer/shell/CHorzRulerBar.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/CVertRulerBar.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "designer/model/ModelMessages.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One centimetre is 500 document units (0.02 mm each).
RulerMetrics Centimetres(double unitsPerPixel, LONG pageExtent = 10500)
{
    RulerMetrics metrics;
    // A whole unit divides into tenths, eighths and quarters of itself (500 / 10 = 50, 500 / 8 =
    // 62.5, 500 / 4 = 125), so these four values have to change together.
    metrics.oneUnit = 500;
    metrics.quarterUnit = 125;
    metrics.tenthUnit = 50;
    metrics.eighthUnit = 62.5;
    metrics.unitsPerPixel = unitsPerPixel;
    // The origin is in pixels while the extent is in document units: the 10 turns up unscaled in
    // the pixel positions expected below.
    metrics.pageOrigin = 10;
    metrics.pageExtent = pageExtent;
    return metrics;
}

std::vector<int> Labels(const RulerMetrics& metrics)
{
    // Keeps the label numbers in mark order, so that index 0 is the page's zero mark and index 1
    // reads directly as the label step.
    std::vector<int> labels;
    for (const RulerLabelMark& mark : RulerMarks(metrics)) labels.push_back(mark.label);
    return labels;
}

} // namespace

// Each case fixes how many pixels a centimetre takes, 500 / unitsPerPixel, and from that the label
// step and the ticks between two labels. At 5 units per pixel a centimetre is 100 pixels, wide
// enough for tenths; at 30 it is 16 and gets none.
TEST(RulerScale, TicksAndLabelsFollowTheRoomAUnitHas)
{
    const struct {
        double unitsPerPixel;
        int labelStep;
        size_t ticksPerMajor;
        size_t longTicksPerMajor;
    } cases[] = {
        {100, 5, 0, 0}, // 1 cm is 5 pixels: labels every 5, five units 25 pixels wide get no ticks
        {50, 5, 4, 0},  // five units are 50 pixels: a tick at every unit
        {5, 1, 9, 1},   // a tenth is 10 pixels: nine ticks, the middle one long
        {10, 1, 3, 1},  // a quarter is 12 pixels: three quarter ticks
        {20, 1, 1, 1},  // a quarter is 6 pixels: only the long middle tick (1 cm is 25 pixels)
        {30, 1, 0, 0},  // 1 cm is 16 pixels: no ticks
    };
    for (const auto& c : cases) {
        const RulerMetrics metrics = Centimetres(c.unitsPerPixel);
        const std::vector<int> labels = Labels(metrics);
        // The next checks index labels 1 and 2, so too short a list has to end the test here.
        ASSERT_GE(labels.size(), 3u);
        EXPECT_EQ(labels[1], c.labelStep) << c.unitsPerPixel;
        EXPECT_EQ(labels[2], 2 * c.labelStep) << c.unitsPerPixel;
        const std::vector<RulerTick> ticks = RulerTicks(metrics);
        // Ticks belong to the intervals between labels, and n labels bound n - 1 intervals.
        const size_t majors = labels.size() - 1;
        EXPECT_EQ(ticks.size(), majors * c.ticksPerMajor) << c.unitsPerPixel;
        size_t longTicks = 0;
        for (const RulerTick& tick : ticks) longTicks += tick.longTick;
        EXPECT_EQ(longTicks, majors * c.longTicksPerMajor) << c.unitsPerPixel;
    }
}

TEST(RulerScale, MarksSitAtTheirPixelsAndTheLastMayPassThePageEnd)
{
    // 2000 units at 500 each give marks 0 to 4, hence five of them.
    RulerMetrics metrics = Centimetres(10, 2000); // four whole centimetres
    metrics.scroll = 7;
    std::vector<RulerLabelMark> marks = RulerMarks(metrics);
    ASSERT_EQ(marks.size(), 5u);
    // A mark's pixel is its distance in pixels plus the page origin, less the scroll, plus the 25
    // pixels by which the ruler starts left of the view. Mark 0 is at 28; mark 4 is 4 * 500 / 10 =
    // 200 further on, at 228.
    EXPECT_EQ(marks[0].pixel, 10 - 7 + 25);
    EXPECT_EQ(marks[4].pixel, 200 + 10 - 7 + 25);
    // 2100 units are 4.2 centimetres. Mark 5 would be at 2500, past the page end, and is still
    // made.
    metrics.pageExtent = 2100;
    marks = RulerMarks(metrics);
    ASSERT_EQ(marks.size(), 6u);
    EXPECT_EQ(marks.back().label, 5);
}

TEST(RulerScale, ReadoutNumbersBoxesAndGuidePositions)
{
    // The sign is written for positive numbers too, and the second argument picks the unit: 0 for
    // centimetres, 1 for inches.
    EXPECT_EQ(RulerNumber(80.0, 0), "+80.00cm");
    EXPECT_EQ(RulerNumber(-1.5, 1), "-1.50\"");
    // The box keeps clear of the corner and inside the ruler's end.
    EXPECT_EQ(RulerReadoutStart(5, 50, 400, true), 23);
    EXPECT_EQ(RulerReadoutStart(100, 50, 400, true), 100);
    // A box of 50 starting at 380 would end at 430, past the ruler's 400, so it is pushed back to
    // 344, which leaves 6 pixels free after it.
    EXPECT_EQ(RulerReadoutStart(380, 50, 400, true), 344);
    // With the last argument false the lower limit is 0 and not 23.
    EXPECT_EQ(RulerReadoutStart(-10, 50, 400, false), 0);
    // Guides snap to the grid unless asked not to and stay on the page.
    EXPECT_EQ(RulerGuidePosition(1234, 50, true, 10500), 1250);
    // With snapping, 1234 is 24.68 grid steps and rounds to 25, which gives 1250; without it the
    // position is kept as it is.
    EXPECT_EQ(RulerGuidePosition(1234, 50, false, 10500), 1234);
    EXPECT_EQ(RulerGuidePosition(-300, 50, true, 10500), 0);
    EXPECT_EQ(RulerGuidePosition(12000, 50, true, 10500), 10500);
    // The reach is 4 pixels to either side, inclusive: 96 and 104 hit a guide at 100, 95 and 105
    // miss it.
    EXPECT_TRUE(RulerGuideHit(100, 96));
    EXPECT_TRUE(RulerGuideHit(100, 104));
    EXPECT_FALSE(RulerGuideHit(100, 105));
    EXPECT_FALSE(RulerGuideHit(100, 95));
}

// A form view with a horizontal ruler above it, the ruler's pixel 25 over the view's 0.
class RulerFixture : public testing::Test {
protected:
    // Built in the order of dependence: the view needs the document and the frame's widget, and
    // the ruler needs the frame's handle and the view.
    void SetUp() override
    {
        ASSERT_TRUE(m_doc.OnNewDocument());
        ASSERT_TRUE(m_frame.Create("frame", plat::WS_VISIBLE, plat::Rect(0, 0, 825, 623), nullptr));
        m_view = std::make_unique<CVellumixView>(m_doc);
        ASSERT_TRUE(m_view->CreateView(m_frame.GetWidget(), nullptr));
        // Leaves 25 pixels on the left and 23 at the top for the rulers. RulerX and DocX rely on
        // that 25, and the view's lower edge falls at 623.
        plat::MoveWindow(m_view->GetSafeHwnd(), 25, 23, 800, 600, FALSE);
        m_view->SetZoom(0, 1.0);
        m_view->OnInitialUpdate();
        Doc()->SetUnit(0);
        Doc()->SetGridSettings(0.1, 0.1, FALSE, FALSE, 0, FALSE); // 1 mm, 50 units
        ASSERT_TRUE(m_ruler.Create("Horz", plat::WS_CHILD | plat::WS_VISIBLE,
                                   plat::Rect(0, 0, 825, RulerBar::kThickness), m_frame.GetSafeHwnd(), 1000));
        m_ruler.SetView(m_view.get());
        const LONG info[6] = {};
        m_ruler.SetRulerInfo(info);
        QApplication::processEvents();
    }
    // The ruler was given a plain pointer to the view, so it goes first; the view goes before the
    // frame that is its parent.
    void TearDown() override
    {
        m_ruler.DestroyWindow();
        m_view.reset();
        m_frame.DestroyWindow();
    }

    IFileComponent* Doc() const { return m_doc.Component(); }
    // Copies out the vertical guides, the ones a horizontal ruler makes and moves. A null array
    // counts as no guides.
    std::vector<LONG> Guides() const
    {
        LONG* horizontal = nullptr;
        LONG* vertical = nullptr;
        LONG hCount = 0;
        LONG vCount = 0;
        Doc()->GetGuides(&horizontal, &hCount, &vertical, &vCount);
        return vertical ? std::vector<LONG>(vertical, vertical + vCount) : std::vector<LONG>();
    }
    // The ruler pixel over document x.
    int RulerX(LONG x) const
    {
        LONG y = 0;
        Doc()->DocToClient(&x, &y);
        return x + 25;
    }
    // The inverse of RulerX: ruler pixel 300 is view pixel 275, which is then converted to
    // document units.
    LONG DocX(int rulerX) const
    {
        LONG x = rulerX - 25;
        LONG y = 0;
        Doc()->ClientToDoc(&x, &y);
        return x;
    }
    void Mouse(UINT message, int x, int y, UINT flags = 0)
    {
        m_ruler.SendMessage(message, flags, plat::MAKELPARAM(static_cast<uint16_t>(x), static_cast<uint16_t>(y)));
    }
    // The press is always at y 12, inside the ruler's strip; toY alone decides whether the release
    // is on the ruler, over the page or outside both.
    void Drag(int fromX, int toX, int toY = 12, UINT flags = 0)
    {
        Mouse(plat::WM_LBUTTONDOWN, fromX, 12, flags);
        Mouse(plat::WM_MOUSEMOVE, toX, toY, flags);
        Mouse(plat::WM_LBUTTONUP, toX, toY, flags);
    }

    CVellumixDoc m_doc;
    plat::Window m_frame;
    std::unique_ptr<CVellumixView> m_view;
    CHorzRulerBar m_ruler;
};

TEST_F(RulerFixture, APressReleasedOnTheRulerCreatesASnappedGuide)
{
    // The expected guide position below is computed with a grid of 50 units, so the document's
    // grid is checked first.
    double spacing = 0;
    Doc()->GetGridSettings(&spacing, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_DOUBLE_EQ(spacing, 50);
    Drag(300, 300);
    EXPECT_EQ(Guides(), std::vector<LONG>{RulerGuidePosition(DocX(300), 50, true, 10500)});
    EXPECT_FALSE(m_ruler.IsTracking());
    // Ctrl keeps the place off the grid.
    Drag(403, 403, 12, plat::MK_CONTROL);
    ASSERT_EQ(Guides().size(), 2u);
    EXPECT_EQ(Guides()[1], DocX(403));
    // Left of the page the guide lands at 0.
    Drag(2, 2);
    // The guide made last is found at the front, so the list is ordered by position and not by
    // creation.
    EXPECT_EQ(Guides().front(), 0);
}

TEST_F(RulerFixture, APressReleasedOutsideTheRulerAndThePageCreatesNoGuide)
{
    // Below the view, which ends 623 pixels down.
    Drag(300, 300, 700);
    EXPECT_TRUE(Guides().empty());
}

TEST_F(RulerFixture, DraggingAGuideMovesItOrDeletesItOffTheRulerAndThePage)
{
    ASSERT_EQ(Doc()->AddGuide(2000, TRUE), S_OK);
    // 3000 is a multiple of the 50-unit grid, so the few units lost in going through whole pixels
    // are taken up by the snap.
    Drag(RulerX(2000), RulerX(3000));
    EXPECT_EQ(Guides(), std::vector<LONG>{3000});
    // Starts from where the first drag left the guide; released at 700, below the view, the drag
    // deletes it.
    Drag(RulerX(3000), RulerX(3000), 700);
    EXPECT_TRUE(Guides().empty());
}

TEST_F(RulerFixture, AGuideMovedOntoAnotherGoesBackToWhereItStarted)
{
    ASSERT_EQ(Doc()->AddGuide(1000, TRUE), S_OK);
    ASSERT_EQ(Doc()->AddGuide(2000, TRUE), S_OK);
    Drag(RulerX(1000), RulerX(2000));
    // The place at 2000 is taken, so the move is undone: the guides are neither merged nor is one
    // of them lost.
    EXPECT_EQ(Guides(), (std::vector<LONG>{1000, 2000}));
}

TEST_F(RulerFixture, TheReadoutShowsPositionAndSize)
{
    RulerExtentRecord record;
    record.x = 40000;
    record.cx = -1000;
    // The high word picks the parts shown, 1 for the position and 4 for the width. 40000 units /
    // 500 are 80 cm, and the width of -1000 reads as +2.00 because its size is shown without its
    // direction.
    m_ruler.SendMessage(RBM_SHOWEXTENT, (1 << 16) | 1, reinterpret_cast<plat::LPARAM>(&record));
    EXPECT_EQ(m_ruler.ReadoutText(), "X:+80.00cm");
    m_ruler.SendMessage(RBM_SHOWEXTENT, ((1 | 4) << 16) | 1, reinterpret_cast<plat::LPARAM>(&record));
    EXPECT_EQ(m_ruler.ReadoutText(), "X:+80.00cm W:+2.00cm");
    // A zero wParam with no record clears the text.
    m_ruler.SendMessage(RBM_SHOWEXTENT, 0, 0);
    EXPECT_EQ(m_ruler.ReadoutText(), "");
}

TEST_F(RulerFixture, GuideMarkersSitOnTheirGuidesOnBothRulers)
{
    ASSERT_EQ(Doc()->AddGuide(2000, TRUE), S_OK);
    ASSERT_EQ(Doc()->AddGuide(3000, FALSE), S_OK);
    CVertRulerBar vertical;
    ASSERT_TRUE(vertical.Create("Vert", plat::WS_CHILD | plat::WS_VISIBLE, plat::Rect(0, 23, RulerBar::kThickness, 623),
                                m_frame.GetSafeHwnd(), 1001));
    vertical.SetView(m_view.get());
    const LONG info[6] = {};
    vertical.SetRulerInfo(info);
    // Both rulers get their info again after the guides were added, before their buffers are read.
    m_ruler.SetRulerInfo(info);
    // The marker's body is drawn in its own colour under the guide's pixel.
    const QRgb blue = qRgb(0, 0, 255);
    EXPECT_EQ(m_ruler.Buffer().pixel(RulerX(2000), 12), blue);
    // A pixel 20 further along must not be blue, which proves that the colour comes from the
    // marker and not from the strip.
    EXPECT_NE(m_ruler.Buffer().pixel(RulerX(2000) + 20, 12), blue);
    LONG x = 0;
    LONG y = 3000;
    Doc()->DocToClient(&x, &y);
    EXPECT_EQ(vertical.Buffer().pixel(12, y), blue); // the view's top is the ruler's
    EXPECT_NE(vertical.Buffer().pixel(12, y + 20), blue);
    // The local ruler has to go before TearDown destroys the frame it is a child of.
    vertical.DestroyWindow();
}

TEST_F(RulerFixture, ARightPressAbandonsTheDrag)
{
    ASSERT_EQ(Doc()->AddGuide(2000, TRUE), S_OK);
    Mouse(plat::WM_LBUTTONDOWN, RulerX(2000), 12);
    Mouse(plat::WM_MOUSEMOVE, RulerX(3000), 12);
    EXPECT_TRUE(m_ruler.IsTracking());
    Mouse(plat::WM_RBUTTONDOWN, RulerX(3000), 12);
    EXPECT_FALSE(m_ruler.IsTracking());
    // The release that follows the right press must find no drag to finish, or the guide would end
    // at 3000.
    Mouse(plat::WM_LBUTTONUP, RulerX(3000), 12);
    EXPECT_EQ(Guides(), std::vector<LONG>{2000});
}

TEST_F(RulerFixture, AGuidePulledOntoThePageIsMadeWhereItIsLetGo)
{
    // Pressed at 300 but released over the page at another x: the release point sets the position,
    // and a release over the page counts as much as one on the ruler.
    Drag(300, RulerX(3000), 300);
    EXPECT_EQ(Guides(), std::vector<LONG>{3000});
}
