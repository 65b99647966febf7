// The selection's set, bounds and hit tests.
#include "designer/view/tests/ViewFixture.h"
#include "common/VlxObjBaseExV.h"

#include <algorithm>
#include <functional>
#include <vector>

TEST_F(ViewFixture, AddingKeepsTheHeadAndSkipsHiddenLayers)
{
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {3000, 500, 4000, 2500});
    Sel().Add(a, TRUE);
    Sel().Add(b, TRUE);
    // An object added with TRUE goes to the front, so b leads after the line above. Adding a again
    // must leave both the order and the count alone.
    Sel().Add(a, TRUE); // already selected: it does not become the head again
    EXPECT_EQ(Sel().Head(), b);
    EXPECT_EQ(Sel().GetCount(), 2);
    EXPECT_EQ(Sel().Bounds(), plat::Rect(1000, 500, 4000, 2500));

    // Hidden only after a and b were selected; the next object is made on the same layer and must
    // be refused.
    Layer()->GetRecord()->visible = 0;
    CVlxObjectBase* hidden = Make(kKindRect, {5000, 5000, 6000, 6000});
    Sel().Add(hidden, TRUE);
    EXPECT_FALSE(Sel().Contains(hidden));
    Layer()->GetRecord()->visible = 1;

    // After RemoveAll the bounds keep their last value.
    Sel().RemoveAll(TRUE);
    EXPECT_TRUE(Sel().IsEmpty());
    // These are also the bounds from before the hidden object was offered; had it been counted,
    // they would reach to 6000.
    EXPECT_EQ(Sel().Bounds(), plat::Rect(1000, 500, 4000, 2500));
}

namespace {

// A second layer on the current page of the fixture's document, visible.
CVlxLayerBase* AppendLayer(IFileComponent* document)
{
    CVlxLayerBase* layer = nullptr;
    VlxLayerList* layers = nullptr;
    // Null on failure, which callers assert on before using the layer. The layer joins the page
    // only through the push_back below, and its visibility is set first, whatever CreateLayer left
    // in the record.
    if (FAILED(document->CreateLayer(&layer)) || !layer || FAILED(document->GetLayerList(&layers, -1))) return nullptr;
    layer->GetRecord()->visible = 1;
    layers->push_back(layer);
    return layer;
}

std::vector<CVlxObjectBase*> Listed(const CSelection& selection)
{
    // Copied in the selection's own order, head first, so that one comparison checks both members
    // and order.
    return {selection.Objects().begin(), selection.Objects().end()};
}

} // namespace

TEST_F(ViewFixture, AddingManyTakesEachNewVisibleObjectOnce)
{
    CVlxLayerBase* hiddenLayer = AppendLayer(Doc());
    ASSERT_TRUE(hiddenLayer);
    hiddenLayer->GetRecord()->visible = 0;
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {3000, 500, 4000, 2500});
    CVlxObjectBase* c = Make(kKindRect, {500, 3000, 1500, 3500});
    CVlxObjectBase* hidden = Make(kKindRect, {9000, 9000, 9500, 9500}, hiddenLayer);
    Sel().Add(a, TRUE);
    // Already selected, repeated, hidden and null entries are passed over, a visible object
    // after a hidden one is taken, and the bounds grow only by the objects taken.
    Sel().AddAll({b, a, nullptr, b, hidden, c, hidden, c});
    // Each object taken goes to the front: a was there, then b, then c. The bounds get their left
    // and bottom from c (500, 3500) and their top and right from b (500, 4000); the hidden object
    // would have stretched them to 9500.
    EXPECT_EQ(Listed(Sel()), (std::vector<CVlxObjectBase*>{c, b, a}));
    EXPECT_FALSE(Sel().Contains(hidden));
    EXPECT_EQ(Sel().Bounds(), plat::Rect(500, 500, 4000, 3500));
}

