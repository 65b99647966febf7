// The undo and redo buffer: depth, the order of undo and redo, pending records, refused
// records, the selection each step restores, and the view's FVM_ADDUNDO request.
#include "designer/model/ViewMessaging.h"
#include "designer/view/tests/UndoTestFixture.h"
#include "common/VlxPageBase.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/WindowApi.h"

namespace {

// Adds records straight to the undo buffer and reads its two lists, telling steps apart by the
// number that AddMove stores and MarkOf reads back. Both lists work from the back: an undo takes
// the newest step and appends it to the redo list, and a redo takes the one undone last. A pending
// record stays outside both lists until it is committed. The recording target holds the selection,
// tool and messages that the steps restore or send.
class UndoBufferTest : public EditingFixture {
protected:
    // A move step whose dx tells the steps apart; its object is not on the page.
    CUndoObject* AddMove(LONG mark, BOOL pending = FALSE)
    {
        const MoveUndoList entries{{mark, 0, 999999}};
        return Buffer().AddRecord(kUndoMove, &entries, pending);
    }
    template <class Record>
    static LONG MarkOf(const Record& record)
    {
        // The reference cast throws if the record is not a move, and front() needs at least one
        // entry, so this suits only records made by AddMove.
        return dynamic_cast<const MoveEntries&>(record).Entries().front().dx;
    }
};

TEST_F(UndoBufferTest, NeitherListEverHoldsMoreThanTheDepth)
{
    // One step more than fits: step 1 falls off the front, leaving 2 up to kUndoDepth + 1.
    for (LONG i = 1; i <= kUndoDepth + 1; ++i) AddMove(i);
    ASSERT_EQ(Buffer().UndoList().size(), static_cast<size_t>(kUndoDepth));
    EXPECT_EQ(MarkOf(*Buffer().UndoList().front()), 2);
    EXPECT_EQ(MarkOf(*Buffer().UndoList().back()), kUndoDepth + 1);

    UndoSteps(kUndoDepth);
    EXPECT_TRUE(Buffer().UndoList().empty());
    ASSERT_EQ(Buffer().RedoList().size(), static_cast<size_t>(kUndoDepth));
    // A redo whose record the caller keeps, then an undo: the redo list drops its oldest.
    Buffer().Redo(1);
    Buffer().Undo(1);
    EXPECT_EQ(Buffer().RedoList().size(), static_cast<size_t>(kUndoDepth));
    // Undoing everything had put step kUndoDepth + 1 at the front of the redo list. It is the one
    // dropped, so kUndoDepth is now first.
    EXPECT_EQ(MarkOf(*Buffer().RedoList().front()), kUndoDepth);
}

TEST_F(UndoBufferTest, UndoingStepsMakesRedoRecordsNewestFirstAndANewChangeEmptiesThem)
{
    for (LONG i = 1; i <= 4; ++i) AddMove(i);
    UndoSteps(3);
    ASSERT_EQ(Buffer().UndoList().size(), 1u);
    ASSERT_EQ(Buffer().RedoList().size(), 3u);
    // Steps 4, 3 and 2 were undone in that order, so 4 is at the front and 2, the next to redo, at
    // the back.
    EXPECT_EQ(MarkOf(*Buffer().RedoList()[0]), 4);
    EXPECT_EQ(MarkOf(*Buffer().RedoList()[2]), 2);
    // Each undone step sends its own synchronising message, not one for the whole run.
    EXPECT_EQ(target.Of(OBM_SYNCSELECTION).size(), 3u);

    RedoSteps(1);
    EXPECT_EQ(MarkOf(*Buffer().UndoList().back()), 2);
    EXPECT_EQ(Buffer().RedoList().size(), 2u);
    AddMove(9);
    EXPECT_TRUE(Buffer().RedoList().empty());
    // Steps 1 and 2 and the new 9. Step 2 survives because it was redone before the change.
    EXPECT_EQ(Buffer().UndoList().size(), 3u);
}

TEST_F(UndoBufferTest, APendingRecordCountsOnlyWhenCommittedOnItsOwnPage)
{
    AddMove(1, TRUE);
    // There is room for one pending record, so this one replaces the first, which never reaches
    // the undo list.
    CUndoObject* second = AddMove(2, TRUE);
    EXPECT_TRUE(Buffer().UndoList().empty());
    EXPECT_EQ(Buffer().Pending(), second);
    view.CommitUndoRecord();
    ASSERT_EQ(Buffer().UndoList().size(), 1u);
    EXPECT_EQ(MarkOf(*Buffer().UndoList().back()), 2);
    EXPECT_EQ(Buffer().Pending(), nullptr);
    // With nothing pending, a commit does nothing.
    view.CommitUndoRecord();
    EXPECT_EQ(Buffer().UndoList().size(), 1u);

    // Made on the first page, committed while the second is shown: dropped.
    CVlxPageBase* page = nullptr;
    VlxPageList* pages = nullptr;
    ASSERT_EQ(Document()->CreatePage(&page), S_OK);
    Document()->GetPageList(&pages);
    pages->push_back(page);
    AddMove(3, TRUE);
    // The page index counts from zero, so this shows the page just added while record 3 belongs to
    // the one before it.
    Document()->SetCurrentPage(1);
    view.CommitUndoRecord();
    EXPECT_EQ(Buffer().UndoList().size(), 1u);
    EXPECT_EQ(Buffer().Pending(), nullptr);
}

TEST_F(UndoBufferTest, ARecordThatCannotCaptureItsChangeEmptiesTheHistory)
{
    AddMove(1);
    UndoSteps(1);
    AddMove(2);
    ASSERT_EQ(Buffer().RedoList().size(), 0u);
    UndoSteps(1);
    // Each new move empties the redo list, so the history is now step 3 alone.
    AddMove(3);
    EXPECT_EQ(Buffer().AddRecord(9, nullptr, FALSE), nullptr); // no class: nothing changes
    EXPECT_EQ(Buffer().UndoList().size(), 1u);
    const VlxObjectList none;
    // Unlike the unknown type above, this type exists but has no objects to capture. The change
    // could not be undone, so the older steps are discarded with it.
    EXPECT_EQ(Buffer().AddRecord(kUndoNewObjects, &none, FALSE), nullptr);
    EXPECT_TRUE(Buffer().UndoList().empty());
    EXPECT_TRUE(Buffer().RedoList().empty());
}

TEST_F(UndoBufferTest, EachStepRestoresTheSelectionItWasMadeWith)
{
    CVlxObjectBase* a = AddRect({0, 0, 100, 100});
    CVlxObjectBase* b = AddRect({200, 0, 300, 100});
    const LONG idA = a->Core()->GetId(), idB = b->Core()->GetId();
    // The selection is saved when a record is added: step 1 gets a and b, and step 2 gets none.
    target.selection = {a, b};
    target.rotateMode = true;
    target.tool = 0;
    AddMove(1);
    target.selection.clear();
    AddMove(2);

    target.toolsSelected.clear();
    UndoSteps(1);
    EXPECT_EQ(target.toolsSelected, std::vector<LONG>{0}); // nothing was selected
    target.frame.clear();
    UndoSteps(1);
    // Saved identifiers are added from the last to the first.
    EXPECT_EQ(target.added, (std::vector<LONG>{idB, idA}));
    EXPECT_EQ(target.Of(OBM_SELECTITEM),
              (std::vector<FrameMessage>{{OBM_SELECTITEM, static_cast<plat::WPARAM>(idB), 0},
                                         {OBM_SELECTITEM, static_cast<plat::WPARAM>(idA), 0}}));
    EXPECT_TRUE(target.rotateMode);
    // The tool was 0 when the step was recorded. Restoring a selection in rotate mode leaves it at
    // 1.
    EXPECT_EQ(target.tool, 1);
}

TEST_F(UndoBufferTest, TheObjectsReportTheirChangesThroughTheView)
{
    CVlxObjectBase* a = AddRect({0, 0, 100, 100});
    const VlxObjectList changed{a};
    // Counted after AddRect, so the checks below hold whatever the list contains by then.
    const size_t before = Buffer().UndoList().size();
    // The last argument makes the record pending, so the undo list must not grow yet.
    SendUndo(Document(), kUndoModifyProperty, &changed, true);
    ASSERT_NE(Buffer().Pending(), nullptr);
    EXPECT_EQ(Buffer().Pending()->Type(), kUndoModifyProperty);
    EXPECT_EQ(Buffer().UndoList().size(), before);
    // The property sheet's apply commits it through the view.
    SendToView(Document(), FVM_COMMITUNDO, 0, 0);
    EXPECT_EQ(Buffer().Pending(), nullptr);
    ASSERT_EQ(Buffer().UndoList().size(), before + 1);
    EXPECT_EQ(Buffer().UndoList().back()->Type(), kUndoModifyProperty);
    const MoveUndoList moved{{10, 20, a->Core()->GetId()}};
    // Without the pending argument the record goes straight into the undo list and needs no
    // commit.
    SendUndo(Document(), kUndoMove, &moved);
    ASSERT_EQ(Buffer().UndoList().size(), before + 2);
    EXPECT_EQ(Buffer().UndoList().back()->Description(), target.ResourceString(41005));
}

} // namespace
