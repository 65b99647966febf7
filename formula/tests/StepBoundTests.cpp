// An evaluation is bounded in steps and in the bytes of its values: formulas whose work
// or text doubles with every level stop at the bound with every field they wrote left as
// it was, the formulas that do not depend on them computing, while forms of real size
// never meet it.
#include "formula/EvaluationBudget.h"
#include "formula/FmlRunInfo.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace formula::testing {
namespace {

constexpr const char* kOptionsKey = "SOFTWARE\\Karvatek Inc\\Vellumix\\Options";
constexpr const char* kLimitValues[] = {"FormulaStepLimit", "FormulaTextLimit", "FormulaMemoryLimit"};

void SetLimit(const char* name, uint32_t value)
{
    plat::RegistryKey::Create(plat::Hive::CurrentUser, kOptionsKey)->SetDword(name, value);
}

void ClearLimits()
{
    if (auto options = plat::RegistryKey::Open(plat::Hive::CurrentUser, kOptionsKey))
        for (const char* name : kLimitValues) options->DeleteValue(name);
}

// The message of a formula stopped after steps in the first record set; notComputed names
// the fields left without their results ("; {Top} was not computed"), if any.
std::string StepMessage(const std::string& formula, uint64_t steps, const std::string& notComputed = "")
{
    return "The calculation of the formula {" + formula + "} was stopped after " + std::to_string(steps) +
           " steps in record set 1. The fields keep the values they had before" + notComputed + ".";
}

class StepBoundTest : public FormulaFixture {
protected:
    StepBoundTest()
    {
        m_price = db.AddColumn("Price", 1, 0);
        m_early = db.AddColumn("Early", 2, 0);
        m_top = db.AddColumn("Top", 3, 0);
        m_side = db.AddColumn("Side", 4, 0);
        db.AddRecordSet(1);
        vlxtest::TakeShownMessages();
    }
    ~StepBoundTest() override { ClearLimits(); }

    // Early = Price * 2, then F0 = Price + 1 and F(n) = CALL(F(n-1)) + CALL(F(n-1)) up to
    // the given level, the last one attached to Top: its evaluation takes 2^levels calls.
    // With assigning set, every level first writes the field Side.
    CFormulaBeginEnd& DoublingGraph(int levels, bool assigning = false)
    {
        const CFormulaBeginEnd& early = Add(Formula("Early", Return(Op(kMul, Field(1), Num("2")))));
        EXPECT_EQ(set.Run().Attach(2, 0, early.FormulaId()), 1);
        CFormulaBeginEnd* level = &Add(Formula("F0", Return(Op(kAdd, Field(1), Num("1")))));
        for (int n = 1; n <= levels; ++n) {
            level = &Add(Formula("F" + std::to_string(n), Return(Op(kAdd, Call(*level), Call(*level)))));
            if (assigning) level->InsertChild(0, Assign(Field(4), Num(std::to_string(n))));
        }
        EXPECT_EQ(set.Run().Attach(3, 0, level->FormulaId()), 1);
        return *level;
    }

    // v := "x", then n times v := v + v, and the length of v: a text of 2^n bytes. With
    // squaring, the length of REPLACE(v, "x", v): a text of 4^n bytes.
    CFormulaBeginEnd& StringDoubling(int n, bool squaring = false)
    {
        CFormulaVariable& v = AddVariable("v");
        auto root = Formula("Doubling", Assign(VariableRef(v), Text("x")));
        for (int i = 0; i < n; ++i)
            root->AppendChild(Assign(VariableRef(v), Op(kStrAdd, VariableRef(v), VariableRef(v))));
        Node made = squaring ? Op(kReplace, VariableRef(v), Text("x"), VariableRef(v)) : VariableRef(v);
        root->AppendChild(Return(Op(kLength, std::move(made))));
        root->SetSyntaxChecked(true);
        return Add(std::move(root));
    }

