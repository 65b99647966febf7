// The undo and redo records on a real document: new, deleted, moved, changed, reordered
// and converted objects, each restored exactly when undone and made again when redone.
#include "common/VlxObjBaseExV.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBStructure.h"
#include "designer/model/ViewMessaging.h"
#include "designer/model/VlxTableObject.h"
#include "designer/view/tests/UndoTestFixture.h"
#include "designer/view/undo/PageObjects.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"

#include <QTemporaryDir>

#include <iterator>
#include <utility>
#include <vector>

namespace {

// The helpers work in identifiers rather than pointers because a delete frees the object, and undo
// then puts a different object with the same identifier on the page. A pointer taken before Delete
// must not be used afterwards; look the object up again with Find, Last or Objects.
class UndoRecordTest : public EditingFixture {
protected:
    // Rectangles A, B, C... on the layer, their creation steps forgotten.
    std::vector<LONG> MakeRects(int count)
    {
        // The rectangles are 500 wide and start 1000 apart, so they never touch: a count of 3
        // gives left edges 0, 1000 and 2000.
        for (int i = 0; i < count; ++i) AddRect({i * 1000, 0, i * 1000 + 500, 500});
        Buffer().ClearAll();
        // Ids lists the whole layer, not just the new rectangles, so the layer has to be empty
        // before the call if the result is to be read as A, B, C.
        return Ids();
    }
    CVlxObjectBase* Find(LONG id) { return Layer()->FindObject(id, 0); }
    // What the delete command does after recording: the objects leave the page.
    void Delete(const std::vector<LONG>& ids)
    {
        for (LONG id : ids) {
            // The object is taken out of the layer's list before it is freed, so the list never
            // holds a dangling pointer.
            CVlxObjectBase* object = Find(id);
            std::erase(Objects(), object);
            delete object;
        }
    }
    void RecordDelete(const std::vector<LONG>& ids)
    {
        // The order of the identifiers becomes the order of the record, which need not be the
        // drawing order.
        VlxObjectList objects;
        for (LONG id : ids) objects.push_back(Find(id));
        // Recording comes first because the record is built from the live objects, which Delete
        // then frees. If the assertion fails, only this helper returns: nothing is deleted and the
        // calling test goes on.
        ASSERT_NE(Buffer().AddRecord(kUndoDelete, &objects, FALSE), nullptr);
        Delete(ids);
    }
};

TEST_F(UndoRecordTest, ANewObjectKeepsItsIdentifierThroughUndoAndRedo)
{
    CVlxObjectBase* rect = AddRect({100, 200, 900, 700});
    // Identifier and title are copied out now, since undoing the creation takes the object off the
    // page. From there on the test goes through Last and leaves the old pointer alone.
    const LONG id = rect->Core()->GetId();
    const std::string title = rect->Core()->GetTitle();
    UndoSteps(1);
    EXPECT_TRUE(Objects().empty());
    // The frame is told of a removal by identifier, not by pointer, so the message still means
    // something once the object has gone.
    EXPECT_EQ(target.Of(OBM_REMOVEITEM).back().wParam, static_cast<plat::WPARAM>(id));
    RedoSteps(1);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Last()->Core()->GetId(), id);
    EXPECT_EQ(std::string(Last()->Core()->GetTitle()), title);
    EXPECT_EQ(RectOf(Last()), plat::Rect(100, 200, 900, 700));
    EXPECT_EQ(Last()->Core()->GetLayer(), Layer());
    // A redone object has to be fully back on the page: on its layer, no longer marked detached,
    // and announced to the frame like a new one.
    EXPECT_FALSE(Last()->Core()->GetDetached());
    EXPECT_EQ(target.Of(OBM_ADDITEM).back().wParam, static_cast<plat::WPARAM>(id));
    // And the redone object can be undone again.
    UndoSteps(1);
    EXPECT_TRUE(Objects().empty());
}

