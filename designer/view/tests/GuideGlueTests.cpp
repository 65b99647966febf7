// Objects glued to a guide follow it when a ruler moves the guide: stretched between two
// guides, moved whole otherwise, locked and hidden ones left alone, as one resize step.
#include "designer/view/tests/ViewFixture.h"
#include "common/VlxPageBase.h"

namespace {

class GuideGlueFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // With snapping on, the grid could shift the coordinates, and the exact rectangles
        // expected below would not hold.
        SnapOff();
    }
    plat::Rect RectOf(CVlxObjectBase* object) const
    {
        // Reads the rectangle from the core and not from any view state. The object must be of a
        // kind that offers IRectStyle, because the pointer is used without a check.
        plat::ComPtr<IRectStyle> style;
        object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
        plat::Rect r;
        style->GetRect(&r);
        return r;
    }
    // The ruler has moved the guide already when it asks the view to move the objects.
    void MoveGuide(bool alongX, LONG from, LONG to)
    {
        // A guide along x has an x position and acts on left and right edges; the other sort acts
        // on top and bottom edges.
        if (alongX) m_view->MoveObjectsWithHorzGuide(from, to);
        else m_view->MoveObjectsWithVertGuide(from, to);
    }
};

// The guide list already holds the new position, as it does when the ruler calls, so "from" is
// found only on the object's edge and no longer among the guides.
struct GlueCase {
    const char* name;
    bool alongX;
    std::vector<LONG> guides; // after the move
    plat::Rect start;
    LONG from;
    LONG to;
    plat::Rect expected;
};

} // namespace

TEST_F(GuideGlueFixture, ObjectsOnAMovedGuideAreStretchedOrMovedWhole)
{
    // An object stretches only if its opposite edge lies on another guide and the moved edge does
    // not pass it. With the left edge going from 1000 to 800 and a guide at 3000, the width grows
    // from 2000 to 2200. When the left guide goes to 3500, past the right edge at 3000, stretching
    // would turn the rectangle inside out, so the whole object shifts by 2500 and keeps its width.
    const GlueCase cases[] = {
        {"left edge between two guides stretches",
         true,
         {800, 3000},
         {1000, 500, 3000, 1500},
         1000,
         800,
         {800, 500, 3000, 1500}},
        {"left edge alone moves whole", true, {1200}, {1000, 500, 2000, 1500}, 1000, 1200, {1200, 500, 2200, 1500}},
        {"left guide past the right edge moves whole",
         true,
         {3500, 3000},
         {1000, 500, 3000, 1500},
         1000,
         3500,
         {3500, 500, 5500, 1500}},
        {"right edge between two guides stretches",
         true,
         {1000, 3400},
         {1000, 500, 3000, 1500},
         3000,
         3400,
         {1000, 500, 3400, 1500}},
        {"right guide before the left edge moves whole",
         true,
         {2000, 1500},
         {2000, 500, 3000, 1500},
         3000,
         1500,
         {500, 500, 1500, 1500}},
        {"top edge between two horizontal guides stretches",
         false,
         {700, 3000},
         {500, 1000, 1500, 3000},
         1000,
         700,
         {500, 700, 1500, 3000}},
        {"bottom edge alone moves whole", false, {3300}, {500, 1000, 1500, 3000}, 3000, 3300, {500, 1300, 1500, 3300}},
    };
    for (const GlueCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const LONG guide : c.guides) Doc()->AddGuide(guide, c.alongX ? TRUE : FALSE);
        CVlxObjectBase* object = Make(kKindRect, c.start);
        MoveGuide(c.alongX, c.from, c.to);
        EXPECT_EQ(RectOf(object), c.expected);
        // The layer's list holds plain pointers, so the object is taken out before it is deleted.
        // The next case then starts with an empty layer.
        Layer()->GetObjectList()->clear();
        delete object;
        for (const LONG guide : c.guides) {
            const BOOL vertical = c.alongX ? TRUE : FALSE;
            // Guides are deleted by what FindGuide returns for the position, looked up anew each
            // time because a deletion can change the places of the others.
            Doc()->DeleteGuide(Doc()->FindGuide(guide, vertical), vertical);
        }
    }
}

