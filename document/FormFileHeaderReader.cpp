/*
 * Turns the bytes at the start of a form file into a FormFileHeader. The ten signature bytes pick
 * one of three layouts, and each layout has its own order of fields, so the sequence of reads in
 * each method is the format itself. Password records are read early but decoded last, because
 * decoding needs the key and the empty-password fields of the set-up block. All results go into
 * the header value; no state is kept between calls, and the archive ends up where the body starts.
 */
#include "document/FormFileHeaderReader.h"

#include "common/ArchiveBlocks.h"
#include "document/PasswordScramble.h"
#include "platform/archive/Archive.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using Cause = plat::ArchiveException::Cause;

// The limits are inclusive. The generation 3 writer makes keys of 1000 to 1099 bytes, which fit
// under this one.
constexpr int32_t kMaxKey3 = 1100;
constexpr int32_t kMaxKey2 = 112;
// The flag of the second password sits at key byte 99, so a usable key is longer.
constexpr int32_t kMinKey = 100;
// Offsets into the key of the bytes that scramble the two password flags; kWindow2 is where the
// key bytes for the second password's text start, while the first password's start at 0.
constexpr int32_t kFlagKeyByte1 = 49;
constexpr int32_t kFlagKeyByte2 = 99;
constexpr int32_t kWindow2 = 50;
constexpr int32_t kGeneration1KeyLength = 50;
// Compared with the version inside the set-up block, whereas kVersionWithoutGuides is compared
// with the header's separate documentVersion.
constexpr int32_t kVersionWithKey = 0x20003;
constexpr int32_t kVersionWithoutGuides = 0x10000;

[[noreturn]] void Fail(uint64_t offset, const char* what)
{
    throw plat::ArchiveException(Cause::BadFormat, offset, what);
}

// A password record as stored: flag byte and 14 scrambled bytes.
struct StoredPassword {
    uint8_t flag = 0;
    char bytes[14] = {};
};

StoredPassword ReadStoredPassword(plat::Archive& archive)
{
    StoredPassword stored;
    // Flag and text are read one after the other, so the record takes exactly 15 bytes in the file
    // whatever the padding of the struct.
    stored.flag = archive.ReadByte();
    archive.ReadExact(stored.bytes, sizeof stored.bytes);
    return stored;
}

std::vector<uint8_t> ReadKey(plat::Archive& archive, int32_t maxLength)
{
    // Taken before the length is read, so that an error points at the length field and not behind
    // it.
    const uint64_t offset = archive.Position();
    const int32_t length = archive.ReadInt32();
    // The lower limit also guards the fixed offsets used later: DecodeKeyedPassword indexes key
    // byte 99 without a check of its own.
    if (length < kMinKey || length > maxLength) Fail(offset, "key length out of range");
    std::vector<uint8_t> key(static_cast<size_t>(length));
    archive.ReadExact(key.data(), key.size());
    return key;
}

std::vector<int32_t> ReadGuideList(plat::Archive& archive)
{
    const uint64_t offset = archive.Position();
    const int32_t count = archive.ReadInt32();
    if (count < 0) Fail(offset, "negative guide count");
    // The count is widened to 64 bits before the multiplication, so a count such as 0x7FFFFFFF
    // cannot wrap to a small size. The check has to come before the vector is allocated.
    archive.Require(uint64_t(count) * 4);
    std::vector<int32_t> guides(static_cast<size_t>(count));
    for (int32_t& position : guides) position = archive.ReadInt32();
    return guides;
}

void ReadSectionTable(plat::Archive& archive, FormFileHeader& header)
{
    ReadArchiveBlock(&archive, header.sectionPositions.data(), sizeof header.sectionPositions);
}

