// The selection's marks on the view: the handles of every selected object and the frame of
// several, toggled by exclusive-or or left to one render, always the pixels a paint draws.
#include "designer/view/tests/ViewFixture.h"

#include <QImage>

#include <vector>

namespace {

// The eight handle points of a rectangle: corners and the middles of its sides.
std::vector<plat::Point> HandlePoints(const plat::Rect& r)
{
    const LONG cx = (r.left + r.right) / 2;
    const LONG cy = (r.top + r.bottom) / 2;
    return {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom},
            {cx, r.top},     {cx, r.bottom},   {r.left, cy},       {r.right, cy}};
}

} // namespace

TEST_F(ViewFixture, MarksOfADozenObjectsWaitForOneRenderThatDrawsEveryHandle)
{
    m_frame.GetWidget()->show();
    std::vector<CVlxObjectBase*> dozen;
    for (LONG i = 0; i < 12; ++i) {
        const LONG x = 500 + (i % 4) * 1000;
        const LONG y = 500 + (i / 4) * 1000;
        dozen.push_back(Make(kKindRect, {x, y, x + 400, y + 400}));
    }
    const QImage plain = m_view->RenderBackBuffer().copy();
    const auto settled = [&] {
        m_view->GetClientDC();
        return m_view->BackBuffer().copy();
    };

    Sel().AddAll(dozen);
    // One render of their area, not ninety-six squares toggled one by one.
    EXPECT_TRUE(m_view->MarksPending());
    const QImage selected = settled();
    EXPECT_FALSE(m_view->MarksPending());
    for (CVlxObjectBase* object : dozen)
        for (const plat::Point& handle : HandlePoints(Position(object))) {
            const plat::Point p = Client(handle);
            EXPECT_NE(selected.pixel(p.x, p.y), plain.pixel(p.x, p.y)) << handle.x << "," << handle.y;
        }
    EXPECT_EQ(selected, m_view->RenderBackBuffer());

    // Taken away and put back, as an undo does: one render again, and the marks come back
    // as they were; taken away for good, the view is as it was before.
    Sel().RemoveAll(TRUE);
    Sel().AddAll(dozen);
    EXPECT_EQ(settled(), selected);
    Sel().RemoveAll(TRUE);
    EXPECT_TRUE(m_view->MarksPending());
    EXPECT_EQ(settled(), plain);
}

TEST_F(ViewFixture, AFrameReachingPastTheViewTogglesAsAPaintDrawsItAndOffAgain)
{
    // The second object lies below the view: the frame's sides run past its bottom.
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {5000, 20000, 6000, 21000});
    const QImage plain = m_view->RenderBackBuffer().copy();
    Sel().Add(a, FALSE);
    Sel().Add(b, FALSE);
    Sel().ShowMarks();
    EXPECT_FALSE(m_view->MarksPending());
    const QImage toggled = m_view->BackBuffer().copy();

    // Every side shown, up to the last row of the view, corners included.
    const plat::Point topLeft = Client({1000, 1000});
    const plat::Point topRight = Client({6000, 1000});
    const int lastRow = toggled.height() - 1;
    for (const plat::Point& p : {topLeft, topRight, plat::Point{topLeft.x, lastRow}, plat::Point{topRight.x, lastRow},
                                 plat::Point{(topLeft.x + topRight.x) / 2, topLeft.y}})
        EXPECT_NE(toggled.pixel(p.x, p.y), plain.pixel(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(toggled, m_view->RenderBackBuffer());

    // Drawn again over the painted marks, they go, pixel for pixel.
    Sel().RemoveAll(TRUE);
    EXPECT_FALSE(m_view->MarksPending());
    EXPECT_EQ(m_view->BackBuffer(), plain);
}

// An object over the page's edge has handles in the grey margin around the page: deselected,
// they go there too, whether toggled off or left to a render.
TEST_F(ViewFixture, HandlesInTheMarginBesideThePageGoWhenTheObjectIsDeselected)
{
    m_frame.GetWidget()->show();
    CVlxObjectBase* edge = Make(kKindRect, {-60, -60, 600, 400});
    std::vector<CVlxObjectBase*> many{edge};
    for (LONG i = 1; i < 10; ++i) many.push_back(Make(kKindRect, {0, i * 600, 400, i * 600 + 300}));
    const QImage plain = m_view->RenderBackBuffer().copy();
    const plat::Point corner = Client({-60, -60});
    ASSERT_GT(corner.x, 3) << "the page has a margin left of it";

    Sel().Add(edge, FALSE);
    Sel().ShowMarks();
    EXPECT_NE(m_view->BackBuffer().pixel(corner.x, corner.y), plain.pixel(corner.x, corner.y));
    Sel().RemoveAll(TRUE);
    EXPECT_EQ(m_view->BackBuffer(), plain) << "toggled off";

    Sel().AddAll(many);
    m_view->GetClientDC();
    Sel().RemoveAll(TRUE);
    m_view->GetClientDC();
    EXPECT_EQ(m_view->BackBuffer(), plain) << "left to a render";
}
