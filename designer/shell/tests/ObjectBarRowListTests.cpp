// The rows of an object bar list and their look-up by identifier stay in step through
// removals, repeated identifiers, sorts, clears and rows going together.
#include "designer/shell/CFormObjectBarIndex.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Checks ObjectBarRowList against the QTreeWidget it is attached to, with row order and identifier
// look-ups verified together after each kind of change. The fixture attaches m_rows to an empty
// m_list before each test, and the tests then change the rows through m_rows and read the results
// from both. Single removals, sorts and clears are tried directly. Removal in groups takes two
// steps, MarkLeaving for each identifier and then one TakeLeavingRows, and its parameterized test
// also watches selection, current row, scroll value and the signals sent.
class ObjectBarRowListTest : public ::testing::Test {
protected:
    void SetUp() override { m_rows.Attach(&m_list); }

    // Every identifier's look-up names the topmost row of that identifier.
    void ExpectFoundAtTopmost(const std::vector<LONG>& ids)
    {
        for (const LONG id : ids) {
            int topmost = -1;
            for (int i = 0; i < m_list.topLevelItemCount() && topmost < 0; ++i)
                if (ObjectBarRowList::IdOf(m_list.topLevelItem(i)) == id) topmost = i;
            QTreeWidgetItem* found = m_rows.Find(id);
            // Both sides are -1 for an identifier without a row, so lists passed here may name
            // removed identifiers too.
            EXPECT_EQ(found ? m_list.indexOfTopLevelItem(found) : -1, topmost) << "id " << id;
        }
    }

    // Declared before m_rows, so the list outlives the object attached to it.
    QTreeWidget m_list;
    ObjectBarRowList m_rows;
};

TEST_F(ObjectBarRowListTest, RemovingARepeatedIdentifiersRowHandsItsLookUpToTheNextRow)
{
    for (const LONG id : {5, 7, 5, 9, 5}) m_rows.Append(id);
    // The topmost 5 is made current so that its removal has a focus to lose.
    m_list.setCurrentItem(m_rows.Find(5));

    m_rows.Remove(5);
    EXPECT_EQ(m_rows.Ids(), (std::vector<LONG>{7, 5, 9, 5}));
    // The focus went with the row rather than to a neighbour.
    EXPECT_EQ(m_list.currentItem(), nullptr);
    ExpectFoundAtTopmost({5, 7, 9});

    // Takes the 5 between 7 and 9, now the topmost, and leaves the last one; 42 has no row and
    // changes nothing.
    m_rows.Remove(5);
    m_rows.Remove(42);
    EXPECT_EQ(m_rows.Ids(), (std::vector<LONG>{7, 9, 5}));
    ExpectFoundAtTopmost({5, 7, 9});
    m_rows.Remove(5);
    EXPECT_EQ(m_rows.Find(5), nullptr);
    EXPECT_EQ(m_rows.Ids(), (std::vector<LONG>{7, 9}));
}

TEST_F(ObjectBarRowListTest, SortsAndClearsKeepTheLookUpsOnTheirRows)
{
    for (const LONG id : {30, 10, 40, 20}) m_rows.Append(id);
    const auto byId = [](LONG a, LONG b) { return a < b ? -1 : (b < a ? 1 : 0); };
    m_rows.Sort(byId, Qt::DescendingOrder);
    EXPECT_EQ(m_rows.Ids(), (std::vector<LONG>{40, 30, 20, 10}));
    ExpectFoundAtTopmost({10, 20, 30, 40});
    // Outside a sort the rows keep the order they have.
    m_list.sortItems(0, Qt::AscendingOrder);
    EXPECT_EQ(m_rows.Ids(), (std::vector<LONG>{40, 30, 20, 10}));

    m_rows.Clear();
    EXPECT_TRUE(m_rows.Ids().empty());
    EXPECT_EQ(m_rows.Find(30), nullptr);
    // The identifier was used before the clear, so its look-up must give the new item and not the
    // old one.
    QTreeWidgetItem* again = m_rows.Append(30);
    EXPECT_EQ(m_rows.Find(30), again);
}

// Rows that go together: a few are taken one at a time, many in one rebuild of the list;
// either way the others keep their order, look-ups, selection, current row and scroll place.
struct LeavingCase {
    // Becomes the end of the test's name, for which googletest takes only letters, digits and
    // underscores.
    const char* name;
    // Ascending, as is selected: the set algorithms below need sorted ranges.
    std::vector<LONG> leaving;
    std::vector<LONG> selected;
    LONG current;
};

