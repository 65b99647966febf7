/*
 * Keeps each memory block behind a small heap record whose address is the handle. Allocation
 * enters the record in a process-wide set and freeing takes it out, so a handle is checked by
 * address alone. The mutex guards that set, not the fields of a block, so threads that share a
 * block must order their own calls.
 */
#include "platform/core/GlobalMemory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

namespace plat {

struct GlobalBlock {
    void* data = nullptr; // at least one byte, so a locked empty block still has an address
    size_t size = 0;
    uint32_t lockCount = 0;
    uint64_t stamp = 0;
};

namespace {

// The blocks alive in the process, so a handle can be checked without reading through it.
struct LiveGlobalBlocks {
    std::mutex mutex;
    std::unordered_set<const GlobalBlock*> blocks;
};

LiveGlobalBlocks& LiveGlobalBlockSet()
{
    static LiveGlobalBlocks* live = new LiveGlobalBlocks; // outlives static destructors that free blocks
    return *live;
}

uint64_t NextStamp()
{
    // The first stamp is 1, which leaves 0 free to mean "no stamp".
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

HGLOBAL GlobalAlloc(uint32_t flags, size_t size)
{
    auto* block = new (std::nothrow) GlobalBlock;
    if (!block) return nullptr;
    // A request for 0 bytes may return null, which would look like a failed allocation, so at
    // least 1 is asked for.
    block->data = (flags & GMEM_ZEROINIT) ? std::calloc(size ? size : 1, 1) : std::malloc(size ? size : 1);
    if (!block->data) {
        delete block;
        return nullptr;
    }
    block->size = size;
    block->stamp = NextStamp();
    std::lock_guard lock(LiveGlobalBlockSet().mutex);
    LiveGlobalBlockSet().blocks.insert(block);
    return block;
}

void* GlobalLock(HGLOBAL block)
{
    if (!block) return nullptr;
    ++block->lockCount;
    block->stamp = NextStamp();
    return block->data;
}

bool GlobalUnlock(HGLOBAL block)
{
    if (!block || block->lockCount == 0) return false;
    block->stamp = NextStamp();
    // After two locks the first unlock returns true and the second false.
    return --block->lockCount != 0;
}

size_t GlobalSize(HGLOBAL block) { return block ? block->size : 0; }

HGLOBAL GlobalReAlloc(HGLOBAL block, size_t size, uint32_t flags)
{
    if (!block) return nullptr;
    // The bytes may move, so pointers from an earlier GlobalLock are stale after success.
    void* data = std::realloc(block->data, size ? size : 1);
    if (!data) return nullptr;
    // Needs the old size, so it comes before the update: growing from 10 to 16 bytes clears the
    // last 6.
    if ((flags & GMEM_ZEROINIT) && size > block->size)
        std::memset(static_cast<uint8_t*>(data) + block->size, 0, size - block->size);
    block->data = data;
    block->size = size;
    block->stamp = NextStamp();
    return block;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    if (block) {
        {
            // The entry goes before the memory does: once freed, the address may be given to a new
            // block, whose entry a later erase would remove.
            std::lock_guard lock(LiveGlobalBlockSet().mutex);
            LiveGlobalBlockSet().blocks.erase(block);
        }
        std::free(block->data);
        delete block;
    }
    return nullptr;
}

uint64_t GlobalStamp(HGLOBAL block) { return block && block->lockCount == 0 ? block->stamp : 0; }

bool IsGlobalBlock(HGLOBAL block)
{
    if (!block) return false;
    std::lock_guard lock(LiveGlobalBlockSet().mutex);
    return LiveGlobalBlockSet().blocks.count(block) != 0;
}

} // namespace plat