    int32_t m_price, m_early, m_top, m_side;
};

TEST_F(StepBoundTest, ADoublingGraphStopsAtTheBoundLeavingEveryFieldItWroteAsItWas)
{
    SetLimit("FormulaStepLimit", 100000);
    DoublingGraph(60, true);
    db.SetCell(0, m_price, "3");
    db.SetCell(0, m_early, "early before");
    db.SetCell(0, m_top, "top before");
    db.SetCell(0, m_side, "side before");

    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));

    EXPECT_EQ(db.Cell(0, m_early), "6") << "a formula computed before the stop, which does not depend on it, keeps "
                                           "its result";
    EXPECT_EQ(db.Cell(0, m_side), "side before") << "a field assigned inside the formulas is put back";
    EXPECT_EQ(db.Cell(0, m_top), "top before");
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, StepMessage("F60", 100000, "; {Top} was not computed"));
}

// Stopped at the step bound after Price changed, F60 puts back what it wrote (Top, and
// Side, which its levels assign), and Tail and the rows of Tied, which read Top, are not
// run; Twice and the thousand rows of Cells, run after it, compute, as they depend on
// neither.
TEST_F(StepBoundTest, AFormulaStoppedAtTheStepBoundLeavesWhatDoesNotDependOnItComputed)
{
    SetLimit("FormulaStepLimit", 100000);
    DoublingGraph(60, true);
    const int32_t twice = db.AddColumn("Twice", 5, 0);
    const int32_t tail = db.AddColumn("Tail", 6, 0);
    const int32_t qty = db.AddColumn("Qty", 10, 1);
    const int32_t cells = db.AddColumn("Cells", 10, 2);
    const int32_t tied = db.AddColumn("Tied", 10, 3);
    const std::pair<CFormulaBeginEnd*, std::pair<int32_t, int32_t>> attached[] = {
        {&Add(Formula("Twice", Return(Op(kMul, Field(1), Num("2"))))), {5, 0}},
        {&Add(Formula("Tail", Return(Op(kStrAdd, Field(3), Text("x"))))), {6, 0}},
        {&Add(Formula("Cells", Return(Op(kMul, Field(10, 1), Field(1))))), {10, 2}},
        {&Add(Formula("Tied", Return(Op(kStrAdd, Field(3), Field(10, 1))))), {10, 3}},
    };
    for (const auto& [formula, key] : attached)
        ASSERT_EQ(set.Run().Attach(key.first, key.second, formula->FormulaId()), 1);
    db.AddRecordSet(1000);
    db.SetCell(0, m_price, "3");
    db.SetCell(0, m_top, "top before");
    db.SetCell(0, m_side, "side before");
    db.SetCell(0, tail, "tail before");
    for (int32_t row = 0; row < 1000; ++row) {
        db.SetCell(row, qty, std::to_string(row));
        db.SetCell(row, tied, "tied before");
    }

    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));

    EXPECT_EQ(db.Cell(0, m_early), "6");
    EXPECT_EQ(db.Cell(0, twice), "6");
    EXPECT_EQ(db.Cell(0, m_top), "top before");
    EXPECT_EQ(db.Cell(0, m_side), "side before");
    EXPECT_EQ(db.Cell(0, tail), "tail before");
    for (int32_t row = 0; row < 1000; ++row) {
        ASSERT_EQ(db.Cell(row, cells), std::to_string(3 * row)) << row;
        ASSERT_EQ(db.Cell(row, tied), "tied before") << row;
    }
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "The calculation of the formula {F60} was stopped after 100000 steps in record set 2. "
              "The fields keep the values they had before; {Top}, {Tail} and {Tied} were not computed.");
}