// Generations 2 and 3: the flag is scrambled with one key byte and, when it still says
// absent, the stored bytes tell an empty password (fourteen 0xFF) from a present one.
void DecodeKeyedPassword(const StoredPassword& stored, const std::vector<uint8_t>& key, int flagByte, int window,
                         int32_t& setupEmpty, PasswordRecord& out)
{
    // XOR with the key byte undoes the writer's XOR: with key byte 0x5A, a stored 0x5B gives 1
    // (present) and a stored 0x5A gives 0 (absent).
    int flag = stored.flag ^ key[static_cast<size_t>(flagByte)];
    // A set-up field of 0 outranks an absent flag, so the test for 0xFF bytes below runs only when
    // flag and set-up both say empty.
    if (flag == 0 && setupEmpty == 0) flag = 1;
    char bytes[14];
    std::memcpy(bytes, stored.bytes, sizeof bytes);
    // The writer makes the same call on the plain bytes; applying it again with the same key bytes
    // restores them.
    ScramblePassword14(bytes, key.data() + window);
    if (flag == 0) {
        const bool empty = std::all_of(std::begin(bytes), std::end(bytes), [](char c) { return uint8_t(c) == 0xFF; });
        // An empty password is all zeros in memory, which is what FormPasswords::IsEmpty looks
        // for.
        if (empty) std::memset(bytes, 0, sizeof bytes);
        else flag = 1;
    }
    std::memcpy(out.text, bytes, sizeof bytes);
    // Brings the set-up into line with the outcome. It is only ever raised to 1 here; a present
    // password leaves the field as it was read.
    if (flag != 1) setupEmpty = 1;
}

} // namespace

FormFileHeader FormFileHeaderReader::Read(plat::Archive& archive)
{
    FormFileSignature signature;
    archive.ReadExact(signature.data(), signature.size());
    FormFileHeader header;
    // Anything that is neither of the older signatures is read as generation 3; the file
    // check compares that signature.
    if (signature == kFormSignature1) ReadGeneration1(archive, header);
    else if (signature == kFormSignature2) ReadGeneration2(archive, header);
    else ReadGeneration3(archive, header);
    return header;
}

void FormFileHeaderReader::ReadGeneration3(plat::Archive& archive, FormFileHeader& header)
{
    header.generation = FormFileGeneration::Third;
    archive.ReadInt32(); // trailer position, used by the file check only
    const std::vector<uint8_t> key = ReadKey(archive, kMaxKey3);

    const uint64_t lengthOffset = archive.Position();
    const int32_t length = archive.ReadInt32();
    if (length < 0) Fail(lengthOffset, "negative header length");
    archive.Require(static_cast<uint64_t>(length));
    std::vector<uint8_t> plain(static_cast<size_t>(length));
    archive.ReadExact(plain.data(), plain.size());
    // The key repeats over the block: with a key of 1000 bytes, byte 1000 is combined with key[0]
    // again.
    for (size_t j = 0; j < plain.size(); ++j) plain[j] ^= key[j % key.size()];

    // From here two archives are in use: content reads the unscrambled block from memory, while
    // archive already stands behind that block. Bytes left over in content after the guides are
    // ignored.
    plat::MemoryStream contentStream(std::move(plain));
    plat::Archive content(contentStream, plat::Archive::Mode::Load);
    const StoredPassword stored1 = ReadStoredPassword(content);
    const StoredPassword stored2 = ReadStoredPassword(content);
    header.documentVersion = content.ReadInt32();
    // The struct is filled as raw memory, so the layout and size of DocSetupBlock are part of the
    // file format; the same holds for GridBlock.
    ReadArchiveBlock(&content, &header.setup, sizeof header.setup);
    ReadArchiveBlock(&content, header.reserved132.data(), sizeof header.reserved132);
    ReadArchiveBlock(&content, &header.grid, sizeof header.grid);
    header.verticalGuides = ReadGuideList(content);
    header.horizontalGuides = ReadGuideList(content);

    // Must follow the read of the set-up block, whose empty fields are both an input and an output
    // here.
    DecodeKeyedPassword(stored1, key, kFlagKeyByte1, 0, header.setup.password1Empty, header.passwords[0]);
    DecodeKeyedPassword(stored2, key, kFlagKeyByte2, kWindow2, header.setup.password2Empty, header.passwords[1]);

    FormFileTrailer trailer;
    archive.ReadExact(trailer.data(), trailer.size()); // not compared while loading
    // The table lies outside the scrambled block, so its positions are plain in the file.
    ReadSectionTable(archive, header);
}

