// Long chains of formulas: fields computed from fields, and calls of calls, plan and
// evaluate at any length, while a formula that is already active is still refused.
#include "formula/CallChain.h"
#include "formula/api/IVlxFormulaCo.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"
#include "platform/tests/TestSupport.h"

#include <algorithm>

namespace formula::testing {
namespace {

constexpr int32_t kChain = 10000;

enum class Listed { DependentsFirst, DependenciesFirst };

class ChainTest : public FormulaFixture, public ::testing::WithParamInterface<Listed> {
protected:
    ChainTest() { vlxtest::TakeShownMessages(); }

    // Adds the formulas, which are given dependencies first, in the order under test.
    void AddListed(std::vector<std::unique_ptr<CFormulaBeginEnd>> formulas)
    {
        if (GetParam() == Listed::DependentsFirst) std::reverse(formulas.begin(), formulas.end());
        for (auto& formula : formulas) Add(std::move(formula));
    }

    void ExpectPlanned()
    {
        std::string report;
        EXPECT_TRUE(set.Run().BuildRunPlan(&report));
        EXPECT_EQ(report, "");
        EXPECT_EQ(set.Run().RunRecords().size(), set.Formulas().size());
    }
};

TEST_P(ChainTest, FieldsComputedFromTheFieldBefore)
{
    // Field k (k = 1..n) has key k; the formula on field k > 1 is field k-1 + 1.
    std::vector<int32_t> columns;
    for (int32_t k = 1; k <= kChain; ++k) columns.push_back(db.AddColumn("F" + std::to_string(k), k, 0));
    db.AddRecordSet(1);
    std::vector<std::unique_ptr<CFormulaBeginEnd>> formulas;
    std::vector<FieldAttachment> attachments;
    for (int32_t k = 2; k <= kChain; ++k) {
        formulas.push_back(Formula("Step" + std::to_string(k), Return(Op(kAdd, Field(k - 1), Num("1")))));
        attachments.push_back({k, 0, -1, 0, formulas.back()->FormulaId(), nullptr});
    }
    AddListed(std::move(formulas));
    set.Run().ReplaceAttachments(attachments);
    ExpectPlanned();

    db.SetCell(0, columns.front(), "1");
    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));
    EXPECT_EQ(db.Cell(0, columns.back()), std::to_string(kChain));
}

TEST_P(ChainTest, CallsOfCalls)
{
    // Formula 1 returns 1; formula k returns formula k-1 + 1; the last one fills a field.
    const int32_t result = db.AddColumn("Result", 1, 0);
    db.AddRecordSet(1);
    std::vector<std::unique_ptr<CFormulaBeginEnd>> formulas;
    formulas.push_back(Formula("Call1", Return(Num("1"))));
    for (int32_t k = 2; k <= kChain; ++k) {
        const CFormulaBeginEnd& previous = *formulas.back();
        formulas.push_back(Formula("Call" + std::to_string(k), Return(Op(kAdd, Call(previous), Num("1")))));
    }
    const uint32_t last = formulas.back()->FormulaId();
    AddListed(std::move(formulas));
    set.Run().ReplaceAttachments({{1, 0, -1, 0, last, nullptr}});
    ExpectPlanned();

    EXPECT_TRUE(set.Run().CalcConst());
    EXPECT_EQ(db.Cell(0, result), std::to_string(kChain));
    EXPECT_EQ(set.RunFormula(last, -1), kScalar);
    EXPECT_EQ(Eval().value, std::to_string(kChain));
}

INSTANTIATE_TEST_SUITE_P(BothOrders, ChainTest, ::testing::Values(Listed::DependentsFirst, Listed::DependenciesFirst),
                         [](const auto& info) {
                             return info.param == Listed::DependentsFirst ? "DependentsFirst" : "DependenciesFirst";
                         });

class DeepCallTest : public FormulaFixture {
protected:
    // Formulas 0..n-1 where formula k is the call of formula k+1; the last one returns
    // tail, or calls formula 0 when tail is null.
    std::vector<CFormulaBeginEnd*> Chain(int32_t n, Node tail)
    {
        std::vector<CFormulaBeginEnd*> chain;
        for (int32_t k = 0; k < n; ++k) chain.push_back(&Add(Formula("R" + std::to_string(k))));
        for (int32_t k = 0; k + 1 < n; ++k) chain[size_t(k)]->AppendChild(Call(*chain[size_t(k) + 1]));
        chain.back()->AppendChild(tail ? Return(std::move(tail)) : Call(*chain.front()));
        return chain;
    }
};

TEST_F(DeepCallTest, ARecursionLongerThanTheMachineStackSegmentIsRefused)
{
    CFormulaVariable& v = AddVariable("v");
    for (const bool assigns : {false, true}) {
        SCOPED_TRACE(assigns ? "with an assignment" : "without assignments");
        auto cycle = Chain(3 * int32_t(kNativeCallSegment), nullptr);
        if (assigns) cycle[5]->InsertChild(0, Assign(VariableRef(v), Text("x")));
        int32_t status = kStatusGoOn;
        EXPECT_EQ(EvaluateFormulaRoot(*cycle.front(), &status, 0), kNoResult);
        EXPECT_EQ(status, kStatusError);
        for (CFormulaBeginEnd* formula : cycle) set.DeleteFormula(formula->FormulaId());
    }
}