// The formulas of 500 record sets run in one batch, as an import runs them, under a text
// bound of 1,000 bytes: Grow (Side + Side, on Top) passes it in every second record set,
// where it and Tail (Top + "x"), which reads its field, keep what they had. Twice (Price
// * 2), which depends on neither, computes in all 500, and one message names the record
// sets Grow stopped in.
TEST_F(StepBoundTest, AFormulaStoppedInSomeRecordSetsOfABatchIsToldOnceWithThemAndTheOthersCompute)
{
    SetLimit("FormulaTextLimit", 1000);
    const int32_t tail = db.AddColumn("Tail", 5, 0);
    const std::pair<CFormulaBeginEnd*, int32_t> attached[] = {
        {&Add(Formula("Grow", Return(Op(kStrAdd, Field(4), Field(4))))), 3},
        {&Add(Formula("Twice", Return(Op(kMul, Field(1), Num("2"))))), 2},
        {&Add(Formula("Tail", Return(Op(kStrAdd, Field(3), Text("x"))))), 5},
    };
    for (const auto& [formula, key] : attached) ASSERT_EQ(set.Run().Attach(key, 0, formula->FormulaId()), 1);
    constexpr int32_t kRecordSets = 500;
    auto grows = [](int32_t index) { return index % 2 == 1; }; // the even ones, counted from 1
    for (int32_t index = 0; index < kRecordSets; ++index) {
        if (index > 0) db.AddRecordSet(1);
        db.SetCell(0, m_price, std::to_string(index));
        db.SetCell(0, m_side, grows(index) ? std::string(600, 's') : "s");
        db.SetCell(0, m_top, "top before");
        db.SetCell(0, tail, "tail before");
    }

    set.Run().Messages().Begin();
    for (int32_t index = 0; index < kRecordSets; ++index) {
        ASSERT_TRUE(db.SetCurrentRecordSet(index));
        EXPECT_TRUE(set.Run().CalcAll());
    }
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty()) << "held to the end of the batch";
    set.Run().Messages().End();

    for (int32_t index = 0; index < kRecordSets; ++index) {
        SCOPED_TRACE("record set index " + std::to_string(index));
        ASSERT_TRUE(db.SetCurrentRecordSet(index));
        ASSERT_EQ(db.Cell(0, m_early), std::to_string(2 * index));
        ASSERT_EQ(db.Cell(0, m_top), grows(index) ? "top before" : "ss");
        ASSERT_EQ(db.Cell(0, tail), grows(index) ? "tail before" : "ssx");
    }
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "The calculation of the formula {Grow} was stopped when a text would have passed 1000 bytes in record "
              "sets 2, 4, 6, 8, 10, 12, 14, 16, 18, 20 and 240 others. The fields keep the values they had before; "
              "{Top} and {Tail} were not computed.");
}

TEST_F(StepBoundTest, ASingleEvaluationStoppedAtTheBoundSaysSoAndPutsItsFieldsBack)
{
    SetLimit("FormulaStepLimit", 100000);
    CFormulaBeginEnd& top = DoublingGraph(60, true);
    db.SetCell(0, m_side, "side before");
    top.SetSyntaxChecked(true);
    set.ReturnData() = "stale";

    set.ExecuteFormula(top.FormulaId(), 0);

    EXPECT_EQ(set.ReturnData(), "");
    EXPECT_EQ(db.Cell(0, m_side), "side before");
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, StepMessage("F60", 100000)) << "no field waits for the result of an evaluation";
}

TEST_F(StepBoundTest, WithinTheBoundTheSameGraphComputes)
{
    SetLimit("FormulaStepLimit", 100000);
    DoublingGraph(10, true);
    db.SetCell(0, m_price, "3");
    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));
    EXPECT_EQ(db.Cell(0, m_early), "6");
    EXPECT_EQ(db.Cell(0, m_top), std::to_string(4 << 10));
    EXPECT_EQ(db.Cell(0, m_side), "1");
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
    EXPECT_EQ(shown[0].text, StepMessage("F40", kDefaultStepLimit, "; {Top} was not computed"));
}

