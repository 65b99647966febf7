// Attachments, the run plan, circular references and recalculation after a change.
#include "formula/AggregateCache.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"
#include "platform/tests/TestSupport.h"

namespace formula::testing {
namespace {

// Price and Total are single fields with second key 0, and the tests use their row 0. Qty and
// Amount are columns of table 10, which has three rows.
class RunPlanTest : public FormulaFixture {
protected:
    RunPlanTest()
    {
        m_price = db.AddColumn("Price", 1, 0);
        m_total = db.AddColumn("Total", 2, 0);
        m_qty = db.AddColumn("Qty", 10, 1);
        m_amount = db.AddColumn("Amount", 10, 2);
        db.AddRecordSet(3);
        // Drops messages left from earlier, so that a test counts only its own.
        vlxtest::TakeShownMessages();
    }

    // Null when the current plan holds no record of the formula.
    CFmlRunInfo* RecordOf(const CFormulaBeginEnd& f) { return set.Run().FindRunRecord(f.FormulaId()); }

    int32_t m_price, m_total, m_qty, m_amount;
};

TEST_F(RunPlanTest, AttachingAFormulaToAFieldItReadsIsRefused)
{
    // A computes Price + 1, so attaching it to Price makes a circle of a single formula.
    CFormulaBeginEnd& a = Add(Formula("A", Return(Op(kAdd, Field(1), Num("1")))));
    EXPECT_EQ(set.Run().Attach(1, 0, a.FormulaId()), 0);
    const std::string expected =
        "The formula {A} contains circular references:\r\n\r\nFormula {A} ( Data Field: {Price} )";
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, expected);
    EXPECT_EQ(shown[0].caption, "Calcora");

    EXPECT_EQ(set.Run().FindAttachment(1, 0), nullptr) << "the refused attachment is not kept";
    std::string report;
    // With the attachment gone there is no circle left, so the same plan now builds with an empty
    // report.
    EXPECT_TRUE(set.Run().BuildRunPlan(&report));
    EXPECT_EQ(report, "");
}

TEST_F(RunPlanTest, MutualCallsAreReportedFromTheFirstInTheList)
{
    // A starts empty because each formula needs the other as its call target. Its call to B is
    // appended once B exists.
    CFormulaBeginEnd& a = Add(Formula("A"));
    CFormulaBeginEnd& b = Add(Formula("B", Return(Call(a))));
    a.AppendChild(Return(Call(b)));
    std::string report;
    EXPECT_FALSE(set.Run().BuildRunPlan(&report));
    // The path starts at A, the first in the list, and names what is reached from there: B, then A
    // again, which closes the circle.
    EXPECT_EQ(report, "The formula {A} contains circular references:\r\n\r\nFormula {B}\r\nFormula {A}");
}

// CircA on Price reads Total; CircB on Total, reading Price, would close the circle: it is
// refused, Total keeps what it had (nothing, or Double), and every formula keeps computing.
TEST_F(RunPlanTest, ARefusedAttachmentLeavesTheFieldAsItWasAndTheOthersComputing)
{
    CFormulaBeginEnd& circA = Add(Formula("CircA", Return(Field(2))));
    CFormulaBeginEnd& circB = Add(Formula("CircB", Return(Field(1))));
    CFormulaBeginEnd& amount = Add(Formula("Amount", Return(Op(kMul, Field(10, 1), Num("2")))));
    CFormulaBeginEnd& twice = Add(Formula("Twice", Return(Op(kMul, Field(10, 1), Num("3")))));
    ASSERT_EQ(set.Run().Attach(1, 0, circA.FormulaId()), 1);
    ASSERT_EQ(set.Run().Attach(10, 2, amount.FormulaId()), 1);

    // The first pass leaves Total without a formula. The second attaches Twice beforehand, so the
    // refusal has something to restore.
    const CFormulaBeginEnd* const earlierOnes[] = {nullptr, &twice};
    for (const CFormulaBeginEnd* earlier : earlierOnes) {
        SCOPED_TRACE(earlier ? "with an earlier formula" : "without an earlier formula");
        if (earlier) {
            ASSERT_EQ(set.Run().Attach(2, 0, earlier->FormulaId()), 1);
        }
        // Empties the list again so that the single message counted below is the refusal's.
        vlxtest::TakeShownMessages();

        EXPECT_EQ(set.Run().Attach(2, 0, circB.FormulaId()), 0);
        const auto shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].text.find("circular references"), std::string::npos);

