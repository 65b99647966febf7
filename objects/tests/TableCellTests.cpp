/*
 * Exercises the two cell trees of a table, one for labels and one for fields, whose leaves show
 * objects and whose split cells divide their rectangle among children. The tests shape a tree with
 * SplitCell and RemoveCell, then read rectangles, objects, keys and cell numbers back through the
 * table's interface. The storage tests save a table, load the bytes into a second one and compare
 * the two. Some of them patch the saved bytes by offset first, which ties them to the 48-byte cell
 * record at the end of a stored table.
 */
#include "objects/CVlxTableCell.h"
#include "objects/api/IDrawObject.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TableTestDocument.h"
#include "platform/archive/Exceptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// gtest builds a new fixture for each test, so splits and field numbers do not carry over: a test
// begins with Field:1 in the label root, Field:2 in the field root and 3 as the next number.
class TableCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<TableTestDocument>::Attach(new TableTestDocument());
        table = NewTable(document.Get());
    }

    CVlxTableCell* Fields() { return table->GetFieldRoot(); }
    CVlxTableCell* Child(CVlxTableCell* cell, LONG index) { return table->GetChildCell(cell, index); }
    plat::Rect RectOf(CVlxTableCell* cell)
    {
        plat::Rect r;
        // The ASSERT macros return without a value and cannot be used in a helper that returns
        // one, so a failed call is recorded and the test goes on.
        EXPECT_EQ(table->GetCellRect(cell, &r), S_OK);
        return r;
    }
    TableCellBlock BlockOf(CVlxTableCell* cell)
    {
        TableCellBlock block;
        table->GetCellBlock(cell, &block);
        return block;
    }
    LONG ChildCount(CVlxTableCell* cell)
    {
        // Counts by asking for rising indices until a null comes back, so it relies on
        // GetChildCell giving null just past the last child.
        LONG n = 0;
        while (Child(cell, n)) ++n;
        return n;
    }
    // Call this before splitting when a test asserts coordinates, because the parts are computed
    // from the rectangle the cell has at that moment.
    void SetFieldRect(const plat::Rect& r)
    {
        table->SetCellRect(Fields(), &r);
        table->VisitCells(Fields(), &r);
    }

    // Declared before the table so that it is released after it; members are destroyed in reverse
    // order.
    plat::ComPtr<TableTestDocument> document;
    plat::ComPtr<ITableObject> table;
};

TEST_F(TableCells, SplittingDividesIntoEqualPartsTheLastTakingTheRemainder)
{
    SetFieldRect({0, 250, 100, 500});
    // The part width is 100 / 3 = 33 in whole units, so the parts start at 0, 33 and 66, and the
    // last runs on to the old right edge at 100, which makes it 34 wide.
    ASSERT_TRUE(table->SplitCell(Fields(), 3, TRUE, TRUE));
    ASSERT_EQ(ChildCount(Fields()), 3);
    const std::vector<plat::Rect> expected = {{0, 250, 33, 500}, {33, 250, 66, 500}, {66, 250, 100, 500}};
    for (LONG i = 0; i < 3; ++i) EXPECT_EQ(RectOf(Child(Fields(), i)), expected[i]) << i;
    EXPECT_NE(BlockOf(Fields()).sideBySide, 0);
    // The first part keeps the field; the others get new numbered fields on their parts.
    EXPECT_EQ(TitleOf(table->GetCellObject(Child(Fields(), 0))), "Field:2");
    EXPECT_EQ(TitleOf(table->GetCellObject(Child(Fields(), 1))), "Field:3");
    EXPECT_EQ(TitleOf(table->GetCellObject(Child(Fields(), 2))), "Field:4");
    // A split cell becomes a container: its object has moved to the first child and it shows none
    // itself.
    EXPECT_EQ(table->GetCellObject(Fields()), nullptr);
    plat::ComPtr<IRectStyle> style;
    // The field object keeps a rectangle of its own beside the cell's, so both are checked against
    // the same expected part.
    IUnknown* third = table->GetCellObject(Child(Fields(), 2))->Core();
    third->QueryInterface(IID_IRectStyle, style.PutVoid());
    plat::Rect placed;
    style->GetRect(&placed);
    EXPECT_EQ(placed, expected[2]);
    TableFormatBlock format;
    table->GetTableFormat(&format);
    EXPECT_EQ(format.nextFieldNumber, 5);

    // A 2-unit cell into 5: 1-unit parts, the last ending at the old right edge (its left
    // edge beyond it).
    ASSERT_EQ(table->ResetLayer(TRUE), S_OK);
    SetFieldRect({0, 0, 2, 10});
    ASSERT_TRUE(table->SplitCell(Fields(), 5, TRUE, TRUE));
    ASSERT_EQ(ChildCount(Fields()), 5);
    // Whole-unit division gives 2 / 5 = 0, so the parts get the minimum width of 1 and start at 0,
    // 1, 2, 3 and 4.
    for (LONG i = 0; i < 4; ++i) EXPECT_EQ(RectOf(Child(Fields(), i)), (plat::Rect{i, 0, i + 1, 10})) << i;
    EXPECT_EQ(RectOf(Child(Fields(), 4)), (plat::Rect{4, 0, 2, 10}));
}