// Undo must rebuild the full drawing order whatever the order of the record, and must do so a
// second time after a redo. For {1, 3, 0} the record holds B, D, A and the layer keeps only C;
// undo has to give A B C D again.
TEST_F(UndoRecordTest, DeletedObjectsReturnToTheirPlaces)
{
    struct Case {
        std::vector<int> deleted; // positions in A, B, C, D, in the order recorded
    };
    // The cases include the first object alone, neighbours recorded in both orders, the two ends,
    // and a whole layer recorded backwards, where no object is left to find a place by.
    const Case cases[] = {{{0}}, {{2, 1}}, {{1, 2}}, {{3, 0}}, {{3, 2, 1, 0}}, {{1, 3, 0}}};
    for (const Case& c : cases) {
        const std::vector<LONG> all = MakeRects(4);
        std::vector<LONG> deleted;
        for (int at : c.deleted) deleted.push_back(all[static_cast<size_t>(at)]);
        RecordDelete(deleted);
        UndoSteps(1);
        EXPECT_EQ(Ids(), all);
        RedoSteps(1);
        // Only the number left is compared: {3, 2, 1, 0} must leave 0 and {2, 1} must leave 2.
        EXPECT_EQ(Ids().size(), all.size() - deleted.size());
        UndoSteps(1);
        EXPECT_EQ(Ids(), all);
        // The layer is emptied for the next case, because MakeRects returns every identifier on
        // it. Steps still in the buffer are dropped by the ClearAll in MakeRects.
        Delete(all);
    }
}

// When a recorded neighbour is no longer on the page, undo must still finish and bring back every
// recorded object instead of waiting for that neighbour.
TEST_F(UndoRecordTest, DeletionUndoEndsWhenAPredecessorNeverComesBack)
{
    const std::vector<LONG> ids = MakeRects(4); // A B C D
    RecordDelete({ids[2], ids[3]});
    Delete({ids[1]}); // C's predecessor goes without a record
    UndoSteps(1);
    // With B gone, C has no place to return to. C and D come back in their own order, but ahead of
    // A, the one object that stayed.
    EXPECT_EQ(Ids(), (std::vector<LONG>{ids[2], ids[3], ids[0]}));
}

TEST_F(UndoRecordTest, MovesGoBackByTheRecordedOffset)
{
    CVlxObjectBase* rect = AddRect({1000, 1000, 2000, 1500});
    CVlxObjectBase* other = AddRect({3000, 1000, 4000, 1500});
    // A move is recorded after it has happened, and the record holds only offsets and identifiers.
    // Undo therefore subtracts the offset from wherever the object is now, and redo adds it.
    rect->GetExtension()->OffsetBy(500, -200);
    other->GetExtension()->OffsetBy(-300, 100);
    // The middle entry names an identifier that is not on the page. It must be skipped without
    // stopping the entry after it, which is why the second rectangle is checked as well.
    const MoveUndoList moved{{500, -200, rect->Core()->GetId()}, {70, 70, 424242}, {-300, 100, other->Core()->GetId()}};
    SendUndo(Document(), kUndoMove, &moved);
    EXPECT_EQ(RectOf(rect), plat::Rect(1500, 800, 2500, 1300));
    UndoSteps(1);
    EXPECT_EQ(RectOf(rect), plat::Rect(1000, 1000, 2000, 1500));
    EXPECT_EQ(RectOf(other), plat::Rect(3000, 1000, 4000, 1500));
    RedoSteps(1);
    EXPECT_EQ(RectOf(rect), plat::Rect(1500, 800, 2500, 1300));
    // Each object has its own offset: the second goes from 3000 to 3000 - 300 = 2700 across and
    // from 1000 to 1000 + 100 = 1100 down.
    EXPECT_EQ(RectOf(other), plat::Rect(2700, 1100, 3700, 1600));
}

