#pragma once
// Task memory: the allocator behind every `char**` result that crosses a library boundary.
// The callee allocates, the caller frees, whichever libraries they live in.

#include <cstddef>
#include <string>

namespace plat {

// Null when size is zero or memory runs out.
void* TaskMemAlloc(size_t size);
// Accepts null.
void TaskMemFree(void* p);
// A NUL-terminated copy of text in task memory (null when memory runs out).
char* TaskStrDup(const std::string& text);

} // namespace plat
