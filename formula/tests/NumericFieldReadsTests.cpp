// Which fields the formulas compute with as numbers: only those the typed text of has to be
// kept as a number.
#include "formula/NumericFieldReads.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"

#include <functional>
#include <vector>

namespace formula::testing {
namespace {

class NumericFieldReadsTest : public FormulaFixture {};

// A formula-linked field takes its value from its own formula, not from its column.
Node LinkedField(int32_t key1)
{
    FieldColumn column;
    column.name = "Linked";
    column.key1 = key1;
    // This option is what makes the column formula-linked; key1 still names a column, which must
    // not count as read.
    column.option = 1;
    return std::make_unique<CFormulaField>(column);
}

TEST_F(NumericFieldReadsTest, OnlyArithmeticAndNumericFunctionsReadAColumnAsANumber)
{
    struct Case {
        const char* shape;
        // A function rather than a finished node: a tree has one owner and cannot be copied out of
        // the initializer list, so each case builds its own when it runs.
        std::function<Node()> expression;
        bool readsAsNumber;
    };
    // What counts is the operation directly around the field, at any depth. In the string join the
    // negation needs a number, so the answer is true although the join itself works on text. Both
    // keys have to match: Field(5, 2) and Field(5) are other columns than 5, 1.
    const std::vector<Case> cases = {
        {"SUM over the column", [] { return Op(kSum, Field(5, 1)); }, true},
        {"MAX over the column", [] { return Op(kMax, Field(5, 1)); }, true},
        {"the column times a number", [] { return Op(kMul, Num("2"), Field(5, 1)); }, true},
        {"the column negated, inside a string join", [] { return Op(kStrAdd, Text("x"), Op(kNeg, Field(5, 1))); },
         true},
        {"ROUND of the column", [] { return Op(kRound, Field(5, 1), Num("2")); }, true},
        {"COUNT of the column", [] { return Op(kCount, Field(5, 1)); }, false},
        {"the column joined to a text", [] { return Op(kStrAdd, Field(5, 1), Text("x")); }, false},
        {"the column compared", [] { return Op(kEqual, Field(5, 1), Text("x")); }, false},
        {"the column returned as it is", [] { return Field(5, 1); }, false},
        {"another column summed", [] { return Op(kSum, Field(5, 2)); }, false},
        {"a field of the table's key summed", [] { return Op(kSum, Field(5)); }, false},
        {"a formula-linked field summed", [] { return Op(kSum, LinkedField(7)); }, false},
    };
    for (const Case& c : cases) {
        // One set per case, because a single numeric read left over from an earlier case would
        // make every later answer true.
        FormulaSet own;
        own.Init(&db);
        own.AddFormula(Formula("Total", Return(c.expression())));
        EXPECT_EQ(ReadsFieldAsNumber(own, 5, 1), c.readsAsNumber) << c.shape;
    }
    // The linked field's own column is not read either.
    FormulaSet linked;
    linked.Init(&db);
    linked.AddFormula(Formula("Total", Return(Op(kSum, LinkedField(7)))));
    // Asks for key 7, the one the linked field carries, so a search that compared keys alone would
    // wrongly find it.
    EXPECT_FALSE(ReadsFieldAsNumber(linked, 7, 0));
}

TEST_F(NumericFieldReadsTest, AFieldJoinedInOneFormulaAndAddedInAnotherIsReadAsANumber)
{
    Add(Formula("Label", Return(Op(kStrAdd, Field(9), Text(" kg")))));
    // The join alone does not make the field numeric. The same question is asked again after the
    // second formula is added, so the answer has to come from the set's present formulas, and one
    // numeric use among them is enough.
    EXPECT_FALSE(ReadsFieldAsNumber(set, 9, 0));
    Add(Formula("Weight", Return(Op(kAdd, Field(9), Num("1")))));
    EXPECT_TRUE(ReadsFieldAsNumber(set, 9, 0));
}

} // namespace
} // namespace formula::testing