TEST_F(UndoRecordTest, SuccessiveMovesEachTakeBackTheirOwnObjectsAndOffsets)
{
    // Steps that move the same objects in the same order, the same ones in another order,
    // other objects as many, fewer, and the first again: each undo and redo moves exactly
    // its own objects by its own offsets.
    CVlxObjectBase* a = AddRect({1000, 1000, 1500, 1500});
    CVlxObjectBase* b = AddRect({3000, 1000, 3500, 1500});
    CVlxObjectBase* c = AddRect({5000, 1000, 5500, 1500});
    Buffer().ClearAll();
    const std::vector<CVlxObjectBase*> all{a, b, c};
    // Positions are always taken in the order a, b, c, whatever order a step names its objects in,
    // so snapshots of different steps can be compared directly.
    const auto rects = [&] {
        std::vector<plat::Rect> now;
        for (CVlxObjectBase* object : all) now.push_back(RectOf(object));
        return now;
    };
    using Step = std::vector<std::pair<CVlxObjectBase*, plat::Point>>;
    // The offsets differ throughout, so a step that used another step's objects or offsets would
    // show up. After all six, a has moved 10 + 20 + 50 + 80 = 160 across and 30 + 70 = 100 down,
    // to 1160, 1100.
    const Step steps[] = {
        {{a, {10, 0}}, {b, {20, 0}}},
        {{a, {0, 30}}, {b, {0, 40}}},
        {{b, {10, 0}}, {a, {20, 0}}},
        {{a, {50, 0}}, {c, {60, 0}}},
        {{a, {0, 70}}},
        {{a, {80, 0}}, {b, {90, 0}}},
    };
    // states[0] is the start and states[n] the page after n steps, so six steps give seven
    // entries.
    std::vector<std::vector<plat::Rect>> states{rects()};
    for (const Step& step : steps) {
        MoveUndoList moved;
        for (const auto& [object, by] : step) {
            object->GetExtension()->OffsetBy(by.x, by.y);
            moved.push_back({by.x, by.y, object->Core()->GetId()});
        }
        // One record is sent for each step, after its objects have moved, so each undo below takes
        // back one whole step.
        SendUndo(Document(), kUndoMove, &moved);
        states.push_back(rects());
    }
    // Undoing step n returns to the state before it: the first undo, with n = 6, must give
    // states[5], where a stands at 1080, 1100.
    for (size_t n = std::size(steps); n > 0; --n) {
        UndoSteps(1);
        EXPECT_EQ(rects(), states[n - 1]) << "undo to " << n - 1;
    }
    for (size_t n = 1; n <= std::size(steps); ++n) {
        RedoSteps(1);
        EXPECT_EQ(rects(), states[n]) << "redo to " << n;
    }
}

