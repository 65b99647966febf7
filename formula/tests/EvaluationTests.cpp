// Evaluation of statement blocks, fields, variables and calls.
#include "formula/FormulaText.h"
#include "formula/FormulaCalendar.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"

namespace formula::testing {
namespace {

// Gives these tests their own suite over the shared fixture. RunFormula and ExecuteFormula find a
// formula by id, so it must have been added to the set; Evaluate and Scalar take a tree directly.
class EvaluationTest : public FormulaFixture {};

TEST_F(EvaluationTest, ProductOfFieldsThroughAVariable)
{
    const int32_t price = db.AddColumn("Price", 1, 0);
    const int32_t quantity = db.AddColumn("Quantity", 2, 0);
    db.AddRecordSet(1);
    db.SetCell(0, price, "0.1");
    db.SetCell(0, quantity, "3");
    CFormulaVariable& total = AddVariable("total");
    CFormulaBeginEnd& f =
        Add(Formula("f", Assign(VariableRef(total), Op(kMul, Field(1), Field(2))), Return(VariableRef(total))));
    EXPECT_EQ(set.RunFormula(f.FormulaId(), 0), kScalar);
    // RunFormula returns only the kind of result; the value is left in Eval(). In binary, 0.1
    // times 3 is slightly more than 0.3, so this also checks the rounding on output.
    EXPECT_EQ(Eval().value, "0.3");

    // With running off nothing is evaluated and no variable is touched.
    total.SetValue("kept");
    set.EnableRunning(false);
    EXPECT_EQ(set.RunFormula(f.FormulaId(), 0), kNoResult);
    EXPECT_EQ(total.Value(), "kept");
}

TEST_F(EvaluationTest, BlocksStopAfterReturn)
{
    CFormulaVariable& third = AddVariable("third");
    auto root = Formula("f", Text("first"), Return(Text("second")), Assign(VariableRef(third), Text("ran")));
    EXPECT_EQ(Evaluate(*root).value, "second");
    // Still empty, which proves that the assignment after RETURN did not run.
    EXPECT_EQ(third.Value(), "");
    // Without RETURN a formula gives its last statement's value; empty gives no value.
    EXPECT_EQ(Evaluate(*Formula("g", Text("a"), Text("b"))).value, "b");
    EXPECT_EQ(Evaluate(*Formula("h")).code, kNoResult);
}

TEST_F(EvaluationTest, FieldsGiveListsForEveryRow)
{
    const int32_t single = db.AddColumn("Single", 3, 0);
    const int32_t cells = db.AddColumn("Cells", 4, 2);
    db.AddRecordSet(3);
    db.SetCell(0, single, "s");
    db.SetCell(1, cells, "b");
    // Row -1 asks for all rows. Single keeps one value in row 0, so that value is repeated for
    // each of the three rows.
    const EvalResult all = Evaluate(Field(3), -1);
    EXPECT_EQ(all.code, kList);
    EXPECT_EQ(all.list, (std::vector<std::string>{"s", "s", "s"}));
    // A table column, with a second key above 0, has its own value in every row.
    EXPECT_EQ(Evaluate(Field(4, 2), -1).list, (std::vector<std::string>{"", "b", ""}));
    EXPECT_EQ(Scalar(Field(4, 2), 1), "b");
    EXPECT_EQ(Scalar(Field(99), 0), ""); // a column the database no longer has
}

TEST_F(EvaluationTest, FieldTextShowsTheTableCaption)
{
    db.AddColumn("Qty", 8, 3);
    db.SetCaption(8, "Items");
    std::string text;
    Field(8, 3, "Qty")->GetText(&text);
    EXPECT_EQ(text, "{Items.Qty}");
    // With a second key of 0 the field belongs to no table, so the caption is left out.
    Field(8, 0, "Name")->GetText(&text);
    EXPECT_EQ(text, "{Name}");
}

TEST_F(EvaluationTest, CallsAndTheirReturn)
{
    CFormulaBeginEnd& callee = Add(Formula("callee", Return(Text("inner")), Text("never")));
    CFormulaVariable& v = AddVariable("v");
    // The called formula's RETURN ends only the called formula: the caller runs on.
    CFormulaBeginEnd& caller =
        Add(Formula("caller", Assign(VariableRef(v), Call(callee)), Return(Op(kAdd, Num("1"), Num("2")))));
    EXPECT_EQ(set.RunFormula(caller.FormulaId(), 0), kScalar);
    EXPECT_EQ(Eval().value, "3");
    EXPECT_EQ(v.Value(), "inner");

    // A call of a missing formula gives no value; one that calls itself is an error.
    CFormulaBeginEnd& missing = Add(Formula("missing", Return(Call(callee))));
    // The call node was built while its target existed; the target disappears only afterwards.
    set.DeleteFormula(callee.FormulaId());
    EXPECT_EQ(set.RunFormula(missing.FormulaId(), 0), kNoResult);

    auto self = Formula("self");
    // The root must exist before a call to it can be built, so the statement is appended later.
    // Moving the pointer into the set does not change the root's address.
    self->AppendChild(Return(Call(*self)));
    CFormulaBeginEnd& recursive = Add(std::move(self));
    EXPECT_EQ(set.RunFormula(recursive.FormulaId(), 0), kNoResult);
}

TEST_F(EvaluationTest, ExecuteFormulaFillsReturnData)
{
    CFormulaBeginEnd& f = Add(Formula("f", Return(List({"first", "second"}))));
    EXPECT_EQ(set.ExecuteFormula(f.FormulaId(), 0), f.FormulaId());
    // A list result is reduced to its first item.
    EXPECT_EQ(set.ReturnData(), "first");
    set.ReturnData() = "old";
    // An unknown id is returned unchanged, so the return value does not prove that anything ran.
    // ReturnData is cleared, which the old text makes visible.
    EXPECT_EQ(set.ExecuteFormula(12345, 0), 12345u);
    EXPECT_EQ(set.ReturnData(), "");

    // A formula whose last check failed is not evaluated.
    f.SetSyntaxChecked(false);
    set.ExecuteFormula(f.FormulaId(), 0);
    EXPECT_EQ(set.ReturnData(), "");
}

TEST(FormulaTextTest, NumbersReadAndWritten)
{
    // Unfinished input such as an empty text or a lone sign passes, but exponents and blanks do
    // not, although TextToDouble below reads both.
    EXPECT_TRUE(IsNumericText(""));
    EXPECT_TRUE(IsNumericText("-"));
    EXPECT_TRUE(IsNumericText("+3."));
    EXPECT_TRUE(IsNumericText(".5"));
    EXPECT_FALSE(IsNumericText("1.2.3"));
    EXPECT_FALSE(IsNumericText("1e5"));
    EXPECT_FALSE(IsNumericText(" 1"));

    EXPECT_DOUBLE_EQ(TextToDouble("  12.5abc"), 12.5);
    EXPECT_DOUBLE_EQ(TextToDouble("3e2"), 300);
    // An exponent without digits is ignored, and reading stops after the 1.
    EXPECT_DOUBLE_EQ(TextToDouble("1e"), 1);
    EXPECT_DOUBLE_EQ(TextToDouble("inf"), 0);
    EXPECT_DOUBLE_EQ(TextToDouble("0x10"), 0);
    EXPECT_EQ(TextToInt(" -42x"), -42);
    // A value too large for 32 bits is clamped, not wrapped.
    EXPECT_EQ(TextToInt("99999999999"), INT32_MAX);
    EXPECT_EQ(FormatNumber(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatNumber(1e-7), "1E-07");
    EXPECT_EQ(FormatFixed(2, 3), "2.000");
}

TEST(FormulaTextTest, NumbersIgnoreTheUserLocale)
{
    const char* previous = setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
    // The German locale writes a decimal comma, so code that followed the locale would stop at the
    // point and read 1.
    EXPECT_DOUBLE_EQ(TextToDouble("1.5"), 1.5);
    EXPECT_EQ(FormatNumber(1.5), "1.5");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FormulaCalendarTest, Dates)
{
    // Days count from Sunday as 0, and 9 September 2001 was a Sunday. An invalid date gives -1
    // here but 0 from DayOfYear.
    EXPECT_EQ(DayOfWeek(2001, 9, 9), 0);
    EXPECT_EQ(DayOfWeek(2001, 2, 29), -1);
    EXPECT_EQ(DayOfYear(2000, 12, 31), 366);
    EXPECT_EQ(DayOfYear(2000, 13, 1), 0);
    EXPECT_FALSE(IsValidDate(2001, 2, 29));
    EXPECT_TRUE(IsValidDate(2000, 2, 29));
    // A century year is a leap year only if 400 divides it, so 1900 is not and 2000 is.
    EXPECT_FALSE(IsValidDate(1900, 2, 29));
    EXPECT_TRUE(IsValidTime(23, 59, 59));
    EXPECT_FALSE(IsValidTime(24, 0, 0));
}

} // namespace
} // namespace formula::testing