// Adds only the parameter interface, as the base fixture already derives from ::testing::Test.
class ObjectBarLeavingRowsTest : public ObjectBarRowListTest, public ::testing::WithParamInterface<LeavingCase> {
protected:
    std::vector<LONG> SelectedIds()
    {
        std::vector<LONG> ids;
        for (const QModelIndex& index : m_list.selectionModel()->selectedRows())
            ids.push_back(ObjectBarRowList::IdOf(m_list.itemFromIndex(index)));
        // The selection model promises no row order, while the expected lists ascend.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// Gives 34 identifiers, 1, 4, 7 up to 100, so 66 rows stay.
std::vector<LONG> EveryThirdFromOne()
{
    std::vector<LONG> ids;
    for (LONG id = 1; id <= 100; id += 3) ids.push_back(id);
    return ids;
}

TEST_P(ObjectBarLeavingRowsTest, TheOtherRowsStayInOrderFoundSelectedCurrentAndScrolledAsBefore)
{
    const LeavingCase& leaving = GetParam();
    std::vector<LONG> all;
    for (LONG id = 1; id <= 100; ++id) all.push_back(id);
    for (const LONG id : all) m_rows.Append(id);
    m_list.resize(200, 200);
    m_list.show();
    for (const LONG id : leaving.selected) m_rows.Find(id)->setSelected(true);
    // NoUpdate moves the current row without touching the selection just made.
    m_list.selectionModel()->setCurrentIndex(m_list.indexFromItem(m_rows.Find(leaving.current)),
                                             QItemSelectionModel::NoUpdate);
    m_list.scrollToItem(m_rows.Find(30), QAbstractItemView::PositionAtTop);
    const int scrolled = m_list.verticalScrollBar()->value();
    // At zero, the later comparison could not tell a kept scroll value from a reset one.
    ASSERT_GT(scrolled, 0);
    std::vector<LONG> deselected;
    bool toldSelected = false;
    // Declared after the variables the lambda captures, so it is destroyed first and ends the
    // connection while they still exist.
    const QObject listener;
    QObject::connect(m_list.selectionModel(), &QItemSelectionModel::selectionChanged, &listener,
                     [&](const QItemSelection& on, const QItemSelection& off) {
                         toldSelected = toldSelected || !on.isEmpty();
                         // A selected row gives an index for each column; column 0 alone counts it
                         // once.
                         for (const QModelIndex& index : off.indexes())
                             if (index.column() == 0)
                                 deselected.push_back(ObjectBarRowList::IdOf(m_list.itemFromIndex(index)));
                     });

    std::vector<LONG> staying;
    std::set_difference(all.begin(), all.end(), leaving.leaving.begin(), leaving.leaving.end(),
                        std::back_inserter(staying));
    for (const LONG id : leaving.leaving) m_rows.MarkLeaving(id);
    // Marked rows are gone for the look-ups at once, from the list at the taking.
    EXPECT_EQ(m_rows.Ids(), staying);
    // The item is still in the list, as the count of 100 shows, but the look-up no longer gives
    // it.
    EXPECT_EQ(m_rows.Find(leaving.leaving.front()), nullptr);
    EXPECT_EQ(m_list.topLevelItemCount(), 100);
    m_rows.TakeLeavingRows();

    EXPECT_EQ(m_rows.Ids(), staying);
    EXPECT_EQ(m_list.topLevelItemCount(), static_cast<int>(staying.size()));
    // Runs over all 100 identifiers, so those that left must be found nowhere.
    ExpectFoundAtTopmost(all);
    std::vector<LONG> selectedStaying;
    // In the few cases 40, 41 and 90 stay selected; in the many cases 8, 50, 51 and 99.
    std::set_difference(leaving.selected.begin(), leaving.selected.end(), leaving.leaving.begin(),
                        leaving.leaving.end(), std::back_inserter(selectedStaying));
    EXPECT_EQ(SelectedIds(), selectedStaying);
    const bool currentStays = std::binary_search(staying.begin(), staying.end(), leaving.current);
    EXPECT_EQ(m_list.currentItem(), currentStays ? m_rows.Find(leaving.current) : nullptr);
    // Lets pending layout work run first, since it could still move the scroll bar.
    QApplication::processEvents();
    // The value is kept, not the top row: with 5, 20 and 21 gone from above 30, the same value
    // puts 33 at the top.
    EXPECT_EQ(m_list.verticalScrollBar()->value(), scrolled);
    // Those who listen hear the leaving selected rows deselected, and nothing selected.
    std::sort(deselected.begin(), deselected.end());
    // A row may be reported more than once, so repeats are dropped after the sort.
    deselected.erase(std::unique(deselected.begin(), deselected.end()), deselected.end());
    std::vector<LONG> selectedLeaving;
    std::set_intersection(leaving.selected.begin(), leaving.selected.end(), leaving.leaving.begin(),
                          leaving.leaving.end(), std::back_inserter(selectedLeaving));
    // Inclusion, not equality: rows that stay may be reported deselected as well, but 5 and 21, or
    // 4 and 7, must be among those heard.
    EXPECT_TRUE(std::includes(deselected.begin(), deselected.end(), selectedLeaving.begin(), selectedLeaving.end()));
    EXPECT_FALSE(toldSelected);
}

// Pairs each amount, 4 or 34 rows leaving, with a current row that stays (40, 50) and one that
// leaves (21, 7).
INSTANTIATE_TEST_SUITE_P(
    FewAndMany, ObjectBarLeavingRowsTest,
    ::testing::Values(LeavingCase{"Few", {5, 20, 21, 70}, {5, 21, 40, 41, 90}, 40},
                      LeavingCase{"FewWithTheCurrentRow", {5, 20, 21, 70}, {5, 21, 40, 41, 90}, 21},
                      LeavingCase{"Many", EveryThirdFromOne(), {4, 7, 8, 50, 51, 99}, 50},
                      LeavingCase{"ManyWithTheCurrentRow", EveryThirdFromOne(), {4, 7, 8, 50, 51, 99}, 7}),
    [](const ::testing::TestParamInfo<LeavingCase>& info) { return std::string(info.param.name); });

} // namespace
