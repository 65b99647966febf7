// The database stream reader on arbitrary bytes: a clean archive error or a database that
// stores again, never a crash. The first byte picks the reader's state and layout flag.
#include "database/CVlxDB.h"
#include "database/DBStream.h"
#include "platform/archive/Archive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    TempDB db = MakeTempDB();
    const uint8_t mode = data[0];
    db->Open((mode & 3) == 3 ? kDBStateUnset : static_cast<int32_t>(mode & 1));
    if (mode & 4) db->SetLegacyLayout(CVlxDB::kLegacyLayout);
    plat::MemoryStream stream(data + 1, size - 1);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    try {
        DBStream::Load(*db, ar);
    } catch (const plat::ArchiveException&) {
        return 0;
    }
    plat::MemoryStream out;
    plat::Archive store(out, plat::Archive::Mode::Store);
    DBStream::Store(*db, store);
    return 0;
}
