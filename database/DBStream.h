#pragma once
// The database stream (columns, captions, record sets and rows) that the form document
// embeds, and the database file (".kvd"): the stream behind a file signature.

#include "platform/com/ComBase.h"

#include <cstdint>

namespace plat {
class Archive;
}
class CVlxDB;

namespace DBStream {

inline constexpr uint8_t kStreamSignature[10] = {0x67, 0xD1, 0x2F, 0x4C, 0x3E, 0x9E, 0x4C, 0x39, 0xA3, 0xB7};
inline constexpr uint8_t kFileSignature[10] = {0x91, 0xA0, 0x5B, 0x8C, 0xDE, 0xF6, 0x3C, 0x49, 0x7A, 0xB3};

// Writes the current layout. When the database is closed, its record sets go afterwards.
void Store(CVlxDB& db, plat::Archive& ar);
// Reads a stream of the current or the old layout (the old one when the database's legacy
// flag is set or the signature is missing) and puts it in place of the database's
// columns, captions and record sets. A malformed stream or a version this component
// does not read throws ArchiveException and leaves the database as it was. The legacy
// flag is cleared by every load.
void Load(CVlxDB& db, plat::Archive& ar);

// The database file: signature, then the stream. Saving replaces the file only when
// everything was written. Opening refuses a file of another kind before changing anything;
// it records on db why it failed (with the byte offset when one applies) and clears that on success.
HRESULT SaveFile(CVlxDB& db, const char* path);
HRESULT OpenFile(CVlxDB& db, const char* path);

} // namespace DBStream