// Undo and redo empty the selection and add the same objects back; what they get must not
// depend on whether the emptied list is taken back or built again.
TEST_F(ViewFixture, AddingBackAnEmptiedSelectionGivesWhatAddingAnewGives)
{
    CVlxLayerBase* second = AppendLayer(Doc());
    ASSERT_TRUE(second);
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {3000, 500, 4000, 2500});
    CVlxObjectBase* c = Make(kKindRect, {500, 3000, 1500, 3500});
    // The only object on the second layer, so hiding that layer drops d and nothing else.
    CVlxObjectBase* d = Make(kKindRect, {6000, 6000, 6500, 6800}, second);
    using List = std::vector<CVlxObjectBase*>;
    struct Case {
        const char* name;
        // Run after the selection is emptied and before the objects are added back.
        std::function<void()> between;
        List added;
        List expected;
    };
    // Expected lists are the added ones reversed, because each object goes in at the front: b, a,
    // c, d gives d, c, a, b. A repeated d counts once, and a hidden d is left out.
    const Case cases[] = {
        {"the same objects, one moved", [&] { b->GetExtension()->OffsetBy(700, 900); }, {a, b, c, d}, {d, c, b, a}},
        {"a layer hidden since", [&] { second->GetRecord()->visible = 0; }, {a, b, c, d}, {c, b, a}},
        {"another order", [] {}, {b, a, c, d}, {d, c, a, b}},
        {"fewer objects", [] {}, {a, b, c}, {c, b, a}},
        {"one more", [] {}, {a, b, c, d, d}, {d, c, b, a}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Undoes the hiding done by the second case; otherwise d could not be selected at the
        // start of the cases after it.
        second->GetRecord()->visible = 1;
        for (CVlxObjectBase* object : {a, b, c, d}) Sel().Add(object, TRUE);
        ASSERT_EQ(Listed(Sel()), (List{d, c, b, a}));
        Sel().RemoveAll(TRUE);
        test.between();
        Sel().AddAll(test.added, true);
        EXPECT_EQ(Listed(Sel()), test.expected);
        // All four objects are asked about, so one that was selected before but not added back
        // must no longer be found.
        for (CVlxObjectBase* object : {a, b, c, d})
            EXPECT_EQ(Sel().Contains(object),
                      std::find(test.expected.begin(), test.expected.end(), object) != test.expected.end());
        // Worked out from the current positions, because b stays moved from the first case on. Its
        // top goes from 500 to 1400, so the top of the bounds is then 1000, from a; bounds kept
        // from before the move would fail here.
        plat::Rect bounds = Position(test.expected.front());
        plat::Rect invalid;
        // The area to repaint is gathered separately, as an object's own may differ from its
        // position. Both unions start from the first expected object, so that a default rectangle
        // does not enter them.
        test.expected.front()->GetInvalidateRect(&invalid);
        for (CVlxObjectBase* object : test.expected) {
            const plat::Rect p = Position(object);
            bounds = {std::min(bounds.left, p.left), std::min(bounds.top, p.top), std::max(bounds.right, p.right),
                      std::max(bounds.bottom, p.bottom)};
            plat::Rect area;
            object->GetInvalidateRect(&area);
            invalid = {std::min(invalid.left, area.left), std::min(invalid.top, area.top),
                       std::max(invalid.right, area.right), std::max(invalid.bottom, area.bottom)};
        }
        EXPECT_EQ(Sel().Bounds(), bounds);
        EXPECT_EQ(Sel().InvalidBounds(), invalid);
        Sel().RemoveAll(TRUE);
        // Taken back, the set still finds and skips the objects it holds.
        Sel().AddAll(test.added);
        // The second call offers only objects already held and must change neither order nor
        // members.
        Sel().AddAll(test.added);
        EXPECT_EQ(Listed(Sel()), test.expected);
        // Add skips what is already selected, so the next case needs an empty selection to arrive
        // at the order d, c, b, a.
        Sel().RemoveAll(TRUE);
    }
}

TEST_F(ViewFixture, HitTestOfOneObjectHasNoFrameBand)
{
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    Sel().Add(a, TRUE);
    LONG code = -1;
    // The centre of a lies well within its bounds, yet there is no frame while only one object is
    // selected.
    EXPECT_FALSE(Sel().PtInFrame(1500, 1500));
    EXPECT_FALSE(Sel().PtOnFrameBorder(2000, 1200));
    EXPECT_EQ(Sel().HitTest(2200, 1200, &code), nullptr);
    EXPECT_EQ(code, -1);
    // The code tells what was hit: 0 for the body, a positive number for a handle, and -1 with no
    // object for a miss.
    EXPECT_EQ(Sel().HitTest(1500, 1500, &code), a);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Sel().HitTest(2000, 2000, &code), a);
    EXPECT_EQ(code, 4); // the bottom-right handle
}