TEST_F(TableCells, SplittingAlongTheParentsDirectionAddsSiblingsAcrossItAddsChildren)
{
    ASSERT_TRUE(table->SplitCell(Fields(), 2, TRUE, TRUE));
    CVlxTableCell* first = Child(Fields(), 0);
    // The parent already divides side by side, so the new cell goes in next to the split one under
    // the same parent and no nested level appears.
    ASSERT_TRUE(table->SplitCell(first, 2, TRUE, TRUE));
    EXPECT_EQ(ChildCount(Fields()), 3);
    EXPECT_EQ(Child(Fields(), 0), first);
    EXPECT_EQ(RectOf(Child(Fields(), 1)).right, RectOf(Child(Fields(), 2)).left);

    // FALSE asks for stacked parts, which do not fit a side-by-side parent, so the cell stays
    // where it is and takes the two parts as its children.
    ASSERT_TRUE(table->SplitCell(first, 2, TRUE, FALSE));
    EXPECT_EQ(ChildCount(first), 2);
    EXPECT_EQ(table->GetParentCell(Child(first, 0)), first);
    // One part in children mode: a single child takes the field, the cell keeps its rectangle.
    CVlxTableCell* leaf = Child(first, 1);
    const plat::Rect rect = RectOf(leaf);
    // The leaf lies in a stacked parent, so a side-by-side split goes across it and adds a child
    // even for a single part.
    ASSERT_TRUE(table->SplitCell(leaf, 1, TRUE, TRUE));
    EXPECT_EQ(RectOf(leaf), rect);
    EXPECT_NE(table->GetCellObject(Child(leaf, 0)), nullptr);
    EXPECT_FALSE(table->SplitCell(leaf, 2, TRUE, TRUE)) << "a cell without a field is not split";
}

TEST_F(TableCells, RemovingGivesTheSpaceBackToTheSiblings)
{
    SetFieldRect({0, 250, 100, 500});
    ASSERT_TRUE(table->SplitCell(Fields(), 2, TRUE, TRUE));
    CVlxTableCell* second = Child(Fields(), 1);
    const size_t objects = table->GetCellObjectList()->size();
    ASSERT_EQ(table->RemoveCell(&second), S_OK);
    EXPECT_EQ(second, nullptr);
    // One remaining child divides nothing, so it is folded back into its parent: the root is a
    // leaf again, with the full rectangle and the surviving field.
    EXPECT_EQ(ChildCount(Fields()), 0);
    EXPECT_EQ(RectOf(Fields()), (plat::Rect{0, 250, 100, 500}));
    EXPECT_EQ(TitleOf(table->GetCellObject(Fields())), "Field:2");
    EXPECT_EQ(table->GetCellObjectList()->size(), objects - 1);

    // Three columns 20, 30, 50 wide: removing the middle one widens the others in proportion.
    ASSERT_TRUE(table->SplitCell(Fields(), 2, TRUE, TRUE));
    ASSERT_TRUE(table->SplitCell(Child(Fields(), 1), 2, TRUE, TRUE));
    const plat::Rect widths[] = {{0, 250, 20, 500}, {20, 250, 50, 500}, {50, 250, 100, 500}};
    // Uneven widths are set by hand, because equal columns could not tell a proportional share
    // from an equal one.
    for (LONG i = 0; i < 3; ++i) table->SetCellRect(Child(Fields(), i), &widths[i]);
    CVlxTableCell* middle = Child(Fields(), 1);
    table->RemoveCell(&middle);
    ASSERT_EQ(ChildCount(Fields()), 2);
    // The columns left are 20 and 50 wide and must fill 100, so the first gets 20 * 100 / 70 =
    // 28.57, rounded to 29, and the last takes the rest up to the old right edge.
    EXPECT_EQ(RectOf(Child(Fields(), 0)), (plat::Rect{0, 250, 29, 500}));
    EXPECT_EQ(RectOf(Child(Fields(), 1)), (plat::Rect{29, 250, 100, 500}));
}

