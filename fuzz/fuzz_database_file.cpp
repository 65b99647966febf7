// The database file reader (".kvd", current and old layout) on arbitrary file contents.
#include "database/CVlxDB.h"
#include "database/DBStream.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/fuzz_database_file_" + std::to_string(getpid()) + ".kvd";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    TempDB db = MakeTempDB();
    db->Open(kDBStateOpen);
    DBStream::OpenFile(*db, path.c_str());
    return 0;
}
