#include "database/RecordRange.h"

#include <algorithm>

namespace ledgerly {

namespace {

// A decimal number as the C library reads it: leading blanks and sign, digits up to the
// first other character; anything else is 0. Values beyond 32 bits saturate.
int64_t DecimalValue(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative || (i < text.size() && text[i] == '+')) ++i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t(1) << 40);
    return negative ? -value : value;
}

} // namespace

std::optional<RecordRange> ResolveRecordRange(int32_t mode, int32_t total, int32_t current, std::string_view fromText,
                                              std::string_view toText)
{
    switch (mode) {
    case kRangeAll: return RecordRange{0, total};
    case kRangeCurrent: return RecordRange{current, total != 0 ? 1 : 0};
    case kRangeFromTo: {
        const int64_t f = DecimalValue(fromText) - 1;
        const int64_t t = DecimalValue(toText);
        if (f < 0 || t > total || t < f + 1) return std::nullopt;
        return RecordRange{int32_t(f), int32_t(t - f)};
    }
    default: return std::nullopt;
    }
}

std::string AllRecordsCaption(int32_t total) { return "&All " + std::to_string(total) + " Record(s)"; }

} // namespace ledgerly