// A graph that stays inside the bound of one evaluation but runs again in every row of a
// table stops too: a recalculation may take the bound plus a thousandth of it per row.
TEST_F(StepBoundTest, WorkThatExplodesALittleInEveryRowStops)
{
    SetLimit("FormulaStepLimit", 100000);
    const int32_t cells = db.AddColumn("Cells", 10, 2);
    db.AddRecordSet(200);
    CFormulaBeginEnd* level = &Add(Formula("G0", Return(Op(kAdd, Field(1), Num("1")))));
    for (int n = 1; n <= 12; ++n)
        level = &Add(Formula("G" + std::to_string(n), Return(Op(kAdd, Call(*level), Call(*level)))));
    CFormulaBeginEnd& cell = Add(Formula("Cell", Return(Call(*level))));
    cell.SetSyntaxChecked(true);
    ASSERT_EQ(set.Run().Attach(10, 2, cell.FormulaId()), 1);
    db.SetCell(0, m_price, "1");

    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));

    for (int32_t row = 0; row < 200; ++row) ASSERT_EQ(db.Cell(row, cells), "") << row;
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    // The count is the recalculation's, not that of the row it ended in.
    const std::string& text = shown[0].text;
    const std::string head = "The calculation of the formula {Cell} was stopped after ";
    ASSERT_EQ(text.rfind(head, 0), 0u) << text;
    EXPECT_GT(std::stoull(text.substr(head.size())), 100000u) << text;
    EXPECT_NE(text.find(" steps of the whole recalculation in record set 2."), std::string::npos) << text;

    // One row alone is within the bound of its evaluation.
    set.ExecuteFormula(cell.FormulaId(), 0);
    EXPECT_EQ(set.ReturnData(), "8192");
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

// A text that doubles with every statement stops at the longest text one value may have,
// or at the total of the values one evaluation may make, whichever it meets first.
TEST_F(StepBoundTest, AStringThatDoublesStopsAtTheTextOrTheMemoryLimit)
{
    struct Case {
        const char* what;
        uint32_t textLimit;   // 0: the default
        uint32_t memoryLimit; // 0: the default
        const char* why;
    };
    const Case cases[] = {
        {"the default text limit", 0, 0, "when a text would have passed 1048576 bytes"},
        {"a total of the values", 64u << 20, 1u << 20, "when its values would have passed 1048576 bytes of memory"},
    };
    CFormulaBeginEnd& doubling = StringDoubling(22);
    ASSERT_EQ(set.Run().Attach(3, 0, doubling.FormulaId()), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLimits();
        if (c.textLimit) SetLimit("FormulaTextLimit", c.textLimit);
        if (c.memoryLimit) SetLimit("FormulaMemoryLimit", c.memoryLimit);
        db.SetCell(0, m_top, "top before");

        EXPECT_TRUE(set.Run().CalcConst());
        EXPECT_EQ(db.Cell(0, m_top), "top before");
        auto shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        const std::string stopped = std::string("The calculation of the formula {Doubling} was stopped ") + c.why +
                                    " in record set 1. The fields keep the values they had before";
        EXPECT_EQ(shown[0].text, stopped + "; {Top} was not computed.");

        set.ExecuteFormula(doubling.FormulaId(), 0);
        EXPECT_EQ(set.ReturnData(), "");
        shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, stopped + ".");
    }
    // Below the limits the same formula computes.
    ClearLimits();
    SetLimit("FormulaTextLimit", 8u << 20);
    SetLimit("FormulaMemoryLimit", 64u << 20);
    EXPECT_TRUE(set.Run().CalcConst());
    EXPECT_EQ(db.Cell(0, m_top), std::to_string(1 << 22));
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

