// The search conditions and Find / Find Next over the display order.
#include "controls/filler/CSearchRecordSetDlg.h"
#include "controls/filler/RecordSetText.h"
#include "controls/filler/tests/FillerHost.h"

using namespace plat;
using namespace fillertest;

// Checks the comparison of one text with a search value by itself, then Find and Find Next through
// the control. The table calls the matching function directly; the second test answers the search
// dialog through m_answers, sorts the record sets and follows the one shown from match to match.
// Find takes its settings from the dialog, and Find Next goes on with them.
TEST(SearchConditions, MatchByConditionAndCase)
{
    struct Case {
        const char* text;
        const char* value;
        int condition;
        bool matchCase;
        bool matches;
    };
    // Ordering compares characters, not numbers: under condition 2 "A" passes against "9", but
    // "10" does not. Conditions 10 and 11 keep to the exact case even with matchCase off, so "ABC"
    // does not count as holding "ab". Folding covers accented letters too, as "École" shows, and
    // the unknown condition 14 matches nothing.
    const Case cases[] = {
        {"ABC", "AB", 6, true, true},    {"abc", "AB", 6, false, true},      {"abc", "AB", 6, true, false},
        {"A", "AB", 6, false, false},    {"A", "AB", 7, false, true},        {"axy", "xy", 8, true, true},
        {"x", "xy", 8, true, false},     {"x", "xy", 9, true, true},         {"ABC", "ab", 10, false, false},
        {"xabx", "ab", 10, false, true}, {"ABC", "ab", 11, false, true},     {"A", "9", 2, true, true},
        {"10", "9", 2, true, false},     {"Ab", "aB", 0, false, true},       {"Ab", "aB", 0, true, false},
        {"Ab", "aB", 1, true, true},     {"", "x", 12, true, true},          {" ", "", 13, true, true},
        {"b", "b", 3, true, true},       {"a", "b", 4, true, true},          {"b", "b", 5, true, true},
        {"x", "x", 14, true, false},     {"École", "éCOLE", 0, false, true}, {"éa", "a", 8, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filler::MatchesCondition(c.text, c.value, c.condition, c.matchCase), c.matches)
            << c.text << " / " << c.value << " / " << c.condition << " / " << c.matchCase;
    // Condition 12 matched the empty text above although the value was "x", so its value box has
    // no use.
    EXPECT_FALSE(CSearchRecordSetDlg::ValueEnabled(12));
    EXPECT_TRUE(CSearchRecordSetDlg::ValueEnabled(10));
}

class Search : public FillerHostTest {
protected:
    void AnswerSearch(const std::string& value, int condition)
    {
        m_answers["CSearchRecordSetDlg"] = [value, condition](void* dialog) {
            auto* search = static_cast<CSearchRecordSetDlg*>(dialog);
            search->m_field = 0;
            search->m_condition = condition;
            search->m_value = value;
            search->m_matchCase = false;
            return static_cast<int>(IDOK);
        };
    }
};

TEST_F(Search, FindStartsAtTheFirstAndFindNextGoesOnWithoutWrapping)
{
    FormSpec spec;
    // Stored out of order, so that a search in database order would show "bxy" first rather than
    // "axy".
    spec.recordSets = {{"bxy"}, {"q"}, {"axy"}, {"cxy"}};
    ASSERT_TRUE(Open(spec));
    // Find Next right after loading has nothing to look for.
    Call(DISPID_FILLER_SEARCHNEXT);
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 0);

    AnswerSort(0, 0);
    Call(DISPID_FILLER_SORT); // axy bxy cxy q
    AnswerSearch("xy", 8);
    // Starts from the third position, "cxy", to show that Find goes back to the first record set
    // instead of searching on from the current one.
    Put(DISPID_FILLER_CURRENTRECORDSET, Variant::I4(2));
    Call(DISPID_FILLER_SEARCH);
    EXPECT_EQ(CurrentText(), "axy");
    Call(DISPID_FILLER_SEARCHNEXT);
    EXPECT_EQ(CurrentText(), "bxy");
    TakeEvents();
    Call(DISPID_FILLER_SEARCHNEXT);
    EXPECT_EQ(CurrentText(), "cxy");
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"CurrentRecordSetChanged"}));
    // Only "q" follows and it does not end in "xy", so the position stays at 2 and the search does
    // not return to "axy".
    Call(DISPID_FILLER_SEARCHNEXT);
    EXPECT_EQ(CurrentText(), "cxy");
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 2);
    Call(DISPID_FILLER_GOTOLASTRECORDSET);
    Call(DISPID_FILLER_SEARCHNEXT);
    EXPECT_EQ(CurrentText(), "q");
}