TEST_F(GuideGlueFixture, LockedAndHiddenObjectsStayAndTheFollowersAreOneUndoStep)
{
    // The only guide, already at its new place. No opposite edge has a guide, so the followers
    // move whole, by 500.
    Doc()->AddGuide(1500, TRUE);
    CVlxObjectBase* follows = Make(kKindRect, {1000, 500, 2000, 1500});
    CVlxObjectBase* alsoFollows = Make(kKindEllipse, {0, 2000, 1000, 3000}); // its right edge
    CVlxObjectBase* locked = Make(kKindRect, {1000, 4000, 2000, 5000});
    locked->Core()->SetLocked(TRUE);
    // Its left edge is 100 units from the guide's old place, which is too far to count as glued.
    CVlxObjectBase* elsewhere = Make(kKindRect, {1100, 8000, 2100, 9000});
    CVlxLayerBase* hiddenLayer = nullptr;
    ASSERT_EQ(Doc()->CreateLayer(&hiddenLayer), S_OK);
    hiddenLayer->GetRecord()->visible = 0;
    Doc()->GetCurrentPageObject()->GetLayerList()->push_back(hiddenLayer);
    CVlxObjectBase* hidden = Make(kKindRect, {1000, 6000, 2000, 7000}, hiddenLayer);
    // Forgets whatever the setup recorded, so that the single record expected below can come only
    // from the guide move.
    ViewDoubles() = {};
    m_doc.SetModifiedFlag(false);

    MoveGuide(true, 1000, 1500);

    EXPECT_EQ(RectOf(follows), (plat::Rect{1500, 500, 2500, 1500}));
    EXPECT_EQ(RectOf(alsoFollows), (plat::Rect{500, 2000, 1500, 3000}));
    EXPECT_EQ(RectOf(locked), (plat::Rect{1000, 4000, 2000, 5000}));
    EXPECT_EQ(RectOf(hidden), (plat::Rect{1000, 6000, 2000, 7000}));
    EXPECT_EQ(RectOf(elsewhere), (plat::Rect{1100, 8000, 2100, 9000}));
    EXPECT_TRUE(m_doc.IsModified());
    ASSERT_EQ(ViewDoubles().undo.size(), 1u);
    EXPECT_EQ(ViewDoubles().undo[0].type, kUndoResize);
    // One record lists both followers in the order they were made, without the locked and the
    // hidden object.
    EXPECT_EQ(ViewDoubles().undo[0].ids, (std::vector<LONG>{follows->Core()->GetId(), alsoFollows->Core()->GetId()}));

    // A single undo must bring both objects back, which shows that they share one step.
    m_view->EditUndo();
    EXPECT_EQ(RectOf(follows), (plat::Rect{1000, 500, 2000, 1500}));
    EXPECT_EQ(RectOf(alsoFollows), (plat::Rect{0, 2000, 1000, 3000}));
}

TEST_F(GuideGlueFixture, AGuideWithNothingOnItOrNotMovedAddsNoStep)
{
    CVlxObjectBase* object = Make(kKindRect, {1000, 500, 2000, 1500});
    ViewDoubles() = {};
    m_doc.SetModifiedFlag(false);
    MoveGuide(true, 3000, 3500);
    // The object's top edge does lie at 500, but the guide stays where it is. The call before it
    // is the opposite case: a real move with no edge at 3000.
    MoveGuide(false, 500, 500);
    EXPECT_TRUE(ViewDoubles().undo.empty());
    EXPECT_FALSE(m_view->CanEditUndo());
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(RectOf(object), (plat::Rect{1000, 500, 2000, 1500}));
}