void FormFileHeaderReader::ReadGeneration2(plat::Archive& archive, FormFileHeader& header)
{
    header.generation = FormFileGeneration::Second;
    archive.ReadInt32(); // trailer position
    const std::vector<uint8_t> key = ReadKey(archive, kMaxKey2);
    const StoredPassword stored1 = ReadStoredPassword(archive);
    const StoredPassword stored2 = ReadStoredPassword(archive);
    header.documentVersion = archive.ReadInt32();
    // In this layout the section table comes before the set-up block, not after the trailer as in
    // generation 3.
    ReadSectionTable(archive, header);
    ReadArchiveBlock(&archive, &header.setup, sizeof header.setup);
    ReadArchiveBlock(&archive, header.reserved132.data(), sizeof header.reserved132);
    ReadArchiveBlock(&archive, &header.grid, sizeof header.grid);
    header.verticalGuides = ReadGuideList(archive);
    header.horizontalGuides = ReadGuideList(archive);

    DecodeKeyedPassword(stored1, key, kFlagKeyByte1, 0, header.setup.password1Empty, header.passwords[0]);
    DecodeKeyedPassword(stored2, key, kFlagKeyByte2, kWindow2, header.setup.password2Empty, header.passwords[1]);

    FormFileTrailer trailer;
    // Read only to move past the trailer, so that the archive stands at the body.
    archive.ReadExact(trailer.data(), trailer.size());
}

void FormFileHeaderReader::ReadGeneration1(plat::Archive& archive, FormFileHeader& header)
{
    header.generation = FormFileGeneration::First;
    const StoredPassword stored = ReadStoredPassword(archive);
    ReadSectionTable(archive, header);
    header.documentVersion = archive.ReadInt32();
    ReadArchiveBlock(&archive, &header.setup, sizeof header.setup);
    std::vector<uint8_t> key;
    // Whether a reserved block and a key follow is known only from the set-up just read. Without
    // them reserved132 stays zero and the key stays empty.
    if (header.setup.version >= kVersionWithKey) {
        ReadArchiveBlock(&archive, header.reserved132.data(), sizeof header.reserved132);
        key.resize(kGeneration1KeyLength);
        archive.ReadExact(key.data(), key.size());
    }
    ReadArchiveBlock(&archive, &header.grid, sizeof header.grid);
    if (header.documentVersion != kVersionWithoutGuides) {
        header.verticalGuides = ReadGuideList(archive);
        header.horizontalGuides = ReadGuideList(archive);
    }

    int flag = stored.flag;
    const bool storedZero =
        std::all_of(std::begin(stored.bytes), std::end(stored.bytes), [](char c) { return c == 0; });
    // A flag of 0 is believed only if the set-up also says empty and the stored bytes are all
    // zero. With password1Empty at 1 but one stored byte non-zero, the password counts as present.
    if (flag == 0 && !(header.setup.password1Empty != 0 && storedZero)) flag = 1;
    if (flag == 1) {
        std::memcpy(header.passwords[0].text, stored.bytes, sizeof stored.bytes);
        // The bytes are unscrambled in place, with a null key for files too old to carry one.
        ScramblePassword14(header.passwords[0].text, key.empty() ? nullptr : key.data());
    } else {
        header.passwords[0] = PasswordRecord{};
        header.setup.password1Empty = 1;
    }
    // This layout stores one password, so the second is always reported as empty.
    header.passwords[1] = PasswordRecord{};
    header.setup.password2Empty = 1;
}
