// The rows of an object bar list and their look-up by identifier stay in step through
// removals, repeated identifiers, sorts and clears.
#include "designer/shell/CFormObjectBarIndex.h"

#include <QItemSelectionModel>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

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
            EXPECT_EQ(found ? m_list.indexOfTopLevelItem(found) : -1, topmost)
                << "id " << id;
        }
    }

    QTreeWidget m_list;
    ObjectBarRowList m_rows;
};

TEST_F(ObjectBarRowListTest, RemovingARepeatedIdentifiersRowHandsItsLookUpToTheNextRow)
{
    for (const LONG id : {5, 7, 5, 9, 5}) m_rows.Append(id);
    m_list.setCurrentItem(m_rows.Find(5));

    m_rows.Remove(5);
    EXPECT_EQ(m_rows.Ids(), (std::vector<LONG>{7, 5, 9, 5}));
    // The focus went with the row rather than to a neighbour.
    EXPECT_EQ(m_list.currentItem(), nullptr);
    ExpectFoundAtTopmost({5, 7, 9});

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
    QTreeWidgetItem* again = m_rows.Append(30);
    EXPECT_EQ(m_rows.Find(30), again);
}

} // namespace
