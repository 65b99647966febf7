// Painting of the form view: grid and guides under the objects, the selection's marks on
// top, and exclusive-or feedback that restores the pixels when drawn twice.
#include "designer/shell/CVellumixApp.h"
#include "designer/view/ViewGrid.h"
#include "designer/view/tests/ViewFixture.h"
#include "document/api/DCState.h"
#include "platform/tests/TestSupport.h"

#include <QImage>

namespace {

QColor Pixel(const QImage& image, plat::Point p) { return image.pixelColor(p.x, p.y); }

} // namespace

TEST(ViewGrid, DrawnDotsStayAboutTenPixelsApart)
{
    struct Case {
        double spacing, unitsPerPixel, step;
    } cases[] = {
        {50, 13.2, 150},  // round(50 / 13.2) = 4 pixels: m = (132 - 1) / 50 + 1 = 3
        {50, 2, 50},      // 25 pixels apart: every step
        {127, 12.7, 127}, // exactly 10 pixels: every step
        {127, 14.0, 254}, // 9 pixels: m = (140 - 1) / 127 + 1 = 2
    };
    for (const Case& c : cases) {
        const GridAxis axis = MakeGridAxis(c.spacing, c.unitsPerPixel, 27940);
        EXPECT_DOUBLE_EQ(axis.step, c.step) << c.spacing << " at " << c.unitsPerPixel;
        EXPECT_EQ(axis.count, static_cast<LONG>(27940 / c.step));
    }
    EXPECT_EQ(MakeGridAxis(0.5, 13.2, 1000).count, 0); // a step that rounds to 0 units draws nothing
}

TEST(ViewGrid, DotsWithinARangeAreEveryPageDotThere)
{
    // Every dot of the page, tried one by one, against the dots visited for ranges that
    // begin and end on dots, between them, before the page and past its last dot.
    for (const GridAxis axis :
         {MakeGridAxis(50, 13.2, 27940), MakeGridAxis(33.4, 2, 10000), MakeGridAxis(127, 14, 1000)}) {
        const std::pair<LONG, LONG> ranges[] = {{0, 27940},    {-500, 40},     {150, 150}, {151, 299}, {300, 600},
                                                {9000, 40000}, {26000, 26100}, {-20, -1},  {500, 400}};
        for (const auto& [lo, hi] : ranges) {
            std::vector<int> expected;
            for (LONG i = 0; i < axis.count; ++i)
                if (const LONG place = std::lround(i * axis.step); place >= lo && place <= hi)
                    expected.push_back(place);
            EXPECT_EQ(GridDots(axis, lo, hi), expected) << axis.step << ": " << lo << ".." << hi;
        }
    }
}

TEST_F(ViewFixture, AZeroSizeClientPaintsNothing)
{
    plat::MoveWindow(m_view->GetSafeHwnd(), 0, 0, 0, 300, FALSE);
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(0xFF123456);
    auto dc = plat::DeviceContext::ForImage(&image);
    m_view->PaintView(dc.get(), nullptr);
    EXPECT_EQ(image.pixel(5, 5), 0xFF123456u);
}

TEST_F(ViewFixture, GridDotsLieOnEveryDrawnStepOnly)
{
    // The settings take display units (inches for a new form); 50 units is 50 / 1270 inch.
    Doc()->SetGridSettings(50.0 / 1270, 50.0 / 1270, FALSE, FALSE, 0x0000FF, TRUE);
    m_view->OnInitialUpdate();
    double spacing = 0;
    Doc()->GetGridSettings(&spacing, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NEAR(spacing, 50, 1e-6);
    const QImage& image = m_view->RenderBackBuffer();
    const GridAxis axis = MakeGridAxis(50, m_view->UnitsPerPixel(), 100000);
    ASSERT_GT(axis.step, 50); // at zoom 1.0 a screen pixel is more than 5 units
    auto at = [&](double x, double y) {
        return Pixel(image, Client({static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))}));
    };
    const QColor red(0xFF, 0, 0);
    EXPECT_EQ(at(axis.step * 2, axis.step * 3), red);
    EXPECT_EQ(at(axis.step * 5, axis.step), red);
    EXPECT_NE(at(axis.step + 50, axis.step), red); // a grid step without a dot
}