        const FieldAttachment* kept = set.Run().FindAttachment(2, 0);
        EXPECT_EQ(kept ? kept->formulaId : 0u, earlier ? earlier->FormulaId() : 0u);
        // Attachments stand in the order they were made: Amount (key 10) is last in the first
        // pass, Total (key 2) once Twice is attached.
        EXPECT_EQ(set.Run().AttachmentList().back()->key1, earlier ? 2 : 10) << "the earlier one keeps its place";
        ASSERT_NE(RecordOf(amount), nullptr) << "the plan is built without the refused attachment";
        // Qty differs between the passes, so Amount has to be computed anew each time: 4*2 is 8,
        // then 5*2 is 10.
        db.SetCell(1, m_qty, earlier ? "5" : "4");
        EXPECT_TRUE(set.Run().Invoke(10, 1, 1));
        EXPECT_EQ(db.Cell(1, m_amount), earlier ? "10" : "8");
        std::string report;
        EXPECT_TRUE(set.Run().BuildRunPlan(&report)) << report;
    }
    db.SetCell(0, m_total, "7");
    EXPECT_TRUE(set.Run().Invoke(2, 0, 0));
    EXPECT_EQ(db.Cell(0, m_price), "7") << "CircA on Price still follows Total";
}

TEST_F(RunPlanTest, ARecalculationWritesOnlyTheValuesThatChange)
{
    CFormulaBeginEnd& amount = Add(Formula("Amount", Return(Op(kMul, Field(10, 1), Field(1)))));
    ASSERT_EQ(set.Run().Attach(10, 2, amount.FormulaId()), 1);
    db.SetCell(0, m_price, "2");
    for (int32_t row = 0; row < 3; ++row) db.SetCell(row, m_qty, std::to_string(row + 1));
    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));
    // The SetCell calls of the setup are not counted. The three writes are the results 2, 4 and 6.
    EXPECT_EQ(db.writes, 3);

    // Only row 2 gets a new result, 0*2. Rows 0 and 1 come out as 2 and 4 again, so the count
    // rises by one.
    db.SetCell(2, m_qty, "0");
    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));
    EXPECT_EQ(db.writes, 4) << "rows whose result is the one they hold are not written";
    EXPECT_EQ(db.Cell(1, m_amount), "4");
    EXPECT_EQ(db.Cell(2, m_amount), "0");
}

TEST_F(RunPlanTest, MutualCallsLeaveEveryFormulaUnplanned)
{
    // A is built first but added later, so Caller can refer to it and still stand ahead of it in
    // the list.
    auto cyclic = Formula("A");
    CFormulaBeginEnd& caller = Add(Formula("Caller", Return(Op(kAdd, Field(10, 1), Call(*cyclic)))));
    CFormulaBeginEnd& a = Add(std::move(cyclic));
    CFormulaBeginEnd& b = Add(Formula("B", Return(Call(a))));
    a.AppendChild(Return(Call(b)));
    // Takes no part in the circle, yet it gets no record either, as the empty list below shows.
    Add(Formula("Apart", Return(Field(1))));
    // Caller is not on the circle itself. Reaching it through the call to A is enough for the
    // refusal.
    EXPECT_EQ(set.Run().Attach(10, 2, caller.FormulaId()), 0);
    EXPECT_TRUE(set.Run().RunRecords().empty());
    EXPECT_FALSE(set.Run().Invoke(10, 1, 0));
}

TEST_F(RunPlanTest, InvokeRecomputesWhatDependsOnTheChange)
{
    CFormulaBeginEnd& amount = Add(Formula("Amount", Return(Op(kMul, Field(10, 1), Field(1)))));
    ASSERT_EQ(set.Run().Attach(10, 2, amount.FormulaId()), 1);
    db.SetCell(0, m_price, "2");
    for (int32_t row = 0; row < 3; ++row) db.SetCell(row, m_qty, std::to_string(row + 1));

    // The formula reads a single field, so any change it depends on recomputes every row.
    EXPECT_TRUE(set.Run().Invoke(10, 1, 1));
    // With Price 2 the rows give 1*2 and 3*2, though only row 1 was named as changed. With Price 3
    // the last row becomes 9.
    EXPECT_EQ(db.Cell(0, m_amount), "2");
    EXPECT_EQ(db.Cell(2, m_amount), "6");
    db.SetCell(0, m_price, "3");
    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));
    EXPECT_EQ(db.Cell(2, m_amount), "9");

    const long writes = db.writes;
    // No formula reads Total, so there is nothing to run: Invoke returns false and the write count
    // stays put.
    EXPECT_FALSE(set.Run().Invoke(2, 0, 0));
    EXPECT_EQ(db.writes, writes);
}

