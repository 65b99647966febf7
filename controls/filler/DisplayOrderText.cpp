/*
 * Turns a list of indexes into space-separated decimal text and back. Reading is strict: it
 * returns a list only for a full permutation of 0 to count - 1, and the first breach of the form
 * ends it with nullopt.
 */
#include "controls/filler/DisplayOrderText.h"

#include <algorithm>
#include <charconv>

namespace filler {

std::string FormatDisplayOrder(const std::vector<int32_t>& order)
{
    std::string text;
    for (const int32_t index : order) {
        if (!text.empty()) text += ' ';
        text += std::to_string(index);
    }
    return text;
}

std::optional<std::vector<int32_t>> ParseDisplayOrder(std::string_view text, size_t count)
{
    std::vector<int32_t> order;
    order.reserve(count);
    std::vector<bool> named(count, false);
    size_t at = 0;
    while (at < text.size()) {
        // A number after the first needs one space before it. A trailing or doubled space leaves
        // an empty number, which the end == at test rejects.
        if (!order.empty()) {
            if (text[at] != ' ') return std::nullopt;
            ++at;
        }
        const size_t end = std::min(text.find(' ', at), text.size());
        // from_chars takes a minus sign; an index is digits only.
        if (end == at || text[at] == '-') return std::nullopt;
        int32_t index = -1;
        const auto [stop, error] = std::from_chars(text.data() + at, text.data() + end, index);
        if (error != std::errc() || stop != text.data() + end) return std::nullopt;
        const auto slot = static_cast<size_t>(index);
        if (slot >= count || named[slot]) return std::nullopt;
        named[slot] = true;
        order.push_back(index);
        at = end;
    }
    // The indexes kept are distinct and below count, so matching the size proves none is left out.
    if (order.size() != count) return std::nullopt;
    return order;
}

} // namespace filler
