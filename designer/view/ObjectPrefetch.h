#pragma once
// Passes over every object of a large selection or record call into each object's wrapper,
// component and extension: three blocks of its own that lie apart on the heap, among the
// many others an object owns. Once a form holds more objects than the processor's caches,
// every visit waits on memory for each of them in turn, and a pass over 10,000 objects costs
// several times what it costs over 1,000 per object. Asking for the blocks of the objects a
// few places ahead lets those reads overlap with the work on the current one. A prefetch
// only hints: it never faults and changes nothing the pass sees.

#include "common/VlxObjectBase.h"

#include <cstddef>
#include <cstdint>

namespace objectprefetch {

// How far ahead the wrapper is asked for, and how far its component and extension, which
// are found through the wrapper and so wait until it has come.
inline constexpr size_t kWrapperAhead = 16;
inline constexpr size_t kPartsAhead = 8;

// What a pass reads of each object beyond its wrapper. Every line asked for and not read
// takes memory bandwidth from those that are, so each pass asks for its own share.
enum class Reads {
    // Nothing more: the wrapper's own state and class.
    Wrapper,
    // The head of the component, which holds its interface tables, identifier, kind, layer
    // and position.
    Facts,
    // A move: also the component's rectangle and line, within its first few hundred bytes,
    // and the head of the extension that moves it.
    Move,
};
// Sizes as the components and extensions lay out their members today; were that to change,
// a pass would only wait more, never see anything else.
inline constexpr size_t kComponentHeadBytes = 128;
inline constexpr size_t kComponentMoveBytes = 448;
inline constexpr size_t kExtensionHeadBytes = 48;
// The component's interface pointer lies this far past the start of its block.
inline constexpr size_t kInterfaceOffset = 16;

// Asks for the cache lines of bytes bytes from address. Addresses as integers: a prefetch
// never faults, so a block that is absent (null) costs a wasted request at most, with no
// pointer formed past an object. Always inlined: a function that does nothing but prefetch
// looks free of effects to the compiler, which then drops calls to it whole.
[[gnu::always_inline]] inline void RequestBytes(uintptr_t address, size_t bytes)
{
    constexpr uintptr_t kLine = 64;
    const uintptr_t last = (address + bytes - 1) & ~(kLine - 1);
    for (uintptr_t line = address & ~(kLine - 1); line <= last; line += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

inline uintptr_t AddressOf(const void* block) { return reinterpret_cast<uintptr_t>(block); }

// Before the work on the object of place i of count, as at(i) gives it: asks for what the
// pass will read of the objects ahead of it.
template <typename At>
[[gnu::always_inline]] inline void Ahead(At&& at, size_t i, size_t count, Reads reads)
{
    if (i + kWrapperAhead < count) RequestBytes(AddressOf(at(i + kWrapperAhead)), sizeof(CVlxObjectBase));
    if (reads == Reads::Wrapper || i + kPartsAhead >= count) return;
    const CVlxObjectBase* object = at(i + kPartsAhead);
    if (!object || !object->Core()) return;
    const uintptr_t component = AddressOf(object->Core()) - kInterfaceOffset;
    if (reads == Reads::Facts) {
        RequestBytes(component, kComponentHeadBytes);
        return;
    }
    RequestBytes(component, kComponentMoveBytes);
    if (object->GetExtension()) RequestBytes(AddressOf(object->GetExtension()), kExtensionHeadBytes);
}

} // namespace objectprefetch