TEST_F(TableCells, StoredTreesLoadEqualWithKeysRebuilt)
{
    ASSERT_TRUE(table->SplitCell(Fields(), 3, TRUE, TRUE));
    ASSERT_TRUE(table->SplitCell(Child(Fields(), 1), 2, TRUE, FALSE));
    // The third argument goes with the tree being split: FALSE for the label tree, TRUE for the
    // field tree.
    ASSERT_TRUE(table->SplitCell(table->GetLabelRoot(), 2, FALSE, TRUE));
    TableCellBlock styled = BlockOf(Child(Fields(), 0));
    // A line style unlike the default makes the comparison below notice a style that is lost on
    // the way.
    styled.line = {26, 2, 0x0000FF, 5};
    table->SetCellBlock(Child(Fields(), 0), &styled);
    const std::vector<uint8_t> bytes = StoreRecord(table.Get());

    plat::ComPtr<ITableObject> loaded = NewTable(document.Get(), 500);
    LoadRecord(loaded.Get(), bytes);
    EXPECT_EQ(StoreRecord(loaded.Get()), bytes);
    // Walk both trees side by side.
    for (auto [a, b] : {std::pair{table->GetLabelRoot(), loaded->GetLabelRoot()},
                        std::pair{table->GetFieldRoot(), loaded->GetFieldRoot()}}) {
        // The loop runs on while either tree still has a cell, so a tree that ends early trips the
        // assertion instead of passing unnoticed.
        for (; a || b; a = table->GetNextLabelCell(a, FALSE), b = loaded->GetNextLabelCell(b, FALSE)) {
            ASSERT_TRUE(a && b);
            TableCellBlock x, y;
            table->GetCellBlock(a, &x);
            loaded->GetCellBlock(b, &y);
            EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0);
            EXPECT_EQ(TitleOf(table->GetCellObject(a)), TitleOf(loaded->GetCellObject(b)));
        }
    }
    LONG index = -1;
    EXPECT_EQ(loaded->FindCellByKey(loaded->GetLabelRoot(), 0x40000000, &index), loaded->GetLabelRoot());
    EXPECT_EQ(index, 0);
    // Field keys count from 31: the root's two boundaries between three columns take 31 and 32,
    // and the one boundary inside the stacked middle column takes 33.
    EXPECT_EQ(loaded->FindCellByKey(loaded->GetFieldRoot(), 31, &index), loaded->GetFieldRoot());
    EXPECT_EQ(loaded->FindCellByKey(loaded->GetFieldRoot(), 33, &index), Child(loaded->GetFieldRoot(), 1));
}

