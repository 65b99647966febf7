#pragma once
// Work that may recurse deeper than the calling thread's stack allows continues on a new
// stack: a thread that runs it while the caller waits, so nothing runs concurrently.

#include <cstddef>
#include <functional>

namespace plat {

// Runs fn on a new thread with a stack of stackBytes and returns once it has finished;
// an exception fn throws is rethrown here. Returns false, without running fn, when no
// such thread can be started.
bool RunOnFreshStack(size_t stackBytes, const std::function<void()>& fn);

// Bytes of the calling thread's stack still free below the caller's frame; 0 when the
// caller runs on a stack the thread does not own.
size_t StackBytesLeft();

} // namespace plat
