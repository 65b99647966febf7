/*
 * Compares UTF-8 field texts for the record-set search and holds the names of the conditions,
 * whose list positions are the numbers MatchesCondition switches on.
 */
#include "controls/filler/RecordSetText.h"

#include <QString>

namespace filler {
namespace {

std::string Folded(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toCaseFolded().toStdString();
}

int Sign(int value) { return (value > 0) - (value < 0); }

} // namespace

const std::vector<const char*>& SearchConditionNames()
{
    // RecordSetFinder also tests for 12 and 13 by number, so a name inserted in the middle needs
    // changes there and in the switch.
    static const std::vector<const char*> names{"is equal to",     "is not equal to",
                                                "is greater than", "is greater than or equal to",
                                                "is less than",    "is less than or equal to",
                                                "begins with",     "does not begin with",
                                                "ends with",       "does not end with",
                                                "contains",        "does not contain",
                                                "is empty",        "is not empty"};
    return names;
}

int CompareText(std::string_view a, std::string_view b, bool matchCase)
{
    // UTF-8 bytes compare in code-point order.
    if (matchCase) return Sign(a.compare(b));
    // Folding can reverse a result: "Zebra" against "apple" gives -1 with matchCase, since 'Z' is
    // below 'a' in code-point order, but 1 once both are folded.
    return Sign(Folded(a).compare(Folded(b)));
}

bool MatchesCondition(std::string_view text, std::string_view value, int condition, bool matchCase)
{
    const std::string foldedText = matchCase ? std::string(text) : Folded(text);
    const std::string foldedValue = matchCase ? std::string(value) : Folded(value);
    // A valid UTF-8 value never starts with a continuation byte, so a matching suffix
    // starts at a character boundary of the text.
    const bool begins = foldedText.starts_with(foldedValue);
    const bool ends = foldedText.ends_with(foldedValue);
    const bool contains = text.find(value) != std::string_view::npos;
    // Numbers are compared as text too, so "10" counts as less than "9".
    const int order = Sign(foldedText.compare(foldedValue));
    // An empty value is a prefix and a suffix of any text, so 6 and 8 then match every text, and 7
    // and 9 match none. Conditions 12 and 13 look at the text alone.
    switch (condition) {
    case 0: return order == 0;
    case 1: return order != 0;
    case 2: return order > 0;
    case 3: return order >= 0;
    case 4: return order < 0;
    case 5: return order <= 0;
    case 6: return begins;
    case 7: return !begins;
    case 8: return ends;
    case 9: return !ends;
    case 10: return contains;
    case 11: return !contains;
    case 12: return text.empty();
    case 13: return !text.empty();
    default: return false;
    }
}

} // namespace filler
