// Aggregates over stored columns and over lists.
#include "formula/FunctionsAggregate.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"

namespace formula::testing {
namespace {

class AggregatesTest : public FormulaFixture {
protected:
    // A table column (5, 1) holding the values.
    void Store(const std::vector<std::string>& values)
    {
        // The column gets one row per value, and the row index is the position in values.
        const int32_t column = db.AddColumn("Amount", 5, 1);
        db.AddRecordSet(int32_t(values.size()));
        for (size_t i = 0; i < values.size(); ++i) db.SetCell(int32_t(i), column, values[i]);
    }
};

struct Expected {
    uint32_t subkind;
    const char* value;
};

TEST_F(AggregatesTest, StoredColumnSkipsEmptyValues)
{
    Store({"1", "", "2"});
    // Two values remain after the empty one is skipped: the sum is 3, the average 3 / 2 = 1.5, and
    // the minimum 1 shows that the gap is not read as 0.
    for (const Expected& e : {Expected{kSum, "3"}, {kAvg, "1.5"}, {kCount, "2"}, {kMax, "2"}, {kMin, "1"}}) {
        EXPECT_EQ(Scalar(Op(e.subkind, Field(5, 1)), 2), e.value);
        // Record -1 makes a plain field give its whole column as a list; an aggregate must give
        // the same single value either way.
        EXPECT_EQ(Scalar(Op(e.subkind, Field(5, 1)), -1), e.value);
    }
}

TEST_F(AggregatesTest, ListCountsEveryValue)
{
    // Here the empty element counts, so the average is 3 / 3 = 1, yet the minimum stays 1 rather
    // than 0.
    for (const Expected& e : {Expected{kSum, "3"}, {kAvg, "1"}, {kCount, "3"}, {kMax, "2"}, {kMin, "1"}})
        EXPECT_EQ(Scalar(Op(e.subkind, List({"1", "", "2"}))), e.value);
    // With no elements there is no count to divide by, and the average is 0.
    EXPECT_EQ(Scalar(Op(kAvg, List({}))), "0");
}

TEST_F(AggregatesTest, BlanksTextsAndSingleValueColumns)
{
    Store({"-5", " ", "abc"});
    // The blank is skipped and "abc" counts as 0, which leaves -5 and 0: hence a maximum of 0 and
    // a count of 2.
    EXPECT_EQ(Scalar(Op(kMax, Field(5, 1))), "0");
    EXPECT_EQ(Scalar(Op(kMin, Field(5, 1))), "-5");
    EXPECT_EQ(Scalar(Op(kCount, Field(5, 1))), "2");

    // A single field keeps one value for every row.
    const int32_t single = db.AddColumn("Rate", 9, 0);
    db.SetCell(0, single, "4");
    // Only row 0 is set, but its 4 stands for all three rows: the sum is 3 * 4 = 12 and the
    // average 12 / 3 = 4.
    EXPECT_EQ(Scalar(Op(kSum, Field(9))), "12");
    EXPECT_EQ(Scalar(Op(kAvg, Field(9))), "4");
    EXPECT_EQ(Scalar(Op(kCount, Field(9))), "3");
}

TEST_F(AggregatesTest, NoValuesAndScalars)
{
    Store({"", " "});
    // Without a usable value the maximum is still a scalar, but an empty one, not 0.
    const EvalResult max = Evaluate(Op(kMax, Field(5, 1)));
    EXPECT_EQ(max.code, kScalar);
    EXPECT_EQ(max.value, "");
    EXPECT_EQ(Scalar(Op(kSum, Field(77, 1))), "0"); // no such column
    // A scalar operand comes back from the average unchanged, even when it is not a number.
    EXPECT_EQ(Scalar(Op(kAvg, Text("abc"))), "abc");
    EXPECT_EQ(Scalar(Op(kCount, Text("abc"))), "1");
    EXPECT_EQ(Evaluate(Op(kSum)).code, kNoResult);
}

TEST_F(AggregatesTest, AllRecordSetsFold)
{
    const int32_t column = db.AddColumn("Amount", 5, 1);
    db.AddRecordSet(2);
    db.SetCell(0, column, "1");
    db.SetCell(1, column, "2");
    db.AddRecordSet(1);
    db.SetCell(0, column, "");
    // Makes the first record set current, so the last check can tell whether the fold came back to
    // it.
    db.SetCurrentRecordSet(0);
    Node sumall = std::make_unique<CFormulaFunctionAggrSumall>();
    sumall->ReplaceChild(Field(5, 1), sumall->Child(0));
    EXPECT_EQ(Scalar(sumall), "3");
    Node avgall = std::make_unique<CFormulaFunctionAggrAvgall>();
    avgall->ReplaceChild(Field(5, 1), avgall->Child(0));
    // The empty cell of the second record set is left out of the divisor: 3 / 2, not 3 / 3.
    EXPECT_EQ(Scalar(avgall), "1.5");
    EXPECT_EQ(db.GetCurrentRecordSet(), 0);
}

} // namespace
} // namespace formula::testing