// A stopped formula gives back the bytes of the text it wrote and put back: Spill writes
// 1.2 MB into Side and stops making 2.4 MB more, and Copy, run after it, may then hold the
// 3.6 MB it needs at once (Other and Copy written, the text under way) under a bound of
// 4 MiB.
TEST_F(StepBoundTest, AStoppedFormulaGivesBackTheMemoryOfWhatItWrote)
{
    SetLimit("FormulaMemoryLimit", 4u << 20);
    SetLimit("FormulaTextLimit", 16u << 20);
    const int32_t source = db.AddColumn("Source", 5, 0);
    const int32_t copy = db.AddColumn("Copy", 6, 0);
    const int32_t other = db.AddColumn("Other", 7, 0);
    const std::string big(1'200'000, 'b');
    db.SetCell(0, source, big);
    db.SetCell(0, m_side, "side before");
    auto spill = Formula("Spill", Assign(Field(4), Op(kStrAdd, Field(5), Text("y"))),
                         Return(Op(kStrAdd, Op(kStrAdd, Field(5), Field(5)), Field(5))));
    ASSERT_EQ(set.Run().Attach(3, 0, Add(std::move(spill)).FormulaId()), 1);
    auto copying =
        Formula("Copy", Assign(Field(7), Op(kStrAdd, Field(5), Text("o"))), Return(Op(kStrAdd, Field(5), Text("z"))));
    ASSERT_EQ(set.Run().Attach(6, 0, Add(std::move(copying)).FormulaId()), 1);

    EXPECT_TRUE(set.Run().CalcAll());

    EXPECT_EQ(db.Cell(0, m_side), "side before");
    EXPECT_EQ(db.Cell(0, other), big + "o");
    EXPECT_EQ(db.Cell(0, copy), big + "z");
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("{Spill} was stopped when its values would have passed 4194304 bytes of memory"),
              std::string::npos)
        << shown[0].text;
}

