#pragma once
// The display order as the RecordSetOrder property carries it: the database indexes in
// display order, in decimal, separated by single spaces.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace filler {

std::string FormatDisplayOrder(const std::vector<int32_t>& order);

// The order text names when it names each of the count record sets exactly once and holds
// nothing else; nullopt otherwise.
std::optional<std::vector<int32_t>> ParseDisplayOrder(std::string_view text, size_t count);

} // namespace filler