TEST_F(UndoRecordTest, AMoveRecordMovesTheFirstObjectOfEachIdentifierOnThePageBackAndForth)
{
    // A label, an ellipse and a flat line move; a locked rectangle stays; an identifier no
    // longer on the page is skipped; a later layer's object that has the label's identifier
    // is not the one moved.
    view.CreateStaticTextObject(1000, 1000, 2000, 1500);
    CVlxObjectBase* label = Last();
    view.CreateEllipseObject(3000, 1000, 4000, 2000);
    CVlxObjectBase* ellipse = Last();
    view.CreateLineObject(1000, 3000, 4000, 3000);
    CVlxObjectBase* line = Last();
    CVlxObjectBase* locked = AddRect({5000, 1000, 6000, 2000});
    // The lock is set before anything is recorded, so the undo and the redo both meet a locked
    // object.
    locked->Core()->SetLocked(TRUE);
    CVlxLayerBase* later = nullptr;
    ASSERT_EQ(Document()->CreateLayer(&later), S_OK);
    // The new layer is appended to the page's list, which puts it after the current layer. The
    // label is therefore the first object with the shared identifier in page order.
    Document()->GetCurrentPageObject()->GetLayerList()->push_back(later);
    CVlxObjectBase* twin = nullptr;
    ASSERT_EQ(Document()->CreateObjectWithId(&twin, kKindRect), S_OK);
    // Two objects now share one identifier. A lookup that stopped at the wrong layer would move
    // this rectangle and leave the label where it is.
    twin->Core()->SetId(label->Core()->GetId());
    twin->Core()->SetPosition(7000, 1000, 8000, 2000);
    twin->Core()->SetLayer(later);
    later->GetObjectList()->push_back(twin);
    Buffer().ClearAll();

    // Positions come from the core because RectOf needs IRectStyle and gives back an unfilled
    // rectangle for an object without it, while the objects here are of several kinds.
    auto position = [](CVlxObjectBase* object) {
        plat::Rect r;
        object->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
        return r;
    };
    const std::vector<CVlxObjectBase*> all{label, ellipse, line, locked, twin};
    std::vector<plat::Rect> before;
    for (CVlxObjectBase* object : all) before.push_back(position(object));
    MoveUndoList moved;
    for (CVlxObjectBase* object : {label, ellipse, line}) {
        object->GetExtension()->OffsetBy(300, 400);
        moved.push_back({300, 400, object->Core()->GetId()});
    }
    // The locked rectangle is named in the record although it was not moved. Undo must leave it
    // alone, or it would end up 300 and 400 units away from where it stood.
    moved.push_back({300, 400, locked->Core()->GetId()});
    moved.push_back({300, 400, 424242});
    SendUndo(Document(), kUndoMove, &moved);
    std::vector<plat::Rect> after = before;
    // Only the first three entries shift. The locked rectangle and the twin, at positions 3 and 4,
    // are expected in the same place before and after.
    for (size_t i = 0; i < 3; ++i) after[i].Offset(300, 400);

    // The buffer is called directly, without the removals that UndoSteps and RedoSteps add. The
    // second round shows that going back and forth again adds no drift.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Buffer().Undo(1);
        for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(position(all[i]), before[i]) << i;
        Buffer().Redo(1);
        for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(position(all[i]), after[i]) << i;
    }
    Buffer().ClearAll();
    // The twin is taken off its layer before it is freed, so the layer is not left with a pointer
    // to it.
    std::erase(*later->GetObjectList(), twin);
    delete twin;
}

TEST_F(UndoRecordTest, UndoingAMoveRepaintsWhereEveryObjectWasAndIs)
{
    // A flat line's bounds have no height; a rectangle's do.
    view.CreateLineObject(1000, 3000, 4000, 3000);
    CVlxObjectBase* line = Last();
    CVlxObjectBase* rect = AddRect({6000, 1000, 7000, 1500});
    // The area to repaint is turned into client pixels corner by corner and then normalized, since
    // either corner may come out as the smaller one.
    auto clientOf = [&](CVlxObjectBase* object) {
        plat::Rect r;
        object->GetInvalidateRect(&r);
        Document()->DocToClient(&r.left, &r.top);
        Document()->DocToClient(&r.right, &r.bottom);
        r.Normalize();
        // Width and height are at least 1 so that a flat line still gives a real area. An empty
        // one would pass the comparison below even if nothing had been repainted.
        return QRect(r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height()));
    };
    const QRect lineBefore = clientOf(line);
    const QRect rectBefore = clientOf(rect);
    for (CVlxObjectBase* object : {line, rect}) object->GetExtension()->OffsetBy(1500, 2500);
    const MoveUndoList moved{{1500, 2500, line->Core()->GetId()}, {1500, 2500, rect->Core()->GetId()}};
    SendUndo(Document(), kUndoMove, &moved);
    const QRect lineAfter = clientOf(line);
    const QRect rectAfter = clientOf(rect);
    // Creating and moving the objects may have invalidated the view already. The region is emptied
    // so that only what the undo repaints is counted.
    target.invalidated = QRegion();
    UndoSteps(1);
    // An area is fully covered when cutting the repainted region down to it leaves the whole area.
    // The old and the new place of both objects have to pass, or a stale image could stay on the
    // screen.
    for (const QRect& area : {lineBefore, rectBefore, lineAfter, rectAfter})
        EXPECT_EQ(target.invalidated.intersected(area), QRegion(area)) << area.x() << "," << area.y();
}