// Cell record offsets inside a stored table: the table record ends with the label tree
// and then the field tree; a fresh field root is the last 48 bytes.
TEST_F(TableCells, DamagedTreesFailTheLoadAndLeaveTheTableAsItWas)
{
    const std::vector<uint8_t> good = StoreRecord(table.Get());
    const size_t fieldRoot = good.size() - 48;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* message;
    };
    // Copies the word byte by byte, since an offset into the record need not be aligned for a
    // 32-bit write.
    const auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    const std::vector<Case> cases = {
        {"child count beyond the bytes", [&](auto& b) { put32(b, fieldRoot + 44, 2000000000u); }, "children"},
        {"nesting beyond the cap",
         [&](auto& b) {
             // Builds a chain below the root, one child per level, one level longer than the cap
             // allows. The last cell claims no children, so the bytes are complete and the depth
             // is the one thing to object to.
             put32(b, fieldRoot + 44, 1);
             for (int i = 0; i < CVlxTableCell::kMaxDepth + 1; ++i) {
                 std::vector<uint8_t> cell(48, 0);
                 put32(cell, 0, 36);
                 put32(cell, 44, i == CVlxTableCell::kMaxDepth ? 0 : 1);
                 b.insert(b.end(), cell.begin(), cell.end());
             }
         },
         "deeper"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        plat::ComPtr<ITableObject> target = NewTable(document.Get(), 500);
        // The target has cells of its own before the load, so comparing its stored form afterwards
        // shows whether a failed load left anything half replaced.
        const std::vector<uint8_t> before = StoreRecord(target.Get());
        try {
            LoadRecord(target.Get(), bytes);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const plat::ArchiveException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_EQ(StoreRecord(target.Get()), before) << c.what;
    }
}

TEST_F(TableCells, AnObjectNamedByTwoCellsIsShownByTheFirstOnly)
{
    ASSERT_TRUE(table->SplitCell(Fields(), 2, TRUE, TRUE));
    std::vector<uint8_t> bytes = StoreRecord(table.Get());
    // The second child's object id is the last child's id word: point it at the first's.
    const size_t secondChild = bytes.size() - 48;
    const LONG firstId = IdOf(table->GetCellObject(Child(Fields(), 0)));
    std::memcpy(bytes.data() + secondChild + 40, &firstId, 4);
    plat::ComPtr<ITableObject> loaded = NewTable(document.Get(), 500);
    LoadRecord(loaded.Get(), bytes);
    CVlxTableCell* root = loaded->GetFieldRoot();
    EXPECT_EQ(IdOf(loaded->GetCellObject(loaded->GetChildCell(root, 0))), firstId);
    EXPECT_EQ(loaded->GetCellObject(loaded->GetChildCell(root, 1)), nullptr);
    loaded.Reset(); // no object deleted twice
}

TEST_F(TableCells, BoundaryHitsGiveKeysAndNeverReadPastTheKeyList)
{
    SetFieldRect({0, 250, 1000, 500});
    ASSERT_TRUE(table->SplitCell(Fields(), 2, TRUE, TRUE));
    // A sibling split appends its keys to the split cell, not the parent: unkeyed until renumbered.
    ASSERT_TRUE(table->SplitCell(Child(Fields(), 1), 2, TRUE, TRUE));
    plat::Point onSecondBoundary{750, 300};
    // The columns now meet at 500 and 750, but the root still has one key for its two boundaries.
    // A hit on the second must report no key.
    EXPECT_EQ(table->CellFromPoint(Fields(), &onSecondBoundary), -1);
    table->AssignCellKeys();
    EXPECT_EQ(table->CellFromPoint(Fields(), &onSecondBoundary), 32);
    // 39 units from the boundary at 500 still counts as a hit; the point at 600 below is 100 away
    // and does not.
    plat::Point nearFirst{500 + 39, 300};
    EXPECT_EQ(table->CellFromPoint(Fields(), &nearFirst), 31);
    plat::Point away{600, 300};
    EXPECT_EQ(table->CellFromPoint(Fields(), &away), -1);

    // The field root's boundaries repeat down every row, however many rows are stored.
    TableFormatBlock format;
    table->GetTableFormat(&format);
    format.rows = 2000000000;
    table->SetTableFormat(&format);
    // One million rows down, y is 250000300 and still fits 32 bits, while the full table height of
    // 2000000000 * 250 does not, so the row must be found without relying on that height.
    plat::Point farRow{500, 300 + 250 * 1000000};
    EXPECT_EQ(table->CellFromPoint(Fields(), &farRow), 31);
    EXPECT_EQ(table->CellFromPoint(Child(Fields(), 0), &farRow), -1);
    // A height of zero gives no row to derive from y, and the answer has to be no hit.
    format.rowHeight = 0;
    table->SetTableFormat(&format);
    EXPECT_EQ(table->CellFromPoint(Fields(), &farRow), -1);
}

TEST_F(TableCells, LeafNumbersRunThroughEachLayerAndCellNumbersThroughBoth)
{
    ASSERT_TRUE(table->SplitCell(Fields(), 3, TRUE, TRUE));
    CVlxObjectBase* third = table->GetCellObject(Child(Fields(), 2));
    EXPECT_EQ(table->GetCellNumberOfId(Fields(), IdOf(third)), 2);
    EXPECT_EQ(table->GetObjectOfCellNumber(Fields(), 2), third);
    // Within the field layer the third leaf is number 2, counting from 0. Across both layers the
    // single label leaf comes first and moves it to 3, until the label row is hidden.
    EXPECT_EQ(table->GetCellNumberOfObject(third), 3);
    TableFormatBlock format;
    table->GetTableFormat(&format);
    format.labelRowShown = 0;
    table->SetTableFormat(&format);
    EXPECT_EQ(table->GetCellNumberOfObject(third), 2);
    EXPECT_EQ(table->FindCellOfObject(third), Child(Fields(), 2));
    EXPECT_EQ(table->GetCellObjectById(IdOf(third)), third);
    // The mirrored walk gives the leaves in reverse.
    EXPECT_EQ(table->GetNextFieldCell(Child(Fields(), 2), TRUE), Child(Fields(), 1));
}

} // namespace
