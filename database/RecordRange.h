#pragma once
// The record sets a Record Range choice stands for.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ledgerly {

enum RecordRangeMode : int32_t { kRangeAll = 0, kRangeCurrent = 1, kRangeFromTo = 2 };

struct RecordRange {
    int32_t first = 0;
    int32_t count = 0;
};

// The range of a mode over total record sets; from and to are the typed numbers (1-based,
// text that is no number counting as 0). nullopt when From-To names no valid range.
std::optional<RecordRange> ResolveRecordRange(int32_t mode, int32_t total, int32_t current, std::string_view fromText,
                                              std::string_view toText);
// The caption of the first button, "&All %d Record(s)".
std::string AllRecordsCaption(int32_t total);

} // namespace ledgerly
