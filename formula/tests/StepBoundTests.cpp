// One recalculation is bounded in evaluation steps: formulas whose work doubles with every
// level stop at the bound with the fields left as they were, while forms of real size never
// meet it.
#include "formula/EvaluationBudget.h"
#include "formula/FmlRunInfo.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <string>
#include <vector>

namespace formula::testing {
namespace {

constexpr const char* kOptionsKey = "SOFTWARE\\Karvatek Inc\\Vellumix\\Options";

class StepBoundTest : public FormulaFixture {
protected:
    StepBoundTest()
    {
        m_price = db.AddColumn("Price", 1, 0);
        m_early = db.AddColumn("Early", 2, 0);
        m_top = db.AddColumn("Top", 3, 0);
        db.AddRecordSet(1);
        vlxtest::TakeShownMessages();
    }
    ~StepBoundTest() override
    {
        if (auto options = plat::RegistryKey::Open(plat::Hive::CurrentUser, kOptionsKey))
            options->DeleteValue("FormulaStepLimit");
    }

    static void SetStepLimit(uint32_t steps)
    {
        plat::RegistryKey::Create(plat::Hive::CurrentUser, kOptionsKey)->SetDword("FormulaStepLimit", steps);
    }

    // Early = Price * 2, then F0 = Price + 1 and F(n) = CALL(F(n-1)) + CALL(F(n-1)) up to
    // the given level, the last one attached to Top: its evaluation takes 2^levels calls.
    CFormulaBeginEnd& DoublingGraph(int levels)
    {
        const CFormulaBeginEnd& early = Add(Formula("Early", Return(Op(kMul, Field(1), Num("2")))));
        EXPECT_EQ(set.Run().Attach(2, 0, early.FormulaId()), 1);
        CFormulaBeginEnd* level = &Add(Formula("F0", Return(Op(kAdd, Field(1), Num("1")))));
        for (int n = 1; n <= levels; ++n)
            level = &Add(Formula("F" + std::to_string(n), Return(Op(kAdd, Call(*level), Call(*level)))));
        EXPECT_EQ(set.Run().Attach(3, 0, level->FormulaId()), 1);
        return *level;
    }

    int32_t m_price, m_early, m_top;
};

TEST_F(StepBoundTest, ADoublingGraphStopsAtTheBoundLeavingEveryFieldAsItWas)
{
    SetStepLimit(100000);
    CFormulaBeginEnd& top = DoublingGraph(60);
    db.SetCell(0, m_price, "3");
    db.SetCell(0, m_early, "early before");
    db.SetCell(0, m_top, "top before");

    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));

    EXPECT_EQ(db.Cell(0, m_early), "early before") << "a field written before the stop is put back";
    EXPECT_EQ(db.Cell(0, m_top), "top before");
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, StepLimitMessage("F60", 100000));
    EXPECT_NE(shown[0].text.find("{F60}"), std::string::npos);

    // A single evaluation is bounded the same way and gives no value.
    top.SetSyntaxChecked(true);
    set.ExecuteFormula(top.FormulaId(), 0);
    EXPECT_EQ(set.ReturnData(), "");
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

TEST_F(StepBoundTest, WithinTheBoundTheSameGraphComputes)
{
    SetStepLimit(100000);
    DoublingGraph(10);
    db.SetCell(0, m_price, "3");
    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));
    EXPECT_EQ(db.Cell(0, m_early), "6");
    EXPECT_EQ(db.Cell(0, m_top), std::to_string(4 << 10));
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

TEST_F(StepBoundTest, TheDefaultBoundStopsADeepGraph)
{
    DoublingGraph(40);
    db.SetCell(0, m_price, "3");
    db.SetCell(0, m_top, "top before");
    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));
    EXPECT_EQ(db.Cell(0, m_top), "top before");
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, StepLimitMessage("F40", kDefaultStepLimit));
}

// The largest recalculations of the benchmarks: a share column over 10,000 rows and a
// thousand formulas sharing ten callees.
TEST(StepBound, FormsOfRealSizeNeverMeetTheDefaultBound)
{
    vlxtest::TakeShownMessages();
    FakeDatabase db;
    FormulaSet set;
    set.Init(&db);
    const int32_t price = db.AddColumn("Price", 1, 0);
    const int32_t amount = db.AddColumn("Amount", 10, 1);
    const int32_t share = db.AddColumn("Share", 10, 2);
    std::vector<const CFormulaBeginEnd*> callees;
    for (int i = 0; i < 10; ++i) {
        auto callee = Formula("Callee" + std::to_string(i), Return(Op(kMul, Field(1), Num(std::to_string(i)))));
        callees.push_back(callee.get());
        set.AddFormula(std::move(callee));
    }
    std::vector<FieldAttachment> attachments;
    for (int32_t i = 0; i < 1000; ++i) {
        db.AddColumn("F" + std::to_string(i), 1000 + i, 0);
        auto root = Formula("F" + std::to_string(i), Return(Op(kAdd, Call(*callees[size_t(i) % 10]), Num("1"))));
        attachments.push_back({1000 + i, 0, -1, 0, root->FormulaId(), nullptr});
        set.AddFormula(std::move(root));
    }
    auto shares = Formula("Share", Return(Op(kDiv, Field(10, 1), Op(kSum, Field(10, 1)))));
    attachments.push_back({10, 2, -1, 1, shares->FormulaId(), nullptr});
    set.AddFormula(std::move(shares));
    set.Run().ReplaceAttachments(attachments);
    std::string report;
    ASSERT_TRUE(set.Run().BuildRunPlan(&report)) << report;
    db.AddRecordSet(10000);
    for (int32_t row = 0; row < 10000; ++row) db.SetCell(row, amount, "1");

    db.SetCell(0, price, "2");
    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));
    EXPECT_EQ(db.Cell(0, db.FindColumnByKey(1999, 0)), "19");
    EXPECT_TRUE(set.Run().Invoke(10, 1, 0));
    EXPECT_EQ(db.Cell(0, share), "0.0001");
    EXPECT_EQ(db.Cell(9999, share), "0.0001");
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

} // namespace
} // namespace formula::testing