// A text that would square its length stops before it is made: in a process that may take
// only a little more memory than it holds, the text of 4 GiB is never asked for.
TEST_F(StepBoundTest, ATextThatWouldSquareItsLengthStopsBeforeItIsMade)
{
    CFormulaBeginEnd& squaring = StringDoubling(16, true);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t held = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
        const rlimit limit{held + (rlim_t(512) << 20), held + (rlim_t(512) << 20)};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
        set.ExecuteFormula(squaring.FormulaId(), 0);
        const auto shown = vlxtest::TakeShownMessages();
        const bool named =
            shown.size() == 1 && shown[0].text.find("when a text would have passed 1048576 bytes") != std::string::npos;
        _exit(named && set.ReturnData().empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the evaluation died of its memory";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A list combined with a long text pairwise asks for the whole result first.
TEST_F(StepBoundTest, AListCombinedPairwiseStopsBeforeItIsMade)
{
    SetLimit("FormulaMemoryLimit", 4u << 20);
    const int32_t cells = db.AddColumn("Cells", 10, 1);
    db.AddRecordSet(64);
    db.SetCell(0, m_side, std::string(128u << 10, 'x'));
    CFormulaBeginEnd& wide = Add(
        Formula("Wide", Assign(Field(10, 1), Op(kStrAdd, Field(10, 1), Field(4))), Return(Op(kLength, Field(10, 1)))));
    wide.SetSyntaxChecked(true);
    for (int32_t row = 0; row < 64; ++row) db.SetCell(row, cells, "row");

    set.ExecuteFormula(wide.FormulaId(), -1);

    EXPECT_EQ(set.ReturnData(), "");
    for (int32_t row = 0; row < 64; ++row) ASSERT_EQ(db.Cell(row, cells), "row") << row;
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("when its values would have passed 4194304 bytes of memory"), std::string::npos);
}

// The memory bound counts what is held at once, not what was ever made: a text grown two
// bytes at a time, whether in a variable, in a field or along a chain of formulas, holds a
// few copies of itself at most, however many values were made on the way.
TEST_F(StepBoundTest, ValuesMadeOneAfterAnotherAreCountedOnlyWhileTheyAreHeld)
{
    constexpr int kSteps = 2000;
    SetLimit("FormulaMemoryLimit", 1u << 20);
    CFormulaVariable& v = AddVariable("v");
    auto growing = [&](const char* name, auto target) {
        auto root = Formula(name, Assign(target(), Text("")));
        for (int i = 0; i < kSteps; ++i) root->AppendChild(Assign(target(), Op(kStrAdd, target(), Text("pp"))));
        root->AppendChild(Return(target()));
        root->SetSyntaxChecked(true);
        return &Add(std::move(root));
    };
    CFormulaBeginEnd* chain = &Add(Formula("Link0", Return(Text(""))));
    for (int k = 1; k <= kSteps; ++k)
        chain = &Add(Formula("Link" + std::to_string(k), Return(Op(kStrAdd, Call(*chain), Text("pp")))));
    chain->SetSyntaxChecked(true);
    struct Case {
        const char* what;
        const CFormulaBeginEnd* formula;
    };
    const Case cases[] = {
        {"a variable", growing("InVariable", [&] { return VariableRef(v); })},
        {"a field", growing("InField", [] { return Field(4); })},
        {"a chain of formulas", chain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set.ExecuteFormula(c.formula->FormulaId(), 0);
        EXPECT_EQ(set.ReturnData().size(), size_t(2 * kSteps));
        EXPECT_EQ(set.ReturnData().find_first_not_of('p'), std::string::npos);
        EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    }
}

// Values that are held at once still meet the bound, the variables' values from earlier
// evaluations among them.
TEST_F(StepBoundTest, ValuesHeldAtOnceMeetTheBound)
{
    SetLimit("FormulaMemoryLimit", 1u << 20);
    db.SetCell(0, m_side, std::string(150000, 's'));
    auto keeping = [&](const char* name, int from) {
        auto root = Formula(name);
        for (int i = from; i < from + 3; ++i)
            root->AppendChild(Assign(VariableRef(AddVariable("v" + std::to_string(i))), Field(4)));
        root->AppendChild(Return(Text("kept")));
        root->SetSyntaxChecked(true);
        return Add(std::move(root)).FormulaId();
    };
    set.ExecuteFormula(keeping("First", 0), 0);
    EXPECT_EQ(set.ReturnData(), "kept");
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());

    set.ExecuteFormula(keeping("Second", 3), 0);
    EXPECT_EQ(set.ReturnData(), "");
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("{Second} was stopped when its values would have passed 1048576 bytes of memory"),
              std::string::npos);
}

// LENGTH replaces each text of a list by a number: it asks for the numbers, not for the
// list again.
TEST_F(StepBoundTest, TheLengthsOfAListOfLongTextsCompute)
{
    SetLimit("FormulaMemoryLimit", 4u << 20);
    const int32_t cells = db.AddColumn("Cells", 10, 1);
    db.AddRecordSet(8);
    for (int32_t row = 0; row < 8; ++row) db.SetCell(row, cells, std::string(400u << 10, 'c'));
    CFormulaBeginEnd& lengths = Add(Formula("Lengths", Return(Op(kLength, Field(10, 1)))));
    lengths.SetSyntaxChecked(true);

    set.ExecuteFormula(lengths.FormulaId(), -1);

    EXPECT_EQ(set.ReturnData(), std::to_string(400u << 10));
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

// A value stored by an import may be longer than any text a formula may make: reading and
// copying it is not making one.
TEST_F(StepBoundTest, AStoredValueOfAnyLengthCanBeRead)
{
    const std::string big(3u << 20, 'b');
    db.SetCell(0, m_side, big + "  ");
    CFormulaBeginEnd& copy = Add(Formula("Copy", Return(Op(kTrim, Field(4)))));
    ASSERT_EQ(set.Run().Attach(3, 0, copy.FormulaId()), 1);
    CFormulaBeginEnd& length = Add(Formula("Length", Return(Op(kLength, Field(4)))));
    length.SetSyntaxChecked(true);

    set.ExecuteFormula(length.FormulaId(), 0);
    EXPECT_EQ(set.ReturnData(), std::to_string(big.size() + 2));
    EXPECT_TRUE(set.Run().Invoke(4, 0, 0));
    EXPECT_EQ(db.Cell(0, m_top), big);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());

    // Made longer, it meets the text bound.
    CFormulaBeginEnd& longer = Add(Formula("Longer", Return(Op(kStrAdd, Field(4), Text("!")))));
    longer.SetSyntaxChecked(true);
    set.ExecuteFormula(longer.FormulaId(), 0);
    EXPECT_EQ(set.ReturnData(), "");
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("when a text would have passed 1048576 bytes"), std::string::npos);
}