TEST_F(ViewFixture, GuidesAreDottedEverySevenPixelsAndTheDraggedOneIsLeftOut)
{
    Doc()->AddGuide(2000, TRUE); // a vertical guide at x = 2000
    Doc()->AddGuide(3000, TRUE);
    const plat::Point first = Client({2000, 0});
    const plat::Point second = Client({3000, 0});
    plat::Rect page;
    Doc()->GetPageRect(&page);
    COLORREF guide = 0xFF8040;
    const QColor colour(guide & 0xFF, (guide >> 8) & 0xFF, (guide >> 16) & 0xFF);
    const QImage image = m_view->RenderBackBuffer().copy();
    for (LONG y = page.top + 14; y + 7 < std::min(page.bottom, 300); y += 7) {
        EXPECT_EQ(Pixel(image, {first.x, y}), colour) << y;
        EXPECT_NE(Pixel(image, {first.x, y + 1}), colour) << y;
        EXPECT_EQ(Pixel(image, {first.x, y + 2}), colour) << y;
        EXPECT_EQ(Pixel(image, {first.x, y + 4}), colour) << y;
        EXPECT_NE(Pixel(image, {first.x, y + 5}), colour) << y;
        EXPECT_NE(Pixel(image, {first.x, y + 6}), colour) << y;
    }
    m_view->SetDraggedGuides(0, -1);
    const QImage dragging = m_view->RenderBackBuffer().copy();
    EXPECT_NE(Pixel(dragging, {first.x, page.top + 14}), colour);
    EXPECT_EQ(Pixel(dragging, {second.x, page.top + 14}), colour);
}

TEST_F(ViewFixture, TwoSelectedObjectsShowHandlesAndAFrameThatExclusiveOrErases)
{
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 3000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {4000, 3000, 6000, 5000});
    const QImage plain = m_view->RenderBackBuffer().copy();
    Sel().Add(a, FALSE);
    Sel().Add(b, FALSE);
    const QImage selected = m_view->RenderBackBuffer().copy();
    // A handle square at a corner of each object, and the frame's corner at the bounds.
    EXPECT_NE(Pixel(selected, Client({1000, 1000})), Pixel(plain, Client({1000, 1000})));
    EXPECT_NE(Pixel(selected, Client({6000, 5000})), Pixel(plain, Client({6000, 5000})));
    const plat::Point frameEdge = Client({3500, 1000}); // on the frame's top edge, between the objects
    EXPECT_NE(Pixel(selected, frameEdge), Pixel(plain, frameEdge));

    // Removing the marks on the window toggles them off again, pixel for pixel.
    Sel().RemoveAll(TRUE);
    EXPECT_EQ(m_view->BackBuffer(), plain);
}

TEST_F(ViewFixture, ManyChangedMarksWaitForOneRenderThatMatchesAFreshPaint)
{
    m_frame.GetWidget()->show();
    std::vector<CVlxObjectBase*> many;
    for (LONG i = 0; i < 150; ++i) {
        const LONG x = 500 + (i % 15) * 500;
        const LONG y = 500 + (i / 15) * 500;
        many.push_back(Make(kKindRect, {x, y, x + 300, y + 300}));
    }
    CVlxObjectBase* extra = Make(kKindRect, {500, 6000, 2000, 7000});
    const QImage plain = m_view->RenderBackBuffer().copy();
    // What a feedback context draws on, against a render of the whole view from scratch.
    auto settled = [&] {
        m_view->GetClientDC();
        return m_view->BackBuffer().copy();
    };
    auto fresh = [&] { return m_view->RenderBackBuffer().copy(); };

    Sel().AddAll(many);
    EXPECT_TRUE(m_view->MarksPending());
    const QImage selected = settled();
    EXPECT_FALSE(m_view->MarksPending());
    EXPECT_EQ(selected, fresh());
    EXPECT_NE(selected, plain);

    // A single toggle while marks wait joins the same render instead of drawing over them.
    Sel().RemoveAll(TRUE);
    Sel().Add(extra, TRUE);
    EXPECT_TRUE(m_view->MarksPending());
    EXPECT_EQ(settled(), fresh());

    // A small selection toggles its marks as before, leaving nothing to render.
    Sel().RemoveAll(TRUE);
    EXPECT_FALSE(m_view->MarksPending());
    EXPECT_EQ(m_view->BackBuffer(), plain);
}

