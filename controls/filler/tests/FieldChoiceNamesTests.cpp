// The field list of the search and sort dialogs tells fields of one name apart.
#include "controls/filler/FieldChoiceNames.h"

#include <gtest/gtest.h>

namespace {

DBColumn Column(const char* name, int32_t key1, int32_t key2)
{
    DBColumn column;
    column.name = name;
    column.key1 = key1;
    column.key2 = key2;
    return column;
}

TEST(FieldChoiceNames, NamesSharedByTwoFieldsCarryTheirIdentifiersAndOthersStayAsTheyAre)
{
    // The equal names are not neighbours, so the whole list has to be compared. A key2 of 0 gives
    // "(ID key1)", another value "(table key1, ID key2)": keys 9 and 3 become "(table 9, ID 3)".
    const std::vector<DBColumn> columns = {Column("Edit Field2", 2, 0), Column("Total", 4, 0),
                                           Column("Edit Field2", 7, 0), Column("Field:3", 9, 3),
                                           Column("Field:3", 12, 3)};
    EXPECT_EQ(filler::FieldChoiceNames(columns),
              (std::vector<std::string>{"Edit Field2 (ID 2)", "Total", "Edit Field2 (ID 7)", "Field:3 (table 9, ID 3)",
                                        "Field:3 (table 12, ID 3)"}));
}

TEST(FieldChoiceNames, DistinctNamesAreShownAlone)
{
    // Keys alone add nothing: B has a nonzero key2 and still stays "B".
    EXPECT_EQ(filler::FieldChoiceNames({Column("A", 1, 0), Column("B", 5, 2)}), (std::vector<std::string>{"A", "B"}));
}

} // namespace
