#pragma once
// How search and sort compare field texts: UTF-8 in code-point order, case-folded first
// when case does not matter; lengths are UTF-8 bytes.

#include <string>
#include <string_view>
#include <vector>

namespace filler {

// The fourteen search conditions in list order ("is equal to" ... "is not empty").
const std::vector<const char*>& SearchConditionNames();

// Negative, zero or positive as a sorts before, with or after b.
int CompareText(std::string_view a, std::string_view b, bool matchCase);

// Whether a record set whose field holds text matches condition 0..13 with value; any
// other condition matches nothing.
bool MatchesCondition(std::string_view text, std::string_view value, int condition, bool matchCase);

} // namespace filler
