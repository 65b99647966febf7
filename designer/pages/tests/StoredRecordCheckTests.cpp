// Telling whether objects still store what they stored when their records were kept.
#include "designer/model/tests/ModelTestShapes.h"
#include "designer/pages/StoredRecordCheck.h"
#include "designer/pages/tests/SheetTestDocument.h"
#include "objects/api/IRectStyle.h"
#include "platform/tests/CategoryLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Sets the rectangle through the object's own style interface, so the stored record changes as it
// would by an edit. The object must provide IRectStyle, as the rectangles made here do.
void MoveTo(CVlxObjectBase* object, plat::Rect r)
{
    plat::ComPtr<IRectStyle> style;
    object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
    style->SetRect(&r);
}

TEST(StoredRecordCheck, FindsAChangeInAnyObjectAndNoneOnceItIsUndone)
{
    SheetTestDocument document;
    // A long record first, so that a change in its last byte must be found too.
    CVlxObjectBase* titled = document.MakeRect(kKindRect, {10, 10, 200, 100});
    titled->Core()->SetTitle(std::string(300, 'x').c_str());
    CVlxObjectBase* middle = document.MakeRect(kKindRect, {300, 10, 400, 100});
    CVlxObjectBase* last = document.MakeRect(kKindRect, {500, 10, 600, 100});
    const VlxObjectList objects{titled, middle, last};
    StoredRecordCheck check;
    // Nothing is kept yet, and that counts as changed, not as equal.
    EXPECT_FALSE(check.Unchanged(objects));
    ASSERT_TRUE(check.Keep(objects));
    EXPECT_TRUE(check.Kept());
    EXPECT_TRUE(check.Unchanged(objects));
    // Asked twice, because comparing must not use up or alter the kept records.
    EXPECT_TRUE(check.Unchanged(objects));

    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    // The cases touch a different object each: a move by one unit in the last, a record that
    // changes its length in the middle, and one letter of 300 in the first.
    const Case cases[] = {
        {"the last object moves",
         [&] {
             MoveTo(last, {501, 10, 600, 100});
         },
         [&] {
             MoveTo(last, {500, 10, 600, 100});
         }},
        {"a short title grows", [&] { middle->Core()->SetTitle("Box"); }, [&] { middle->Core()->SetTitle(""); }},
        {"the long title changes its last letter",
         [&] { titled->Core()->SetTitle((std::string(299, 'x') + "y").c_str()); },
         [&] { titled->Core()->SetTitle(std::string(300, 'x').c_str()); }},
    };
    // Records are not kept again between cases. Each undo restores the exact values, so the next
    // case starts from the same kept state.
    for (const Case& c : cases) {
        c.change();
        EXPECT_FALSE(check.Unchanged(objects)) << c.what;
        c.undo();
        EXPECT_TRUE(check.Unchanged(objects)) << c.what;
    }

    // Other objects than were kept, or records kept again after a change.
    EXPECT_FALSE(check.Unchanged({titled, middle}));
    // The same three objects in another order do not match either: records are compared by
    // position.
    EXPECT_FALSE(check.Unchanged({titled, last, middle}));
    MoveTo(middle, {300, 10, 450, 100});
    // Keeping again replaces the earlier records, so the widened rectangle is now the state to
    // compare with.
    ASSERT_TRUE(check.Keep(objects));
    EXPECT_TRUE(check.Unchanged(objects));
    check.Forget();
    EXPECT_FALSE(check.Kept());
    EXPECT_FALSE(check.Unchanged(objects));
}

TEST(StoredRecordCheck, AnObjectThatRefusesToBeStoredCountsAsChangedAndIsLogged)
{
    SheetTestDocument document;
    CVlxObjectBase* rect = document.MakeRect(kKindRect, {10, 10, 200, 100});
    // An object without its drawing component cannot be stored.
    const auto bare = std::make_unique<CVlxObjectBase>();
    const vlxtest::CategoryLog log("vellumix.pages.storedrecords");
    StoredRecordCheck check;
    // The first object can be stored, but one refusal fails the whole call and leaves nothing
    // kept.
    EXPECT_FALSE(check.Keep({rect, bare.get()}));
    EXPECT_FALSE(check.Kept());
    EXPECT_EQ(log.Messages().size(), 1u);
    // With nothing kept the answer comes without storing the objects, so no message is added; the
    // count below is still one.
    EXPECT_FALSE(check.Unchanged({rect, bare.get()}));
    // An object may be listed twice. Two records are kept so that the next comparison, also of two
    // objects, has to store the bare one and meets its refusal.
    ASSERT_TRUE(check.Keep({rect, rect}));
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_FALSE(check.Unchanged({rect, bare.get()}));
    ASSERT_EQ(log.Messages().size(), 2u);
    // The refusal is said, with what storing said.
    EXPECT_NE(log.Messages()[0].find("without component"), std::string::npos) << log.Messages()[0];
    EXPECT_NE(log.Messages()[1].find("without component"), std::string::npos) << log.Messages()[1];
    // A refusal during a comparison leaves the kept records as they were.
    EXPECT_TRUE(check.Unchanged({rect, rect}));
    EXPECT_EQ(log.Messages().size(), 2u);
}

} // namespace
