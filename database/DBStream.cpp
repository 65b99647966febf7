/*
 * Writes and reads a database as one stream: columns, captions, then record sets with their rows.
 * Store and Load must keep the same order, because the fields carry no tags. Load builds
 * everything in local objects and swaps it in at the end, so an exception on the way leaves the
 * database's contents alone. SaveFile and OpenFile wrap the stream in a file with a signature and
 * turn file and archive exceptions into E_FAIL.
 */
#include "database/DBStream.h"

#include "database/CVlxDB.h"
#include "database/DBStrings.h"
#include "database/DBLibrary.h"
#include "platform/archive/Archive.h"

#include <cstring>

namespace {

// Two 32-bit words: repeatedPageCount and locked.
constexpr int32_t kHeaderSizeWritten = 8;
// The smallest size a caption can have: 4 bytes of objectId and at least 1 for the text.
constexpr uint64_t kMinCaptionBytes = 4 + 1;
constexpr uint64_t kMinRowBytes = 4;

[[noreturn]] void Malformed(const plat::Archive& ar, plat::ArchiveException::Cause cause, const char* what)
{
    throw plat::ArchiveException(cause, ar.Position(), what);
}

int32_t ReadCount(plat::Archive& ar, uint64_t minBytesEach, const char* what)
{
    const int32_t count = ar.ReadInt32();
    if (count < 0) Malformed(ar, plat::ArchiveException::Cause::BadLength, what);
    // Checked before any vector is sized, so a damaged count cannot ask for memory the stream does
    // not back: 1000 captions need at least 5000 bytes. The product is formed in 64 bits and
    // cannot overflow.
    ar.Require(static_cast<uint64_t>(count) * minBytesEach);
    return count;
}

// Copes with any header size: 4 bytes give the first word and leave locked at 0, 8 give both, and
// 12 give both and skip the last 4. Words are little-endian, so bytes 2, 1, 0, 0 read as 258.
RecordSetHeader ReadHeader(plat::Archive& ar, int32_t headerSize)
{
    uint8_t bytes[8] = {1, 0, 0, 0, 0, 0, 0, 0}; // {1, 0} for what the stream leaves out
    const size_t taken = std::min<size_t>(static_cast<size_t>(headerSize), sizeof bytes);
    ar.ReadExact(bytes, taken);
    if (static_cast<size_t>(headerSize) > taken) ar.Skip(static_cast<uint64_t>(headerSize) - taken);
    const auto word = [&bytes](int i) {
        return static_cast<int32_t>(static_cast<uint32_t>(bytes[i]) | static_cast<uint32_t>(bytes[i + 1]) << 8 |
                                    static_cast<uint32_t>(bytes[i + 2]) << 16 |
                                    static_cast<uint32_t>(bytes[i + 3]) << 24);
    };
    return {word(0), word(4)};
}

} // namespace