TEST_F(RunPlanTest, TableColumnReadingOnlyItsTableRecomputesOneRow)
{
    CFormulaBeginEnd& amount = Add(Formula("Amount", Return(Op(kAbs, Field(10, 1)))));
    ASSERT_EQ(set.Run().Attach(10, 2, amount.FormulaId()), 1);
    for (int32_t row = 0; row < 3; ++row) db.SetCell(row, m_qty, "-1");
    // Every row holds -1 and would give 1, so the empty row 0 shows that only the named row was
    // computed.
    EXPECT_TRUE(set.Run().Invoke(10, 1, 2));
    EXPECT_EQ(db.Cell(0, m_amount), "");
    EXPECT_EQ(db.Cell(2, m_amount), "1");
}

TEST_F(RunPlanTest, ChainsOfAttachedFormulasRunInPlanOrder)
{
    // Total = SUM(Amount); Amount = Qty * Price. Changing Qty updates both.
    CFormulaBeginEnd& sum = Add(Formula("Sum", Return(Op(kSum, Field(10, 2)))));
    // Amount is added and attached after Sum although Sum needs its results, so the order of
    // adding cannot serve as the order of running.
    CFormulaBeginEnd& amount = Add(Formula("Amount", Return(Op(kMul, Field(10, 1), Field(1)))));
    ASSERT_EQ(set.Run().Attach(2, 0, sum.FormulaId()), 1);
    ASSERT_EQ(set.Run().Attach(10, 2, amount.FormulaId()), 1);
    db.SetCell(0, m_price, "10");
    for (int32_t row = 0; row < 3; ++row) db.SetCell(row, m_qty, std::to_string(row + 1));
    // Amount has to be written first, as 10, 20 and 30, for Sum to find 60. Run before it, Sum
    // would have met empty cells.
    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));
    EXPECT_EQ(db.Cell(0, m_total), "60");
    ASSERT_NE(RecordOf(sum), nullptr);
    // The flag belongs to the formula that holds the aggregate itself. Amount, which merely feeds
    // it, does not carry it.
    EXPECT_TRUE(RecordOf(sum)->Aggregate());
    EXPECT_FALSE(RecordOf(amount)->Aggregate());
}

TEST_F(RunPlanTest, ConstantFormulas)
{
    CFormulaBeginEnd& constant = Add(Formula("Const", Return(Num("7"))));
    CFormulaBeginEnd& reader = Add(Formula("Reader", Return(Op(kAdd, Field(10, 1), Call(constant)))));
    ASSERT_EQ(set.Run().Attach(1, 0, constant.FormulaId()), 1);
    ASSERT_EQ(set.Run().Attach(10, 2, reader.FormulaId()), 1);
    // Reader also reads Qty, but its call to a constant formula is enough to mark it, and so
    // CalcConst runs it too.
    EXPECT_TRUE(RecordOf(reader)->ConstantSource());
    EXPECT_TRUE(set.Run().CalcConst());
    EXPECT_EQ(db.Cell(0, m_price), "7");
    // The call reads the attached formula's stored value.
    db.SetCell(0, m_price, "100");
    db.SetCell(1, m_qty, "1");
    // Row 1 gives 1+7. Had the 100 still been in Price when Reader ran, the result would have been
    // 101.
    EXPECT_TRUE(set.Run().CalcConst());
    EXPECT_EQ(db.Cell(1, m_amount), "8");

    // Without attachments no formula has a field to fill, so both ways of starting a calculation
    // report that nothing ran.
    set.Run().Detach(1, 0);
    set.Run().Detach(10, 2);
    EXPECT_FALSE(set.Run().CalcConst());
    EXPECT_FALSE(set.Run().Invoke(10, 1, 0));
}

TEST_F(RunPlanTest, DeletingAnAttachedFormulaDropsItsPlan)
{
    CFormulaBeginEnd& f = Add(Formula("F", Return(Field(1))));
    ASSERT_EQ(set.Run().Attach(2, 0, f.FormulaId()), 1);
    // The id is taken first because f must not be used once the formula is deleted.
    const uint32_t id = f.FormulaId();
    EXPECT_EQ(set.DeleteFormula(id), id);
    EXPECT_EQ(set.Run().FindAttachment(2, 0), nullptr);
    EXPECT_EQ(set.Run().FindRunRecord(id), nullptr);
    EXPECT_FALSE(set.Run().Invoke(1, 0, 0));
    // An id the set no longer knows gives 0, both for a second deletion and for an attachment.
    EXPECT_EQ(set.DeleteFormula(id), 0u);
    EXPECT_EQ(set.Run().Attach(2, 0, id), 0);
}