TEST_F(UndoRecordTest, AMoveTheObjectReportsItselfAtThePageEdgeIsTakenBackExactly)
{
    LONG width = 0, height = 0;
    Document()->GetPageSize(&width, &height);
    CVlxObjectBase* rect = AddRect({width - 1500, 1000, width - 500, 1500});
    // The right edge starts 500 short of the page's, so a move of 1000 can go only half way. The
    // page area set in the fixture's SetUp supplies that limit.
    rect->GetExtension()->MoveBy(nullptr, 1000, 0); // stopped 500 units on by the edge
    ASSERT_EQ(RectOf(rect), plat::Rect(width - 1000, 1000, width, 1500));
    // The test sends no record here: the object reported the move itself.
    ASSERT_EQ(Buffer().UndoList().back()->Type(), kUndoMove);
    UndoSteps(1);
    // The record must hold the 500 actually moved. Taking back the 1000 asked for would put the
    // left edge at width - 2000.
    EXPECT_EQ(RectOf(rect), plat::Rect(width - 1500, 1000, width - 500, 1500));
    RedoSteps(1);
    EXPECT_EQ(RectOf(rect), plat::Rect(width - 1000, 1000, width, 1500));
}

TEST_F(UndoRecordTest, ChangedObjectsTakeBackTheirWholeState)
{
    CVlxObjectBase* rect = AddRect({0, 0, 1000, 1000});
    const std::string title = rect->Core()->GetTitle();
    const VlxObjectList changed{rect};
    // A change is recorded before it is made, unlike a move, because the record has to hold the
    // state that undo brings back.
    Buffer().AddRecord(kUndoResize, &changed, FALSE);
    const plat::Rect bigger(0, 0, 3000, 2000);
    QueryObjectInterface<IRectStyle>(rect, IID_IRectStyle)->SetRect(&bigger);
    rect->Core()->SetTitle("Renamed");

    UndoSteps(1);
    // The state goes back into the same object, so pointers to it stay good across this kind of
    // undo and the frame gets an update rather than a removal and an addition.
    EXPECT_EQ(Last(), rect);
    EXPECT_EQ(RectOf(rect), plat::Rect(0, 0, 1000, 1000));
    EXPECT_EQ(std::string(rect->Core()->GetTitle()), title);
    EXPECT_FALSE(rect->Core()->GetDetached());
    EXPECT_EQ(target.Of(OBM_UPDATEITEM).back().wParam, static_cast<plat::WPARAM>(rect->Core()->GetId()));
    RedoSteps(1);
    EXPECT_EQ(RectOf(rect), bigger);
    EXPECT_EQ(std::string(rect->Core()->GetTitle()), "Renamed");
}

TEST_F(UndoRecordTest, RestoringTheDrawingOrderKeepsObjectsItDoesNotName)
{
    const std::vector<LONG> ids = MakeRects(3); // A B C
    // No objects are passed: the record takes the drawing order from the page as it is now, so it
    // has to be added before the order changes.
    Buffer().AddRecord(kUndoSendToBack, nullptr, FALSE);
    // The last object moves to the front and the others keep their order: A B C becomes C A B.
    std::rotate(Objects().begin(), Objects().end() - 1, Objects().end()); // C A B
    CVlxObjectBase* extra = nullptr;
    ASSERT_EQ(Document()->CreateObjectWithId(&extra, kKindRect), S_OK);
    extra->Core()->SetLayer(Layer());
    Objects().insert(Objects().begin(), extra); // X C A B
    const LONG x = extra->Core()->GetId();

    UndoSteps(1);
    // The recorded objects come first in their recorded order, and X, which the record does not
    // name, is kept behind them instead of being lost.
    EXPECT_EQ(Ids(), (std::vector<LONG>{ids[0], ids[1], ids[2], x}));
    EXPECT_EQ(target.Of(OBM_RESORT).size(), 1u);
    RedoSteps(1);
    // Redo restores the order found when the undo was made, X included, so X returns to the front
    // and not only A, B and C are put back.
    EXPECT_EQ(Ids(), (std::vector<LONG>{x, ids[2], ids[0], ids[1]}));
}

