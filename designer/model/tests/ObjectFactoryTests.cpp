/*
 * Checks the designer's object factory and the per-object callbacks that work over a group of
 * objects. The factory test builds objects without a document and follows the link from object to
 * extension and back. The callback tests call a callback once per object and pass the same result
 * variables each time, so the result builds up across calls and depends on how the caller set it
 * at the start. Locked objects are the recurring special case: they are sorted apart, not drawn
 * and not moved.
 */
#include "designer/model/ObjectCallbacks.h"
#include "designer/model/ObjectFactory.h"
#include "designer/model/VlxObjBaseEx.h"
#include "designer/model/tests/ModelTestShapes.h"

#include <memory>

TEST(ObjectFactory, MakesTheDesignersObjectOfEachKindWithItsExtension)
{
    const LONG made[] = {
        1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, kKindExternal, kKindExternalRect, kKindExternalText};
    // The unique_ptr frees the object at the end of each pass, so the caller owns what the factory
    // returns.
    for (LONG kind : made) {
        std::unique_ptr<CVlxObjectBase> object(CreateObjectByType(nullptr, kind));
        ASSERT_NE(object, nullptr) << "kind " << kind;
        auto* extension = dynamic_cast<CVlxObjBaseEx*>(object->GetExtension());
        ASSERT_NE(extension, nullptr) << "kind " << kind;
        EXPECT_EQ(extension->GetObject(), object.get()) << "kind " << kind;
    }
    // Kinds without a designer object give null rather than a default one. The cast keeps the
    // braced list to one type, which the range-for needs to deduce it.
    for (LONG kind : {6, 13, static_cast<int>(0x80000003u), 0, 16})
        EXPECT_EQ(CreateObjectByType(nullptr, kind), nullptr) << "kind " << kind;
}

TEST_F(ModelTest, SameKindCallbackClearsForOtherKindsAndStaysCleared)
{
    CVlxObjectBase* rect = document->Make(kKindRect);
    CVlxObjectBase* rect2 = document->Make(kKindRect);
    CVlxObjectBase* ellipse = document->Make(kKindEllipse);
    // The flag must start as TRUE because the callback can clear it but does not set it again: the
    // last call compares two rectangles and the flag still reads FALSE.
    BOOL same = TRUE;
    ObjectsCallbackSameKind(rect, rect2, &same);
    EXPECT_TRUE(same);
    ObjectsCallbackSameKind(rect, ellipse, &same);
    EXPECT_FALSE(same);
    ObjectsCallbackSameKind(rect, rect2, &same);
    EXPECT_FALSE(same);
}

TEST_F(ModelTest, UnionCallbacksTakeEdgeByEdgeExtremes)
{
    CVlxObjectBase* a = document->MakeRect(kKindRect, {100, 100, 200, 200});
    CVlxObjectBase* b = document->MakeRect(kKindRect, {150, 50, 300, 180});
    b->Core()->SetLocked(TRUE);
    // The rectangles start inside out, so the first object replaces all four edges. After both,
    // left is min(100, 150) = 100, top min(100, 50) = 50, right max(200, 300) = 300 and bottom
    // max(200, 180) = 200.
    plat::Rect position{1000, 1000, -1000, -1000};
    plat::Rect area{1000, 1000, -1000, -1000};
    ObjectsCallbackUnion(a, &position, &area);
    ObjectsCallbackUnion(b, &position, &area);
    EXPECT_EQ(position, plat::Rect(100, 50, 300, 200));
    plat::Rect locked{1000, 1000, -1000, -1000};
    plat::Rect unlocked{1000, 1000, -1000, -1000};
    // Here the lock picks the rectangle that grows: b goes to the first one and a to the second,
    // so neither affects the other.
    ObjectsCallbackUnionLocked(a, &locked, &unlocked);
    ObjectsCallbackUnionLocked(b, &locked, &unlocked);
    EXPECT_EQ(locked, plat::Rect(150, 50, 300, 180));
    EXPECT_EQ(unlocked, plat::Rect(100, 100, 200, 200));
}

TEST_F(ModelTest, MoveOutlineCallbackDrawsNothingForZeroOffsetOrLockedObject)
{
    Canvas();
    CVlxObjectBase* rect = document->MakeRect(kKindRect, {100, 100, 300, 300});
    const QImage before = Snapshot();
    const plat::Point none{0, 0};
    const plat::Point some{50, 50};
    plat::Rect bounds;
    ObjectsCallbackMoveOutline(rect, dc.get(), &none, TRUE, &bounds);
    rect->Core()->SetLocked(TRUE);
    ObjectsCallbackMoveOutline(rect, dc.get(), &some, TRUE, &bounds);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(bounds.IsEmpty());
    // The same call on the unlocked object does draw and fill the bounds, which shows that the
    // lock alone stopped it before.
    rect->Core()->SetLocked(FALSE);
    ObjectsCallbackMoveOutline(rect, dc.get(), &some, TRUE, &bounds);
    EXPECT_NE(Snapshot(), before);
    EXPECT_FALSE(bounds.IsEmpty());
}

TEST_F(ModelTest, OffsetCallbackMovesLockedObjectsOnlyWhenAsked)
{
    CVlxObjectBase* rect = document->MakeRect(kKindRect, {100, 100, 200, 200});
    rect->Core()->SetLocked(TRUE);
    const plat::Point offset{10, 20};
    // With FALSE as its last argument the callback leaves a locked object where it is.
    ObjectsCallbackOffset(rect, &offset, FALSE);
    plat::Rect p;
    rect->Core()->GetPosition(&p.left, &p.top, &p.right, &p.bottom);
    EXPECT_EQ(p, plat::Rect(100, 100, 200, 200));
}
