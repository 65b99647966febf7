#pragma once
// Length-prefixed blocks: the unit every component writes its part of a form document in
// (a uint32 length, then that many bytes; no tag, no padding), and the way to ask a
// drawing object for an interface that also works for add-in hosts.

#include "platform/com/ComBase.h"

namespace plat {
class Archive;
}
struct IObjComponent;

// Writes n as a 32-bit length, then the n bytes. The archive must be storing.
void WriteArchiveBlock(plat::Archive* ar, const void* data, UINT n);

// Reads a block into a structure of capacity bytes: the length n, then min(n, capacity)
// bytes; the excess of a longer block is read and dropped so the next block starts where
// its writer put it. Bytes of the buffer beyond those read keep their values; a null
// buffer skips the whole block. Returns the bytes placed in the buffer (also in *read
// when given; 0 for a null archive). A stream that ends inside the length, or holds fewer
// than n bytes after it, throws plat::ArchiveException before any byte reaches the buffer
// (*read stays 0).
UINT ReadArchiveBlock(plat::Archive* ar, void* buffer, UINT capacity, UINT* read = nullptr);

// Where an add-in host's ILineStyle comes from. The drawing objects and the add-ins take it
// from what the host lends, like the other standard property interfaces; the designer asks
// the host itself for it, as it does for any interface outside those it takes lent.
enum class AddInLineStyle { Lent, FromHost };

// The interface iid of a drawing object. Built-in kinds answer through their own
// QueryInterface; add-in hosts (kinds with the high bit set) answer the seven standard
// property interfaces (six when the line style comes from the host) only as far as their
// add-in declares them, through IObjComponent::QueryAddInInterface, so a host whose add-in
// is missing lends none of them. Any other interface comes from the host's own
// QueryInterface. *out is null on failure.
HRESULT QueryComponentInterface(IObjComponent** object, GUID iid, void** out,
                                AddInLineStyle lineStyle = AddInLineStyle::Lent);