namespace DBStream {

void Store(CVlxDB& db, plat::Archive& ar)
{
    ar.Write(kStreamSignature, sizeof kStreamSignature);
    ar << db.Version();
    db.ColInfo().Store(ar);
    ar << static_cast<int32_t>(db.Captions().size());
    for (const DBCaption& caption : db.Captions()) ar << caption.objectId << caption.text;

    // The rows are written by the slot layout of the columns just written.
    db.ColInfo().FreeIndexes();
    db.ColInfo().BuildIndexes();
    // The header size is stored too, so that a reader can skip header bytes it does not know.
    ar << db.RecordSetCount() << kHeaderSizeWritten;
    for (const DBRecordSet& set : db.RecordSets()) {
        ar << set.header.repeatedPageCount << set.header.locked << static_cast<int32_t>(set.rows.size());
        for (const CVlxDBRecord& row : set.rows) row.Store(ar);
    }
    if (db.OpenState() == kDBStateClosed) db.ClearAllRecordSets();
}

void Load(CVlxDB& db, plat::Archive& ar)
{
    // The flag is taken into a local and cleared at once, so that it is down again even if the
    // load throws.
    bool oldLayout = db.LegacyLayout() == CVlxDB::kLegacyLayout;
    db.SetLegacyLayout(0);

    int32_t version = db.Version();
    if (!oldLayout) {
        // The stream may be embedded in a larger archive, so a missing signature means going back
        // to this position, not to 0.
        const uint64_t start = ar.Position();
        uint8_t signature[sizeof kStreamSignature] = {};
        if (ar.Read(signature, sizeof signature) == sizeof signature &&
            std::memcmp(signature, kStreamSignature, sizeof signature) == 0) {
            version = ar.ReadInt32();
            if (version != CVlxDB::kStreamVersion)
                Malformed(ar, plat::ArchiveException::Cause::BadSchema, "unsupported database stream version");
        } else {
            oldLayout = true; // a section written before streams carried a signature
            ar.Seek(start);
        }
    }

    auto colInfo = std::make_unique<CColInfo>(&db);
    colInfo->Load(ar);

    std::vector<DBCaption> captions(ReadCount(ar, kMinCaptionBytes, "negative caption count"));
    for (DBCaption& caption : captions) ar >> caption.objectId >> caption.text;

    // Must come before the rows are read, which are built on these columns; Store rebuilds its
    // indexes at the same point.
    colInfo->BuildIndexes();
    const int32_t setCount = ar.ReadInt32();
    if (setCount < 0) Malformed(ar, plat::ArchiveException::Cause::BadLength, "negative record-set count");
    // The old layout stores no header size; its header is the first word alone.
    const int32_t headerSize = oldLayout ? 4 : ar.ReadInt32();
    if (headerSize < 0) Malformed(ar, plat::ArchiveException::Cause::BadLength, "negative header size");
    // Each record set takes at least its header and a 4-byte row count: 3 sets with 8-byte headers
    // need 36 bytes.
    ar.Require(static_cast<uint64_t>(setCount) * (static_cast<uint64_t>(headerSize) + 4));

    std::vector<DBRecordSet> sets(static_cast<size_t>(setCount));
    for (DBRecordSet& set : sets) {
        set.header = ReadHeader(ar, headerSize);
        if (oldLayout) set.header.locked = 0;
        const int32_t rowCount = ReadCount(ar, kMinRowBytes, "negative row count");
        set.rows.reserve(static_cast<size_t>(rowCount));
        for (int32_t i = 0; i < rowCount; ++i) {
            // Rows are given the raw address of the new column information. Moving the unique_ptr
            // into the database later does not change that address.
            set.rows.emplace_back(colInfo.get(), &db);
            set.rows.back().Load(ar);
        }
    }

    // Everything was read: only now does it replace what the database held.
    db.ClearAllRecordSets();
    // Follows the clearing, so that no old row is left when the columns it was built on are
    // replaced.
    db.ReplaceColInfo(std::move(colInfo));
    db.Captions() = std::move(captions);
    // A closed database takes the columns and captions only; the rows were still read, which moves
    // the archive past them.
    if (db.OpenState() != kDBStateClosed) db.RecordSets() = std::move(sets);
    if (!oldLayout) db.SetVersion(version);
}

HRESULT SaveFile(CVlxDB& db, const char* path)
{
    if (!path) return E_FAIL;
    DBWaitCursor wait;
    try {
        auto file = plat::FileStream::Open(path, plat::FileStream::Mode::Write);
        plat::Archive ar(*file, plat::Archive::Mode::Store);
        ar.Write(kFileSignature, sizeof kFileSignature);
        // Storing a closed database also clears its record sets, so a save can change the object
        // as well as the file.
        Store(db, ar);
        ar.Flush();
        // Comes last, after the flush: an exception before this point leaves the file uncommitted.
        file->Commit();
    } catch (const plat::FileException&) {
        return E_FAIL;
    } catch (const plat::ArchiveException&) {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT OpenFile(CVlxDB& db, const char* path)
{
    if (!path) {
        db.SetError("No database file name given");
        return E_FAIL;
    }
    try {
        auto file = plat::FileStream::Open(path, plat::FileStream::Mode::Read);
        plat::Archive ar(*file, plat::Archive::Mode::Load);

        // The header of old files is put together from the string table, so editing either text
        // changes which old files are recognised.
        const std::string oldHeader = DBString(IDS_DB_OLD_FILE_TEXT) + DBString(IDS_DB_OLD_FILE_VERSION);
        std::string head(oldHeader.size(), '\0');
        const bool oldFile = ar.Read(head.data(), head.size()) == head.size() && head == oldHeader;
        if (!oldFile) {
            // The first attempt has consumed up to 26 bytes, so the signature test starts again
            // from 0. A file too short for either test counts as no match.
            ar.Seek(0);
            uint8_t signature[sizeof kFileSignature] = {};
            if (ar.Read(signature, sizeof signature) != sizeof signature ||
                std::memcmp(signature, kFileSignature, sizeof signature) != 0) {
                db.SetError("Not a database file: it does not start with a database file signature", 0);
                return E_FAIL;
            }
        }
        // An old-layout file's stream follows its 26 header bytes.
        DBWaitCursor wait;
        if (oldFile) db.SetLegacyLayout(CVlxDB::kLegacyLayout);
        Load(db, ar);
    } catch (const plat::FileException& e) {
        db.SetLegacyLayout(0);
        db.SetErrorFrom(e, "Cannot open the database file");
        return E_FAIL;
    } catch (const plat::ArchiveException& e) {
        db.SetLegacyLayout(0);
        db.SetErrorFrom(e, "Damaged database file");
        return E_FAIL;
    }
    db.ClearError();
    return S_OK;
}

} // namespace DBStream