TEST_F(ViewFixture, AHiddenViewLeavesChangedAreasToThePaintThatShowsIt)
{
    std::vector<CVlxObjectBase*> many;
    for (LONG i = 0; i < 150; ++i) {
        const LONG x = 500 + (i % 15) * 500;
        const LONG y = 500 + (i / 15) * 500;
        many.push_back(Make(kKindRect, {x, y, x + 300, y + 300}));
    }
    m_view->RenderBackBuffer();
    Sel().AddAll(many);
    // Feedback on the hidden view renders nothing; it draws over the old picture.
    m_view->GetClientDC();
    EXPECT_TRUE(m_view->MarksPending());
    {
        auto dc = m_view->GetClientDC();
        ASSERT_TRUE(dc);
        dc->PatBlt(0, 0, 400, 300, plat::DSTINVERT);
    }
    // Shown, the first feedback starts from the whole page rendered again: nothing drawn
    // while hidden stays.
    m_frame.GetWidget()->show();
    m_view->GetClientDC();
    EXPECT_FALSE(m_view->MarksPending());
    const QImage settled = m_view->BackBuffer().copy();
    EXPECT_EQ(settled, m_view->RenderBackBuffer());
}

TEST_F(ViewFixture, NoHandlesArePaintedWhileATrackRuns)
{
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 3000, 2000});
    const QImage plain = m_view->RenderBackBuffer().copy();
    Sel().Add(a, FALSE);
    Sel().SetHitCode(0);
    const plat::Point inside = Client({2000, 1500});
    Sel().BeginTrack(inside.x, inside.y);
    ASSERT_TRUE(Sel().IsTracking());
    // The body of the object drawn as feedback aside, the handle squares are gone.
    const QImage during = m_view->RenderBackBuffer().copy();
    EXPECT_EQ(Pixel(during, Client({1000, 1000})), Pixel(plain, Client({1000, 1000})));
    Sel().EndTrack(inside.x, inside.y, FALSE);
}

TEST_F(ViewFixture, TheReferenceObjectOfSeveralIsMarkedWithAPattern)
{
    vlxtest::IsolateUserSettings();
    CVellumixApp app; // its utility component paints the pattern
    ASSERT_TRUE(app.CreateStartupComponents());
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 3000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {4000, 3000, 6000, 5000});
    const QImage plain = m_view->RenderBackBuffer().copy();
    Sel().Add(a, FALSE);
    Sel().Add(b, FALSE); // b is the head, the reference
    const QImage selected = m_view->RenderBackBuffer().copy();
    auto changedInside = [&](plat::Rect doc) {
        doc.Deflate(200, 200); // clear of handles and borders
        const plat::Point from = Client(doc.TopLeft());
        const plat::Point to = Client(doc.BottomRight());
        int changed = 0;
        for (int y = from.y; y < to.y; ++y)
            for (int x = from.x; x < to.x; ++x) changed += selected.pixel(x, y) != plain.pixel(x, y);
        return changed;
    };
    EXPECT_GT(changedInside({4000, 3000, 6000, 5000}), 0);
    EXPECT_EQ(changedInside({1000, 1000, 3000, 2000}), 0);
    Sel().RemoveAll(TRUE);
    EXPECT_EQ(m_view->BackBuffer(), plain);
    app.ReleaseComponents();
}
