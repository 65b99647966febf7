/*
 * Task memory sits directly on malloc and free; TaskStrDup copies size plus one bytes, so the
 * terminator and embedded NULs come along.
 */
#include "platform/com/TaskMemory.h"

#include <cstdlib>
#include <cstring>

namespace plat {

void* TaskMemAlloc(size_t size) { return size == 0 ? nullptr : std::malloc(size); }

void TaskMemFree(void* p) { std::free(p); }

char* TaskStrDup(const std::string& text)
{
    auto* copy = static_cast<char*>(TaskMemAlloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace plat
