// Built-in functions: math, string, date and time, financial.
#include "formula/FunctionsAggregate.h"
#include "formula/FormulaFunction.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"

namespace formula::testing {
namespace {

class FunctionsTest : public FormulaFixture {};

// The arguments are given as text, so a numeric function has to convert them before it can
// compute. A row needs at least one argument, because the trace in the loop reads the first, and
// no more than the function has placeholders.
struct Case {
    uint32_t subkind;
    std::vector<const char*> arguments;
    const char* expected;
};

// Runs each function on plain values, with the odd inputs next to the ordinary ones. LN, LOG and
// SQRT hand back an argument outside their domain unchanged, so SQRT of -4 is -4. INT cuts toward
// zero, making -2.7 into -2, reads a text without a number as 0 and stops at 2147483647. ROUND
// leaves its value alone when the places are empty, negative or 51, but reads "abc" as 0 places,
// which turns 1.26 into 1.
TEST_F(FunctionsTest, ScalarResults)
{
    // MID counts from 1, so start 0 or a start behind the end gives an empty text. REPLACE works
    // from the left without overlap and minds case: "aaa" with "aa" replaced by "b" is "ba".
    // Impossible dates and times give an empty text, and Sunday is day 0. The rate is a fraction
    // per period and payments fall at the period's end: for 100 at rate 1 over 2 periods, FV is
    // 100 * 2 + 100 = 300 and PV is 100 / 2 + 100 / 4 = 75.
    const Case cases[] = {
        {kAbs, {"-3.5"}, "3.5"},
        {kExp, {"0"}, "1"},
        {kExp, {"1"}, "2.71828182845905"},
        {kInt, {"-2.7"}, "-2"},
        {kInt, {"abc"}, "0"},
        {kInt, {"3e2"}, "300"},
        {kInt, {"1e300"}, "2147483647"},
        {kLn, {"1"}, "0"},
        {kLn, {"-5"}, "-5"},
        {kLn, {"0"}, "0"},
        {kLog, {"1000"}, "3"},
        {kLog, {"-2"}, "-2"},
        {kSqrt, {"2"}, "1.4142135623731"},
        {kSqrt, {"-4"}, "-4"},
        {kRound, {"3.14159", "2"}, "3.14"},
        {kRound, {"2", "3"}, "2.000"},
        {kRound, {"1.26", "abc"}, "1"},
        {kRound, {"1.5", ""}, "1.5"},
        {kRound, {"1.5", "51"}, "1.5"},
        {kRound, {"1.5", "-1"}, "1.5"},
        {kLength, {""}, "0"},
        {kLength, {" ab "}, "4"},
        {kTrim, {" \tab\r\n"}, "ab"},
        {kLtrim, {"  ab "}, "ab "},
        {kRtrim, {"  ab "}, "  ab"},
        {kUpper, {"abc"}, "ABC"},
        {kLower, {"ÄbC"}, "äbc"},
        {kReverse, {"abc"}, "cba"},
        {kReverse, {"aé"}, "éa"},
        {kLeft, {"abcdef", "2"}, "ab"},
        {kRight, {"abcdef", "2"}, "ef"},
        {kLeft, {"abc", "-1"}, ""},
        {kLeft, {"abc", "10"}, "abc"},
        {kMid, {"abcdef", "3", "2"}, "cd"},
        {kMid, {"abc", "4", "1"}, ""},
        {kMid, {"abc", "0", "2"}, ""},
        {kMid, {"abc", "3", "10"}, "c"},
        {kReplace, {"aaa", "aa", "b"}, "ba"},
        {kReplace, {"abc", "", "x"}, "abc"},
        {kReplace, {"abc", "B", "x"}, "abc"},
        {kReplace, {"abcb", "b", ""}, "ac"},
        {kDay, {"20000229"}, "29"},
        {kDay, {"20010229"}, ""},
        {kMonth, {"20011231xyz"}, "12"},
        {kYear, {"2001123"}, ""},
        {kDayofweek, {"20011007"}, "0"},
        {kDayofweek, {"20010909"}, "0"},
        {kDayofyear, {"20011231"}, "365"},
        {kDayofyear, {"20001231"}, "366"},
        {kHour, {"235959"}, "23"},
        {kHour, {"240000"}, ""},
        {kMinute, {"12:30:45"}, "0"},
        {kSecond, {"090507"}, "7"},
        {kFV, {"100", "0", "12"}, "1200"},
        {kPV, {"100", "0", "12"}, "1200"},
        {kPMT, {"1200", "0", "12"}, "100"},
        {kFV, {"100", "1", "2"}, "300"},
        {kPV, {"100", "1", "2"}, "75"},
        {kPMT, {"75", "1", "2"}, "100"},
        {kFV, {"100", "0.5", "2"}, "250"},
        {kFV, {"100", " ", "2"}, ""},
    };
    for (const Case& c : cases) {
        Node node = CreateFunctionNode(c.subkind);
        // A new function node already holds a placeholder for each argument. Each one is looked up
        // by position and swapped, so arguments a row leaves out would stay placeholders.
        for (size_t i = 0; i < c.arguments.size(); ++i) node->ReplaceChild(Text(c.arguments[i]), node->Child(i));
        // The cast holds because CreateFunctionNode was asked for a function subkind. The trace
        // names the function and its first argument, as the failing line is the same for all rows.
        SCOPED_TRACE(static_cast<CFormulaFunction&>(*node).DisplayText() + " of " + c.arguments[0]);
        EXPECT_EQ(Scalar(node), c.expected);
    }
}

// In UTF-8 "Ça coûte 5 €" takes 16 bytes but has 12 characters, so a length taken in bytes fails
// here. Cutting by bytes would also split a letter: the first byte of "éa" is only half of "é".
TEST_F(FunctionsTest, PositionsAndLengthsCountCharacters)
{
    // Accented letters and the euro sign are one byte each in the single-byte code page;
    // counted as characters they keep those results, and so do wider characters.
    const Case cases[] = {
        {kLength, {"é"}, "1"},           {kLength, {"Ça coûte 5 €"}, "12"}, {kLength, {"日本語"}, "3"},
        {kLeft, {"éa", "1"}, "é"},       {kLeft, {"日本語", "2"}, "日本"},  {kLeft, {"é", "5"}, "é"},
        {kRight, {"aé", "1"}, "é"},      {kRight, {"€uro", "4"}, "€uro"},   {kRight, {"€uro", "3"}, "uro"},
        {kMid, {"aéb", "2", "1"}, "é"},  {kMid, {"aéb", "3", "5"}, "b"},    {kMid, {"é", "2", "1"}, ""},
        {kMid, {"éèê", "2", "2"}, "èê"},
    };
    for (const Case& c : cases) {
        Node node = CreateFunctionNode(c.subkind);
        for (size_t i = 0; i < c.arguments.size(); ++i) node->ReplaceChild(Text(c.arguments[i]), node->Child(i));
        SCOPED_TRACE(static_cast<CFormulaFunction&>(*node).DisplayText() + " of " + c.arguments[0]);
        EXPECT_EQ(Scalar(node), c.expected);
    }
}

TEST_F(FunctionsTest, ConstantsIgnoreTheRecord)
{
    // The -1 stands where a record number goes and names no record, so a function that looked at
    // the record would have nothing to work on.
    EXPECT_EQ(Scalar(Op(kPi), -1), "3.14159265");
    const std::string date = Scalar(Op(kGetdate), -1);
    const std::string time = Scalar(Op(kGettime), -1);
    // The clock decides the values, so only their form can be checked: eight characters for the
    // date, six for the time.
    EXPECT_EQ(date.size(), 8u);
    EXPECT_EQ(time.size(), 6u);
    EXPECT_EQ(date.find_first_not_of("0123456789"), std::string::npos);
    // DAY and HOUR answer an invalid date or time with an empty text, so a result that is not
    // empty shows that GETDATE and GETTIME produce what the other functions accept.
    EXPECT_NE(Scalar(Op(kDay, Text(date))), "");
    EXPECT_NE(Scalar(Op(kHour, Text(time))), "");
}

TEST_F(FunctionsTest, ListShapes)
{
    // Uses EXPECT and not ASSERT because the lambda returns a value, and a fatal assertion can
    // only leave a function that returns void.
    auto list = [this](Node node) {
        const EvalResult r = Evaluate(node);
        EXPECT_EQ(r.code, kList);
        return r.list;
    };
    using Texts = std::vector<std::string>;
    // A single second argument serves every element of the first list.
    EXPECT_EQ(list(Op(kRound, List({"1.234", "5.678"}), Num("1"))), (Texts{"1.2", "5.7"}));
    // Two lists are paired by position. The third value has no partner, so it stays 9.9 just as
    // with empty places, and the result is as long as the first list.
    EXPECT_EQ(list(Op(kRound, List({"1.234", "5.678", "9.9"}), List({"1", "2"}))), (Texts{"1.2", "5.68", "9.9"}));
    EXPECT_EQ(Scalar(Op(kRound, Num("1.26"), List({}))), "1.26");
    // Without a count LEFT gives an empty text, not the whole one, so the third element is "". MID
    // without a start and FV without a rate do the same below.
    EXPECT_EQ(list(Op(kLeft, List({"abc", "def", "ghi"}), List({"1", "2"}))), (Texts{"a", "de", ""}));
    EXPECT_EQ(list(Op(kMid, List({"abc", "abc"}), List({"2"}), Num("5"))), (Texts{"bc", ""}));
    EXPECT_EQ(list(Op(kFV, List({"100", "100"}), List({"0"}), Num("2"))), (Texts{"200", ""}));
    // A bad element becomes an empty text and keeps its place, so results still line up with their
    // records.
    EXPECT_EQ(list(Op(kYear, List({"20010101", "bad"}))), (Texts{"2001", ""}));
    // The first argument decides the shape: a single text gives a single result, computed with the
    // first count in the list, here 2.
    EXPECT_EQ(Scalar(Op(kLeft, Text("abc"), List({"2", "1"}))), "ab");
}

TEST_F(FunctionsTest, NodeShape)
{
    Node mid = CreateFunctionNode(kMid);
    ASSERT_EQ(mid->ChildCount(), 3u);
    std::string text;
    mid->GetText(&text);
    // Each placeholder shows as three spaces, and a comma with a space separates them.
    EXPECT_EQ(text, "MID(   ,    ,    )");
    // Open placeholders do no harm when evaluated: the node reports that it has no result. The
    // syntax check is what turns the formula down, with a message.
    EXPECT_EQ(Evaluate(mid).code, kNoResult);
    std::string message;
    EXPECT_FALSE(mid->CheckSyntax(&message));
    EXPECT_EQ(message, "Invalid function !");

    Node pv = CreateFunctionNode(kPV);
    pv->GetText(&text);
    EXPECT_TRUE(text.starts_with("PV("));
    EXPECT_EQ(mid->TextColor(), kColorMagenta);

    // A header is the type followed by the subkind. Both candidates here are operators, so it is
    // the subkind that decides whether an argument place takes them.
    const uint32_t assignment[2] = {kTypeOperator, kSubkindAssignment};
    const uint32_t comparison[2] = {kTypeOperator, 0x30001};
    EXPECT_FALSE(mid->CanAccept(assignment, mid->Child(0)));
    EXPECT_TRUE(mid->CanAccept(comparison, mid->Child(0)));

    const uint32_t sumall[2] = {kTypeFunction, 0x70008};
    const uint32_t avgall[2] = {kTypeFunction, 0x70009};
    // The factory answers these two function codes with null, so a caller has to test the pointer
    // before using it.
    EXPECT_EQ(CreateFormulaNode(sumall), nullptr);
    EXPECT_EQ(CreateFormulaNode(avgall), nullptr);
}

} // namespace
} // namespace formula::testing
