#pragma once
// How far one run of a query may go: its running time and the size of what it hands back.
// A run that passes a limit is stopped and refused; nothing larger is ever built.

#include <chrono>
#include <cstddef>

struct QueryLimits {
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{10'000};

    std::chrono::milliseconds timeLimit = kDefaultTimeLimit;
    // One value (SQLite refuses to build a longer string or blob), one record, the whole result.
    size_t maxValueBytes = size_t{16} << 20;
    size_t maxRecordBytes = size_t{64} << 20;
    size_t maxResultBytes = size_t{256} << 20;
};
