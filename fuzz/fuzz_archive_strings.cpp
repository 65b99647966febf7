// The archive's string, count and block readers over arbitrary bytes. An ArchiveException
// is the expected answer to bad input; anything else (a crash, another exception, a string
// that is not UTF-8 or does not survive a round trip) is a bug.
#include "platform/archive/Archive.h"
#include "platform/core/CodePage.h"
#include "platform/core/Locale.h"

#include <cstdlib>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

// A string read from the archive must be UTF-8 and come back unchanged through a record.
void checkString(const std::string& text)
{
    check(plat::IsValidUtf8(text));
    plat::MemoryStream stream;
    plat::Archive out(stream, plat::Archive::Mode::Store);
    out << text;
    stream.Seek(0);
    plat::Archive in(stream, plat::Archive::Mode::Load);
    check(in.ReadString() == text);
    check(in.Remaining() == 0);
}

void readRecord(plat::Archive& ar, uint8_t selector)
{
    switch (selector % 6) {
    case 0: checkString(ar.ReadString()); break;
    case 1: {
        // A count of 4-byte items, checked against what is left before anything is allocated.
        const uint32_t count = ar.ReadCount();
        ar.Require(uint64_t(count) * 4);
        std::vector<int32_t> items(count);
        for (int32_t& item : items) ar >> item;
        break;
    }
    case 2: {
        // A block: 32-bit length, then that many bytes.
        const uint32_t length = ar.ReadUInt32();
        ar.Require(length);
        std::vector<uint8_t> block(length);
        ar.ReadExact(block.data(), block.size());
        break;
    }
    case 3: ar.Skip(ar.ReadByte()); break;
    case 4: ar.ReadDouble(); break;
    case 5: {
        // The 8-bit fallback decodes with the locale's code page: vary it.
        static const uint32_t locales[] = {1033, 1041, 2052, 1042, 1028, 1049, 1032};
        plat::SetLocaleOverride(locales[ar.ReadByte() % std::size(locales)]);
        checkString(ar.ReadString());
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    plat::MemoryStream stream(data, size);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    plat::SetLocaleOverride(1033);
    try {
        while (ar.Remaining() > 0) {
            const uint64_t before = ar.Position();
            readRecord(ar, ar.ReadByte());
            check(ar.Position() > before && ar.Position() <= ar.Length());
        }
    } catch (const plat::ArchiveException& e) {
        check(e.Offset() <= size);
    }
    return 0;
}
