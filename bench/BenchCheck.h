#pragma once
// A benchmark's set-up step that must not fail: a benchmark program has no test framework to
// report it to, so it stops there.

#include <cstdlib>

inline void Check(bool ok)
{
    if (!ok) std::abort();
}