TEST_F(UndoRecordTest, AConversionIsTakenBackAndMadeAgainInPlace)
{
    const std::vector<LONG> ids = MakeRects(3);
    // The conversion: an ellipse with the rectangle's identifier takes the middle place.
    CVlxObjectBase* rect = Find(ids[1]);
    CVlxObjectBase* ellipse = nullptr;
    ASSERT_EQ(Document()->CreateObjectWithId(&ellipse, kKindEllipse), S_OK);
    ellipse->Core()->SetId(ids[1]);
    ellipse->Core()->SetLayer(Layer());
    // This replaces the pointer in the list but does not free the rectangle, which must live until
    // it has been recorded.
    Objects()[1] = ellipse;
    const VlxObjectList replaced{rect};
    // When the record is added, the new object is already in place and the old one is passed in
    // the list. The shared identifier connects the two, so it must be set before this call.
    ASSERT_NE(Buffer().AddRecord(kUndoConvert, &replaced, FALSE), nullptr);
    delete rect;

    UndoSteps(1);
    EXPECT_EQ(Ids(), ids);
    EXPECT_EQ(Objects()[1]->Core()->GetKind(), kKindRect);
    EXPECT_FALSE(Objects()[1]->Core()->GetDetached());
    RedoSteps(1);
    EXPECT_EQ(Ids(), ids);
    EXPECT_EQ(Objects()[1]->Core()->GetKind(), kKindEllipse);
}

TEST_F(UndoRecordTest, UndoingAFieldsConversionKeepsItsDatabaseColumn)
{
    // Saved once, the form's database is closed and takes the fields' columns.
    QTemporaryDir folder;
    ASSERT_TRUE(doc.OnSaveDocument(folder.filePath("form.vlx").toStdString()));
    view.CreateEditObject(0, 0, 2000, 400);
    CVlxObjectBase* edit = Last();
    const LONG id = edit->Core()->GetId();
    IDBStructure* database = nullptr;
    Document()->GetDBComponent(&database);
    std::string column;
    // The column is found by the object's identifier. This first lookup proves that the edit field
    // has one before the conversion, so the later checks are not passing on nothing.
    ASSERT_EQ(database->GetColumnName(id, 0, &column), S_OK);

    // The conversion: a combo box with the field's identifier takes its place and column.
    CVlxObjectBase* combo = nullptr;
    ASSERT_EQ(Document()->CreateObjectWithId(&combo, kKindCombo), S_OK);
    combo->Core()->SetId(id);
    combo->Core()->SetLayer(Layer());
    Objects().back() = combo;
    const VlxObjectList replaced{edit};
    // As in the conversion above, the record is made while the old field still exists and its
    // successor already holds its place and identifier.
    ASSERT_NE(Buffer().AddRecord(kUndoConvert, &replaced, FALSE), nullptr);
    edit->Core()->SetDetached(TRUE);
    delete edit;

    UndoSteps(1);
    EXPECT_EQ(Last()->Core()->GetKind(), kKindEdit);
    // Edit field and combo box share one identifier, so the lookup must succeed whichever of them
    // is on the page. A swap that dropped the column along with the outgoing object would fail
    // here.
    EXPECT_EQ(database->GetColumnName(id, 0, &column), S_OK);
    RedoSteps(1);
    EXPECT_EQ(Last()->Core()->GetKind(), kKindCombo);
    EXPECT_EQ(database->GetColumnName(id, 0, &column), S_OK);
}