TEST_F(RunPlanTest, DeletingAFormulaDropsTheRecordsOfEveryFormulaThatReachesIt)
{
    // Top calls Middle and Middle calls Callee, so Top depends on Callee only indirectly. Apart
    // shares nothing with them but the field Price.
    CFormulaBeginEnd& callee = Add(Formula("Callee", Return(Field(1))));
    CFormulaBeginEnd& middle = Add(Formula("Middle", Return(Call(callee))));
    CFormulaBeginEnd& top = Add(Formula("Top", Return(Call(middle))));
    CFormulaBeginEnd& apart = Add(Formula("Apart", Return(Op(kMul, Field(1), Num("2")))));
    ASSERT_EQ(set.Run().Attach(2, 0, top.FormulaId()), 1);
    ASSERT_EQ(set.Run().Attach(10, 2, apart.FormulaId()), 1);
    const uint32_t topId = top.FormulaId();
    const uint32_t middleId = middle.FormulaId();

    // Middle and Top stay in the set but lose their run records, since both lead to the deleted
    // formula.
    EXPECT_EQ(set.DeleteFormula(callee.FormulaId()), callee.FormulaId());

    EXPECT_EQ(set.Run().FindRunRecord(middleId), nullptr);
    EXPECT_EQ(set.Run().FindRunRecord(topId), nullptr);
    ASSERT_NE(RecordOf(apart), nullptr);
    EXPECT_NE(set.Run().FindAttachment(2, 0), nullptr) << "the callers keep their attachments";
    db.SetCell(0, m_price, "5");
    EXPECT_TRUE(set.Run().Invoke(1, 0, 0)) << "Apart still reads Price";
    // Top is still attached to Total but has no record, so the field stays empty, while Apart
    // writes 5*2 into the Amount rows.
    EXPECT_EQ(db.Cell(0, m_total), "");
    EXPECT_EQ(db.Cell(2, m_amount), "10");
}

// Starts without the columns of RunPlanTest, so each test lays out its own.
class AggregatePassTest : public FormulaFixture {};

TEST_F(AggregatePassTest, AColumnIsFoldedOncePerRecalculation)
{
    // Share = Amount / SUM(Amount) on every row: the sum is not read again for each row.
    const int32_t rows = 200;
    const int32_t amount = db.AddColumn("Amount", 10, 2);
    const int32_t share = db.AddColumn("Share", 10, 3);
    db.AddRecordSet(rows);
    for (int32_t row = 0; row < rows; ++row) db.SetCell(row, amount, "1");
    // 0x20004 is the code of kDiv.
    CFormulaBeginEnd& f = Add(Formula("Share", Return(Op(0x20004, Field(10, 2), Op(kSum, Field(10, 2))))));
    ASSERT_EQ(set.Run().Attach(10, 3, f.FormulaId()), 1);

    // Cleared after the setup so that only the reads of the recalculation count.
    db.reads = 0;
    EXPECT_TRUE(set.Run().Invoke(10, 2, 0));
    EXPECT_EQ(db.Cell(rows - 1, share), "0.005");
    // Allows 600 reads for 200 rows. Summing the column again for each row would take 200*200, or
    // 40000.
    EXPECT_LE(db.reads, 3L * rows);
}

TEST_F(AggregatePassTest, WritingAColumnForgetsAggregatesOverItsSlot)
{
    const int32_t a = db.AddColumn("A", 1, 1);
    const int32_t b = db.AddColumn("B", 1, 2);
    const int32_t c = db.AddColumn("C", 1, 3);
    // Puts C in one group with A while B stays outside, so writing C must drop the sum stored for
    // A and writing B must not.
    db.JoinGroup(c, a);
    AggregateCache cache(db);
    std::string value;
    cache.Store(kSum, a, "5");
    cache.ColumnWritten(b);
    EXPECT_TRUE(cache.Find(kSum, a, &value));
    EXPECT_EQ(value, "5");
    cache.ColumnWritten(c);
    EXPECT_FALSE(cache.Find(kSum, a, &value));
}

} // namespace
} // namespace formula::testing