TEST_F(ViewFixture, HitTestInsideTheFrameOfSeveralObjects)
{
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {5000, 5000, 6000, 6000});
    // Left unselected on purpose for the first case. The frame spans {1000, 1000, 6000, 6000}, so
    // this object lies inside it.
    CVlxObjectBase* between = Make(kKindRect, {3000, 3000, 4000, 4000});
    Sel().Add(a, TRUE);
    Sel().Add(b, TRUE);
    struct Case {
        plat::Point point;
        CVlxObjectBase* result;
        LONG code;
    } cases[] = {
        {{3500, 3500}, between, -2}, // an unselected object inside the frame
        {{2500, 4500}, nullptr, -2}, // empty space inside the frame
        {{1500, 1500}, nullptr, -2}, // a selected object's body
        {{1000, 3000}, nullptr, -2}, // on the frame's band
        {{5500, 5000}, b, 5},        // a handle of a selected object
        {{7000, 7000}, nullptr, -1}, // outside
    };
    // Inside the frame a handle of a selected object comes first: (5500, 5000) is the middle of
    // b's top side and gives 5. Elsewhere in the frame the code is -2, and an object is returned
    // only if it is not selected.
    for (const Case& c : cases) {
        LONG code = -1;
        EXPECT_EQ(Sel().HitTest(c.point.x, c.point.y, &code), c.result) << c.point.x << "," << c.point.y;
        EXPECT_EQ(code, c.code) << c.point.x << "," << c.point.y;
    }
}

TEST_F(ViewFixture, RotateModeCornersOfSeveralObjects)
{
    Sel().Add(Make(kKindLine, {1000, 1000, 2000, 1000}), TRUE);
    Sel().Add(Make(kKindLine, {3000, 3000, 4000, 3000}), TRUE);
    Sel().SetRotateMode(true);
    // The corners are taken from the selection, so the points follow its bounds. Opposite corners
    // top-right and bottom-left share one code, and the last point, 79 units in and 79 below the
    // corner, still counts as the corner.
    const plat::Rect b = Sel().Bounds();
    struct Case {
        plat::Point point;
        LONG code;
    } cases[] = {{{b.left, b.top}, -100},
                 {{b.right, b.top}, -101},
                 {{b.left, b.bottom}, -101},
                 {{b.right - 79, b.bottom + 79}, -102}};
    for (const Case& c : cases) {
        LONG code = -1;
        // No object is returned, since these corners belong to the group.
        EXPECT_EQ(Sel().HitTestRotate(c.point.x, c.point.y, &code), nullptr);
        EXPECT_EQ(code, c.code);
    }
    Sel().SetRotateMode(false);
}

TEST(SelectionClamp, RectanglesAreShiftedIntoTheLimit)
{
    // The size is kept and only the place changes: {900, 100, 1100, 200} is 100 past the right
    // edge and moves left by 100. When a rectangle cannot fit, left and top win, and it sticks out
    // on the right and bottom.
    const plat::Rect limit(0, 0, 1000, 800);
    struct Case {
        plat::Rect in, out;
    } cases[] = {
        {{900, 100, 1100, 200}, {800, 100, 1000, 200}},
        {{-50, -20, 50, 80}, {0, 0, 100, 100}},
        {{100, 700, 200, 900}, {100, 600, 200, 800}},
        {{-100, -100, 1500, 1500}, {0, 0, 1600, 1600}}, // larger than the limit: top-left on the limit's
    };
    for (const Case& c : cases) {
        // ClampToPage changes the rectangle in place, so it works on a copy of the table's entry.
        plat::Rect r = c.in;
        CSelection::ClampToPage(&r, &limit);
        EXPECT_EQ(r, c.out);
    }
}
