#pragma once
// Movable global memory blocks that keep the exact size asked for. Rich text, point lists
// and XML data cross libraries in them; the block belongs to whoever the interface says
// frees it.

#include <cstddef>
#include <cstdint>

namespace plat {

struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

enum : uint32_t {
    GMEM_FIXED = 0x0000,
    GMEM_MOVEABLE = 0x0002,
    GMEM_ZEROINIT = 0x0040,
    GHND = GMEM_MOVEABLE | GMEM_ZEROINIT,
};

// A block of exactly size bytes (zeroed with GMEM_ZEROINIT); null when out of memory.
HGLOBAL GlobalAlloc(uint32_t flags, size_t size);
// The block's bytes, valid until the matching GlobalUnlock; null for a null handle.
void* GlobalLock(HGLOBAL block);
// False once the lock count reaches zero (or the block was not locked).
bool GlobalUnlock(HGLOBAL block);
// The size asked for at allocation or the last reallocation; 0 for a null handle.
size_t GlobalSize(HGLOBAL block);
// Resizes the block in place of the handle (new bytes zeroed with GMEM_ZEROINIT); the
// same handle on success, null when out of memory (the block is then unchanged).
HGLOBAL GlobalReAlloc(HGLOBAL block, size_t size, uint32_t flags);
// Frees the block; returns null on success (as the platform's call does).
HGLOBAL GlobalFree(HGLOBAL block);
// A value that changes whenever the block's bytes may have changed: each allocation,
// reallocation, lock and unlock gives a new one, never given before. 0 for a null handle and
// while the block is locked (its holder may be writing). Bytes read while the stamp stays
// the same are still the block's bytes.
uint64_t GlobalStamp(HGLOBAL block);
// True for a block that is allocated and not yet freed (a handle from another source or
// a stale one is not), so a receiver can refuse a bad handle before reading it.
bool IsGlobalBlock(HGLOBAL block);

} // namespace plat