TEST_F(DeepCallTest, DeepChainsKeepSideEffectsAndRecords)
{
    // A chain with an assignment at its far end runs in order, once: the caller sees the
    // variable the deepest formula set.
    CFormulaVariable& v = AddVariable("v");
    CFormulaVariable& w = AddVariable("w");
    auto assigning = Chain(4 * int32_t(kNativeCallSegment), Text("deep"));
    assigning.back()->InsertChild(0, Assign(VariableRef(v), Op(kAdd, VariableRef(v), Num("1"))));
    CFormulaBeginEnd& reader =
        Add(Formula("Reader", Assign(VariableRef(v), Num("0")), Assign(VariableRef(w), Call(*assigning.front())),
                    Return(Op(kStrAdd, VariableRef(w), VariableRef(v)))));
    EXPECT_EQ(set.RunFormula(reader.FormulaId(), 0), kScalar);
    EXPECT_EQ(Eval().value, "deep1");

    // Evaluated for every row, a deep chain hands its list up to the first caller.
    const int32_t amount = db.AddColumn("Amount", 10, 1);
    db.AddRecordSet(3);
    for (int32_t row = 0; row < 3; ++row) db.SetCell(row, amount, std::to_string(row + 1));
    auto listing = Chain(3 * int32_t(kNativeCallSegment), Field(10, 1));
    EXPECT_EQ(set.RunFormula(listing.front()->FormulaId(), -1), kList);
    EXPECT_EQ(Eval().list, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(DeepCallTest, ChainsWithAssignmentsHaveNoDepthLimit)
{
    // Formula k counts itself in before its call and out after it, and returns what its
    // call returned plus the count out at its end; the deepest formula returns the count
    // in. Every assignment runs once, in call order on the way down and in return order
    // on the way up.
    constexpr int64_t kDepth = 20000;
    CFormulaVariable& in = AddVariable("in");
    CFormulaVariable& out = AddVariable("out");
    CFormulaVariable& last = AddVariable("last");
    CFormulaVariable& sum = AddVariable("sum");
    std::vector<CFormulaBeginEnd*> chain;
    // Names that differ in their first letter keep the check for a taken name short.
    auto name = [](int64_t k) {
        std::string letters;
        for (int i = 0; i < 4; ++i, k /= 26) letters += char('a' + k % 26);
        return letters;
    };
    for (int64_t k = 0; k < kDepth; ++k) chain.push_back(&Add(Formula(name(k))));
    chain.push_back(&Add(Formula("End", Return(VariableRef(in)))));
    for (int64_t k = 0; k < kDepth; ++k) {
        CFormulaBeginEnd& formula = *chain[size_t(k)];
        formula.AppendChild(Assign(VariableRef(in), Op(kAdd, VariableRef(in), Num("1"))));
        formula.AppendChild(Assign(VariableRef(sum), Call(*chain[size_t(k) + 1])));
        formula.AppendChild(Assign(VariableRef(out), Op(kAdd, VariableRef(out), Num("1"))));
        formula.AppendChild(Assign(VariableRef(last), Num(std::to_string(k))));
        formula.AppendChild(Return(Op(kAdd, VariableRef(sum), VariableRef(out))));
    }
    CFormulaBeginEnd& reader = Add(Formula(
        "Reader", Assign(VariableRef(in), Num("0")), Assign(VariableRef(out), Num("0")),
        Assign(VariableRef(sum), Call(*chain.front())),
        Return(Op(kStrAdd,
                  Op(kStrAdd, Op(kStrAdd, VariableRef(sum), Text(",")), Op(kStrAdd, VariableRef(in), Text(","))),
                  Op(kStrAdd, Op(kStrAdd, VariableRef(out), Text(",")), VariableRef(last))))));
    EXPECT_EQ(set.RunFormula(reader.FormulaId(), 0), kScalar);
    EXPECT_EQ(Eval().value, std::to_string(kDepth + kDepth * (kDepth + 1) / 2) + "," + std::to_string(kDepth) + "," +
                                std::to_string(kDepth) + ",0");
}

TEST_F(DeepCallTest, CallsUnderTheDeepestNestingRunAtAnyDepth)
{
    // A call inside the deepest expression a formula may hold takes far more stack per
    // level than a plain call, with and without assignments.
    constexpr int32_t kDepth = 300;
    CFormulaVariable& v = AddVariable("v");
    for (const bool assigns : {false, true}) {
        SCOPED_TRACE(assigns ? "with an assignment" : "without assignments");
        auto chain = Chain(kDepth, Num("0"));
        for (int32_t k = 0; k + 1 < kDepth; ++k) {
            CFormulaBeginEnd& formula = *chain[size_t(k)];
            Node expression = Op(kAdd, formula.Child(0)->Clone(), Num("1"));
            for (int i = 0; i < kMaxFormulaNesting - 8; ++i) expression = Op(kAdd, std::move(expression), Num("0"));
            formula.ReplaceChild(Return(std::move(expression)), formula.Child(0));
            if (assigns) formula.InsertChild(0, Assign(VariableRef(v), Op(kAdd, VariableRef(v), Num("1"))));
        }
        EXPECT_EQ(set.RunFormula(chain.front()->FormulaId(), 0), kScalar);
        EXPECT_EQ(Eval().value, std::to_string(kDepth - 1));
        for (CFormulaBeginEnd* formula : chain) set.DeleteFormula(formula->FormulaId());
    }
}

} // namespace
} // namespace formula::testing
