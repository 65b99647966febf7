/*
 * Checks the data grid's helpers without opening a window. Record-set sizes are turned into grid
 * rows and back, column titles are cut by bytes, and typed record numbers are parsed or refused.
 */
#include "database/DataGridRows.h"

#include <gtest/gtest.h>

using namespace ledgerly;

TEST(DataGridRows, RecordSetsWithoutRowsStillTakeOneGridRow)
{
    DataGridRows rows;
    // The empty set takes grid row 2, so 2 + 1 + 4 gives 7 rows; set 2 starts at grid row 3 and
    // its row 3 is grid row 6.
    rows.Build({2, 0, 4});
    EXPECT_EQ(rows.TotalRows(), 7);
    EXPECT_EQ(rows.RecordToRow(2, 3), 6);
    const struct {
        int32_t gridRow, recordSet, row;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 2, 0}, {6, 2, 3}};
    for (const auto& c : cases) {
        const DataGridRows::Position p = rows.RowToRecord(c.gridRow);
        EXPECT_EQ(p.recordSet, c.recordSet) << c.gridRow;
        EXPECT_EQ(p.row, c.row) << c.gridRow;
    }
}

TEST(DataGridRows, TitlesKeepAtMost127BytesOnACharacterBoundary)
{
    EXPECT_EQ(GridColumnTitle("Total"), "Total");
    EXPECT_EQ(GridColumnTitle(std::string(200, 'a')).size(), 127u);
    // 63 two-byte characters and one more: the last one does not fit whole.
    std::string umlauts;
    for (int i = 0; i < 64; ++i) umlauts += "\xC3\xA4";
    EXPECT_EQ(GridColumnTitle(umlauts).size(), 126u);
}

TEST(DataGridRows, NavigatorNumbersBeyond32BitsAreOutOfRange)
{
    EXPECT_EQ(ParseNavigatorNumber("3"), 3);
    EXPECT_EQ(ParseNavigatorNumber(" 12x"), 12);
    EXPECT_EQ(ParseNavigatorNumber("2147483647"), 2147483647);
    EXPECT_EQ(ParseNavigatorNumber("-5"), -5);
    // 4294967299 is 2^32 + 3, so a parser that merely cut it to 32 bits would accept it as 3.
    for (const char* refused : {"", "abc", "2147483648", "4294967299", "99999999999999999999"})
        EXPECT_FALSE(ParseNavigatorNumber(refused).has_value()) << refused;
}