TEST_F(UndoRecordTest, ATablesSelectedCellsComeBackWithIt)
{
    view.CreateTableObject(0, 0, 2500, 1000);
    CVlxObjectBase* table = Last();
    VlxObjectList& cells = *QueryObjectInterface<ITableObject>(table, IID_ITableObject)->GetCellObjectList();
    ASSERT_GE(cells.size(), 2u);
    // The cells are selected in reverse order so that the checks can tell a kept order from one
    // rebuilt out of the cell list.
    table->SelectedCells() = {cells[1], cells[0]};
    target.selection = {table};
    const VlxObjectList changed{table};
    // Table and cells have to be selected before this call, since the record keeps the cell
    // selection along with the table's state.
    Buffer().AddRecord(kUndoModifyProperty, &changed, FALSE);
    EXPECT_TRUE(Buffer().UndoList().back()->SavedCells());
    table->SelectedCells().clear();
    // Earlier messages are dropped so that the selection messages checked below come from the undo
    // alone.
    target.frame.clear();

    UndoSteps(1);
    // The target appends whatever is added without looking for duplicates, so a table added again
    // without clearing first would be listed twice.
    EXPECT_EQ(target.selection, VlxObjectList{table});
    EXPECT_EQ(table->SelectedCells(), (VlxObjectList{cells[1], cells[0]}));
    // The restored cells are the user's selection again: the cell menu is offered.
    ASSERT_TRUE(table->IsKindOf(CVlxTableObject::ClassRecord()));
    EXPECT_TRUE(static_cast<CVlxTableObject*>(table)->IsCellSelectionOn());
    const auto item = [](CVlxObjectBase* object, plat::LPARAM cell) {
        return FrameMessage{OBM_SELECTITEM, static_cast<plat::WPARAM>(object->Core()->GetId()), cell};
    };
    // The table is announced first with 0, then each cell with 1 in the order selected: cells[1]
    // before cells[0].
    EXPECT_EQ(target.Of(OBM_SELECTITEM),
              (std::vector<FrameMessage>{item(table, 0), item(cells[1], 1), item(cells[0], 1)}));
}

} // namespace

TEST_F(UndoRecordTest, ThePageIndexFindsWhatASearchOfThePageFinds)
{
    // Each case gives the current layer's identifiers and a later layer's, in page order.
    struct Case {
        const char* name;
        std::vector<LONG> first;
        std::vector<LONG> later;
    };
    // The lists mix ordered and unordered identifiers, gaps and repeats within a layer and across
    // layers. With 6 on both layers, the object on the first one must be found.
    const Case cases[] = {
        {"in order", {5, 6, 7, 8}, {9, 10}},
        {"a gap", {5, 6, 9, 10}, {}},
        {"out of order", {8, 5, 7, 6}, {10, 9}},
        {"a repeated one in order", {5, 6, 7, 7, 8}, {9}},
        {"a repeated one after a gap", {4, 6, 6, 7}, {}},
        {"a repeated one on a later layer", {5, 6, 7, 8}, {6, 9}},
        {"a repeated one out of order", {7, 5, 6, 8}, {5, 9}},
        {"one", {42}, {}},
        {"none", {}, {}},
    };
    CVlxLayerBase* later = nullptr;
    ASSERT_EQ(Document()->CreateLayer(&later), S_OK);
    Document()->GetCurrentPageObject()->GetLayerList()->push_back(later);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CVlxObjectBase*> made;
        // An assertion that fails in here leaves only the lambda, not the test. Objects placed
        // until then are in made and are still cleaned up.
        auto place = [&](const std::vector<LONG>& ids, CVlxLayerBase* layer) {
            for (LONG id : ids) {
                CVlxObjectBase* object = nullptr;
                ASSERT_EQ(Document()->CreateObjectWithId(&object, kKindRect), S_OK);
                object->Core()->SetId(id);
                object->Core()->SetLayer(layer);
                layer->GetObjectList()->push_back(object);
                made.push_back(object);
            }
        };
        place(c.first, Layer());
        place(c.later, later);
        // The index is built once all objects are in place and is not asked again after they are
        // freed.
        const undo::PageIndex page(Document());
        // Pointers are compared, so for a repeated identifier both searches must pick the very
        // same object. The range also covers identifiers that no case uses, such as 0 and 50.
        for (LONG id = 0; id <= 50; ++id) EXPECT_EQ(page.Find(id), undo::FindOnPage(Document(), id)) << id;
        for (CVlxObjectBase* object : made) {
            // Each object is on just one of the layers. Erasing from the other list does nothing,
            // which saves remembering where it was placed.
            std::erase(*Layer()->GetObjectList(), object);
            std::erase(*later->GetObjectList(), object);
            delete object;
        }
    }
}
