// Operators: arithmetic, comparison, logic, string and the statements.
#include "formula/FormulaVariable.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"

namespace formula::testing {
namespace {

class OperatorsTest : public FormulaFixture {};

// Operands and result are all text. Both operands are built with Text(), so the numeric rows also
// check how text is turned into numbers.
struct BinaryCase {
    uint32_t subkind;
    const char* left;
    const char* right;
    const char* expected;
};

TEST_F(OperatorsTest, BinaryOperatorsOnScalars)
{
    // Rules the rows pin down: dividing by zero, or taking a remainder by zero, gives back the
    // left operand. Text without a number counts as 0 in a sum. Results show at most 15
    // significant digits, so 0.1 + 0.2 prints 0.3. Elements count from 1 in characters, not bytes,
    // and are empty out of range. True is "1" and false is empty text; 0.9 counts as false. "10a"
    // is compared with "9" as text, where "1" sorts first.
    const BinaryCase cases[] = {
        {kAdd, "0.1", "0.2", "0.3"},
        {kSub, "5", "7.5", "-2.5"},
        {kMul, "1.5", "4", "6"},
        {kDiv, "1", "3", "0.333333333333333"},
        {kDiv, "1", "4", "0.25"},
        {kDiv, "7", "0", "7"},
        {kMod, "7", "0", "7"},
        {kMod, "-7", "3", "-1"},
        {kMod, "7.9", "2", "1"},
        {kMod, "12", "-1", "0"},
        {kMod, "-2147483648", "-1", "0"},
        {kPow, "2", "10", "1024"},
        {kAdd, "abc", "2", "2"},
        {kAdd, "1e20", "0", "1E+20"},
        {kStrAdd, "ab", "cd", "abcd"},
        {kElement, "abc", "2", "b"},
        {kElement, "abc", "0", ""},
        {kElement, "abc", "4", ""},
        {kElement, "aéb", "2", "é"},
        {kElement, "aéb", "3", "b"},
        {kElement, "é", "2", ""},
        {kBelow, "", "5", "1"},
        {kBelow, "10", "9", ""},
        {kBelow, "10a", "9", "1"},
        {kEqual, "1.0", "1", "1"},
        {kEqual, "1e3", "1000", ""},
        {kDiff, "a", "b", "1"},
        {kOver, "b", "a", "1"},
        {kEqualOver, "2", "2", "1"},
        {kEqualBelow, "3", "2", ""},
        {kAnd, "1", "7", "1"},
        {kAnd, "0.9", "1", ""},
        {kOr, "0", " 7", "1"},
        {kOr, "abc", "", ""},
    };
    for (const BinaryCase& c : cases) {
        // All rows share the one check below, so the trace tells which of them failed.
        SCOPED_TRACE(std::to_string(c.subkind) + " " + c.left + " " + c.right);
        EXPECT_EQ(Scalar(Op(c.subkind, Text(c.left), Text(c.right))), c.expected);
    }
}

TEST_F(OperatorsTest, UnaryOperators)
{
    EXPECT_EQ(Scalar(Op(kNeg, Text("2.5"))), "-2.5");
    EXPECT_EQ(Scalar(Op(kNot, Text("0"))), "1");
    // Any nonzero number is true, a negative one included, so its negation is the empty text that
    // stands for false.
    EXPECT_EQ(Scalar(Op(kNot, Text("-2"))), "");
    // Negation works element by element and the result stays a list.
    const EvalResult negated = Evaluate(Op(kNeg, List({"1", "-2"})));
    EXPECT_EQ(negated.code, kList);
    EXPECT_EQ(negated.list, (std::vector<std::string>{"-1", "2"}));
}

TEST_F(OperatorsTest, ListShapes)
{
    // Two lists combine pairwise: 1+10, 2+20, and the 3 without a partner is kept as it is.
    EvalResult r = Evaluate(Op(kAdd, List({"1", "2", "3"}), List({"10", "20"})));
    EXPECT_EQ(r.code, kList);
    EXPECT_EQ(r.list, (std::vector<std::string>{"11", "22", "3"}));

    // A scalar on the right is applied to each element of the list on the left.
    r = Evaluate(Op(kAdd, List({"1", "2", "3"}), Num("5")));
    EXPECT_EQ(r.list, (std::vector<std::string>{"6", "7", "8"}));

    // The left operand decides the shape. With a scalar there, only the first element of the right
    // list is used (5+1), and an empty list adds nothing.
    EXPECT_EQ(Scalar(Op(kAdd, Num("5"), List({"1", "2", "3"}))), "6");
    EXPECT_EQ(Scalar(Op(kAdd, Num("5"), List({}))), "5");

    // Each text is paired with a position: "abc"[1] is a and "xyz"[3] is z. "uvw" has no position
    // left and gives empty text.
    r = Evaluate(Op(kElement, List({"abc", "xyz", "uvw"}), List({"1", "3"})));
    EXPECT_EQ(r.list, (std::vector<std::string>{"a", "z", ""}));
    EXPECT_EQ(Scalar(Op(kElement, Text("abc"), List({}))), "");

    // Comparisons take the first element of a list.
    EXPECT_EQ(Scalar(Op(kEqual, List({"4", "9"}), Num("4"))), "1");
}

TEST_F(OperatorsTest, OperandOrderAndShortCircuit)
{
    CFormulaVariable& probe = AddVariable("probe");
    // Evaluating this node writes "touched" into probe, which makes it visible whether an operand
    // ran. Each call builds a new node for the tree it goes into.
    auto markProbe = [&] { return Assign(VariableRef(probe), Text("touched")); };

    // The left 0 settles the AND, and the left 1 below settles the OR, so probe stays empty until
    // an AND needs its right side.
    Evaluate(Op(kAnd, Text("0"), markProbe()));
    EXPECT_EQ(probe.Value(), "");
    Evaluate(Op(kOr, Text("1"), markProbe()));
    EXPECT_EQ(probe.Value(), "");
    Evaluate(Op(kAnd, Text("1"), markProbe()));
    EXPECT_EQ(probe.Value(), "touched");

    // Arithmetic reads the right operand first: the left assignment sees its old value.
    probe.SetValue("1");
    // The right side reads 1, then the left assigns and yields 10: 10-1 is 9. In the other order
    // it would be 10-10, which is 0.
    EXPECT_EQ(Scalar(Op(kSub, Assign(VariableRef(probe), Text("10")), VariableRef(probe))), "9");
}

TEST_F(OperatorsTest, AssignmentToFieldsAndVariables)
{
    const int32_t column = db.AddColumn("Cell", 7, 3);
    db.AddRecordSet(3);

    // Row -1 addresses the whole column, so a scalar fills all three rows.
    EXPECT_EQ(Evaluate(Assign(Field(7, 3), Text("x")), -1).code, kScalar);
    for (int32_t row = 0; row < 3; ++row) EXPECT_EQ(db.Cell(row, column), "x");

    // A list is spread over the rows from the top. Rows past its end keep their value, which is
    // why row 2 still holds "x".
    EXPECT_EQ(Evaluate(Assign(Field(7, 3), List({"a", "b"})), -1).code, kList);
    EXPECT_EQ(db.Cell(0, column), "a");
    EXPECT_EQ(db.Cell(1, column), "b");
    EXPECT_EQ(db.Cell(2, column), "x");

    // With a given row only the first element of the list is stored.
    Evaluate(Assign(Field(7, 3), List({"first", "second"})), 2);
    EXPECT_EQ(db.Cell(2, column), "first");

    CFormulaVariable& v = AddVariable("v");
    // An assignment yields the value it stored, so it can serve as an operand itself.
    EXPECT_EQ(Scalar(Assign(VariableRef(v), Op(kMul, Num("6"), Num("7")))), "42");
    EXPECT_EQ(v.Value(), "42");

    // A variable that left the list and a target of another kind both fail with status 2.
    Node orphan = VariableRef(v);
    // The reference node is made before the removal, so it names a variable the set no longer
    // holds.
    set.RemoveVariable(v.VariableId());
    EvalResult r = Evaluate(Assign(std::move(orphan), Text("1")));
    EXPECT_EQ(r.status, kStatusError);
    EXPECT_EQ(r.code, kNoResult);
    r = Evaluate(Assign(Text("target"), Text("1")));
    EXPECT_EQ(r.status, kStatusError);
    // The two failures differ in their result code: the missing variable leaves no result, the
    // wrong target still reports a scalar.
    EXPECT_EQ(r.code, kScalar);
}

TEST_F(OperatorsTest, BranchesAndSwitch)
{
    // The condition 0.9 counts as false, so the RETURN in the block is not reached and IF has no
    // result.
    EXPECT_EQ(Evaluate(Op(kSubkindIf, Text("0.9"), Formula("", Return(Text("then"))))).code, kNoResult);
    // A block without RETURN still hands its value on as the result of the IF.
    EXPECT_EQ(Scalar(Op(kSubkindIf, Text("1"), Formula("", Text("then")))), "then");
    EXPECT_EQ(Scalar(Op(kSubkindElse, Text("0"), Formula("", Text("then")), Formula("", Text("else")))), "else");

    // Child 0 is the selector, followed by one CASE per label, each holding its label and the
    // block to run.
    auto makeSwitch = [](Node selector, Node label1, Node label2) {
        Node node = Op(kSubkindSwitch, std::move(selector), Op(kCase, std::move(label1), Formula("", Text("one"))));
        node->AppendChild(Op(kCase, std::move(label2), Formula("", Text("two"))));
        return node;
    };
    // The kind of label decides the comparison: the number 1 matches "1.0" by value, while the
    // text "1" on the next line does not and leaves the match to the second label.
    EXPECT_EQ(Scalar(makeSwitch(Text("1.0"), Num("1"), Text("x"))), "one");
    EXPECT_EQ(Scalar(makeSwitch(Text("1.0"), Text("1"), Text("1.0"))), "two");
    // Without a match the last label's text is the result.
    EXPECT_EQ(Scalar(makeSwitch(Text("z"), Text("x"), Text("y"))), "y");
}

TEST_F(OperatorsTest, ReturnInsideIfEndsTheFormula)
{
    // Stays empty unless the statement after the IF runs.
    CFormulaVariable& after = AddVariable("after");
    auto root = Formula("f", Op(kSubkindIf, Text("1"), Formula("", Return(Text("early")))),
                        Assign(VariableRef(after), Text("ran")), Return(Text("late")));
    const EvalResult r = Evaluate(*root);
    EXPECT_EQ(r.value, "early");
    // The returned status has to pass from the inner block through the IF to the outer formula,
    // which then skips its remaining statements.
    EXPECT_EQ(r.status, kStatusReturned);
    EXPECT_EQ(after.Value(), "");
}

TEST_F(OperatorsTest, SyntaxChecks)
{
    std::string message;
    // An operator made without arguments holds empty operands, which the check rejects.
    EXPECT_FALSE(Op(kAdd)->CheckSyntax(&message));
    EXPECT_EQ(message, "Invalid operator!");
    // A bare CFormulaBase is an empty operand. On the left it draws the assignment's own message,
    // and on the right, below, it fails as well.
    EXPECT_FALSE(Assign(std::make_unique<CFormulaBase>(), Text("1"))->CheckSyntax(&message));
    EXPECT_EQ(message, "Invalid OPERATOR (=) ASSIGNMENT (left append must be  field or variable) !");
    EXPECT_FALSE(Assign(Field(1), std::make_unique<CFormulaBase>())->CheckSyntax(&message));
    EXPECT_TRUE(Assign(Field(1), Text("1"))->CheckSyntax(&message));
    // A block child always passes: IF fails only for its empty condition.
    EXPECT_TRUE(Op(kSubkindIf, Text("1"))->CheckSyntax(&message));

    // Removing the only argument leaves a placeholder that draws as three spaces.
    Node negative = Op(kNeg, Num("1"));
    negative->RemoveChild(negative->Child(0));
    std::string text;
    negative->GetText(&text);
    EXPECT_EQ(text, "(-   )");
    EXPECT_FALSE(negative->CheckSyntax(&message));
}

TEST_F(OperatorsTest, TextForms)
{
    // A negative constant brings its own parentheses, so RETURN shows two pairs. IF and CASE draw
    // only their heading, without the block.
    const std::pair<Node, const char*> cases[] = {
        {Assign(Field(1, 0, "Total"), Num("5")), "({Total}=5)"},
        {Return(Num("-5")), "RETURN ((-5))"},
        {Op(kPow, Num("2"), Num("3")), "(2&3)"},
        {Op(kDiff, Text("a"), Text("b")), "(\"a\"<>\"b\")"},
        {Op(kAnd, Num("1"), Num("0")), "(1 AND 0)"},
        {Op(kNot, Num("1")), "(NOT 1)"},
        {Op(kElement, Text("abc"), Num("2")), "(\"abc\"[2])"},
        {Op(kSubkindIf, Num("1")), "IF(1)"},
        {Op(kCase, Num("1")), "CASE(1):"},
    };
    for (const auto& [node, expected] : cases) {
        std::string text;
        node->GetText(&text);
        EXPECT_EQ(text, expected);
    }
}

TEST_F(OperatorsTest, DropAcceptance)
{
    // A dragged item is described by two numbers, its type and its subkind.
    const uint32_t assignment[2] = {kTypeOperator, kSubkindAssignment};
    const uint32_t ifStatement[2] = {kTypeOperator, kSubkindIf};
    const uint32_t comparison[2] = {kTypeOperator, kEqual};
    const uint32_t variable[2] = {kTypeVariable, 1};
    const uint32_t constant[2] = {kTypeConst, kTypeConst};

    // The new node's operands are still empty, and the child passed to CanAccept is the slot the
    // item would be dropped on.
    Node add = Op(kAdd);
    EXPECT_FALSE(add->CanAccept(assignment, add->Child(0)));
    EXPECT_TRUE(add->CanAccept(comparison, add->Child(0)));

    Node assign = Op(kSubkindAssignment);
    // The two sides of an assignment follow different rules: the left takes a variable but no
    // constant, the right takes another assignment but no IF statement.
    EXPECT_TRUE(assign->CanAccept(variable, assign->Child(0)));
    EXPECT_FALSE(assign->CanAccept(constant, assign->Child(0)));
    EXPECT_TRUE(assign->CanAccept(assignment, assign->Child(1)));
    EXPECT_FALSE(assign->CanAccept(ifStatement, assign->Child(1)));

    Node branch = Op(kCase);
    // The label slot takes a constant but no comparison. The second child, the block, refuses the
    // constant.
    EXPECT_TRUE(branch->CanAccept(constant, branch->Child(0)));
    EXPECT_FALSE(branch->CanAccept(constant, branch->Child(1)));
    EXPECT_FALSE(branch->CanAccept(comparison, branch->Child(0)));
}

} // namespace
} // namespace formula::testing