// A database that cannot find the memory to hand a value out.
class ExhaustedDatabase : public FakeDatabase {
public:
    bool GetValueText(int32_t row, int32_t column, std::string* text) override
    {
        if (column == failing) throw std::bad_alloc();
        return FakeDatabase::GetValueText(row, column, text);
    }
    int32_t failing = -1;
};

TEST(StepBound, AFailedAllocationStopsWithTheMemoryMessageAndPutsTheFieldsBack)
{
    vlxtest::TakeShownMessages();
    ExhaustedDatabase db;
    FormulaSet set;
    set.Init(&db);
    const int32_t side = db.AddColumn("Side", 1, 0);
    db.failing = db.AddColumn("Huge", 2, 0);
    db.AddRecordSet(1);
    db.SetCell(0, side, "side before");
    auto root = Formula("Greedy", Assign(Field(1), Text("changed")), Return(Field(2)));
    root->SetSyntaxChecked(true);
    const uint32_t id = root->FormulaId();
    set.AddFormula(std::move(root));
    set.ReturnData() = "stale";

    set.ExecuteFormula(id, 0);

    EXPECT_EQ(set.ReturnData(), "");
    EXPECT_EQ(db.Cell(0, side), "side before");
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("{Greedy} was stopped when its values would have passed"), std::string::npos);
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

// A table of 100,000 rows with three computed columns of 47 nodes a cell: work that grows
// with the rows alone always computes.
TEST(StepBound, ATableOfAHundredThousandRowsWithThreeComputedColumnsComputes)
{
    vlxtest::TakeShownMessages();
    FakeDatabase db;
    FormulaSet set;
    set.Init(&db);
    constexpr int32_t kRows = 100000;
    db.AddColumn("Price", 1, 0);
    const int32_t qty = db.AddColumn("Qty", 10, 1);
    std::vector<int32_t> computed;
    for (int32_t c = 0; c < 3; ++c) {
        computed.push_back(db.AddColumn("C" + std::to_string(c), 10, 2 + c));
        // Qty + Price + Qty + ... : 23 additions, 47 nodes with the RETURN and the block.
        Node sum = Field(10, 1);
        for (int i = 0; i < 22; ++i) sum = Op(kAdd, std::move(sum), i % 2 ? Field(10, 1) : Field(1));
        auto root = Formula("C" + std::to_string(c), Return(Op(kAdd, std::move(sum), Num(std::to_string(c)))));
        const uint32_t id = root->FormulaId();
        set.AddFormula(std::move(root));
        ASSERT_EQ(set.Run().Attach(10, 2 + c, id), 1);
    }
    db.AddRecordSet(kRows);
    for (int32_t row = 0; row < kRows; ++row) db.SetCell(row, qty, std::to_string(row));

    db.SetCell(0, 0, "1");
    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));

    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    EXPECT_EQ(db.Cell(0, computed[0]), "11");
    EXPECT_EQ(db.Cell(kRows - 1, computed[2]), std::to_string(12 * (kRows - 1) + 11 + 2));
}

} // namespace
} // namespace formula::testing
