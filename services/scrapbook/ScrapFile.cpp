/*
 * Reads and writes scrap files. ReadScrap gathers header, OLE items and objects in a local
 * ScrapContent, links the objects to their items and only then moves the whole into the caller's
 * scrap. The reading helpers return false through Fail, which records the reason and offset, while
 * exceptions are caught and turned into the same kind of error. WriteScrap puts the parts out in
 * the order ReadParts expects, so the two must change together. ScrapContent owns the raw object
 * pointers and the items throughout.
 */
#include "services/scrapbook/ScrapFile.h"

#include "common/ArchiveBlocks.h"
#include "common/VlxObjectBase.h"
#include "common/YmrCntrItem.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IOleItemObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/archive/Archive.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorSource.h"
#include "services/scrapbook/MagpieLogging.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <utility>

namespace {

using HeaderWords = std::array<int32_t, 9>;
// The words are read and written as one block, so their size must match the length stored in the
// file.
static_assert(sizeof(HeaderWords) == kScrapHeaderBytes);

// The order of the words is the file's layout; FromWords must mirror it.
HeaderWords ToWords(const ScrapHeader& h)
{
    return {h.count,       h.position.left, h.position.top, h.position.right, h.position.bottom,
            h.bounds.left, h.bounds.top,    h.bounds.right, h.bounds.bottom};
}

ScrapHeader FromWords(const HeaderWords& w) { return {w[0], {w[1], w[2], w[3], w[4]}, {w[5], w[6], w[7], w[8]}}; }

// Objects choose the layout of their records by the document's setup version.
void SetReadingVersion(IFileComponent* document, int32_t version)
{
    // Only the first four bytes of the setup are replaced; the rest goes back as it came. Version
    // 0x10000 becomes 0x20001, any other is passed on unchanged. This must happen before the
    // objects are read.
    uint8_t setup[64] = {};
    if (FAILED(document->GetDocSetup(setup))) return;
    const int32_t layout = version == kScrapOldVersion ? kScrapOldVersionLayout : version;
    std::memcpy(setup, &layout, sizeof layout);
    document->SetDocSetup(setup);
}

bool Fail(plat::com::LastError& error, const std::string& why, uint64_t offset)
{
    error.Set(lcMagpie(), "Scrap file: " + why, int64_t(offset));
    return false;
}

// The smallest item: its byte length and its host identifier.
constexpr uint64_t kMinItemBytes = 8;
// The smallest object: its kind.
constexpr uint64_t kMinObjectBytes = 4;

bool ReadItems(plat::Archive& archive, ScrapOleItems& items, plat::com::LastError& error)
{
    const uint64_t countAt = archive.Position();
    const int32_t count = archive.ReadInt32();
    // Bounds the loop before it starts. With 20 bytes left, 20 / 8 allows two items, so a count of
    // 3 is refused.
    if (count < 0 || uint64_t(count) > archive.Remaining() / kMinItemBytes)
        return Fail(error, "OLE item count " + std::to_string(count) + " exceeds the bytes left", countAt);
    for (int32_t i = 0; i < count; ++i) {
        // The count fitted the bytes at its start; each item takes more than the least.
        const uint64_t at = archive.Position();
        if (archive.Remaining() < kMinItemBytes)
            return Fail(error,
                        "OLE item " + std::to_string(i) + " needs " + std::to_string(kMinItemBytes) + " bytes, " +
                            std::to_string(archive.Remaining()) + " left",
                        at);
        const uint32_t length = archive.ReadUInt32();
        // The check above left at least 4 bytes after the length, so the subtraction cannot wrap.
        // Those 4 are the host identifier: an item starting with 12 bytes left may have a length
        // of at most 4.
        if (length > archive.Remaining() - 4)
            return Fail(
                error,
                "OLE item " + std::to_string(i) + " length " + std::to_string(length) + " exceeds the bytes left", at);
        auto item = std::make_unique<CYmrCntrItem>();
        // The length is read here and not by the item, so its buffer must have its size before
        // Serialize runs.
        item->SetClientData(std::vector<uint8_t>(length));
        item->Serialize(archive);
        items.push_back(std::move(item));
    }
    return true;
}

// The objects' own records are read by their components, whose archive throws at a short or
// impossible record: that ends the read with the object's number and the archive's offset.
bool ReadObjects(IFileComponent* document, plat::Archive& archive, int32_t count, VlxObjectList& objects,
                 plat::com::LastError& error)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint64_t at = archive.Position();
        if (archive.Remaining() < kMinObjectBytes)
            return Fail(error, "object " + std::to_string(i) + " has no kind", at);
        const LONG kind = archive.ReadInt32();
        CVlxObjectBase* object = nullptr;
        if (FAILED(document->CreateObject(&object, kind)) || !object)
            return Fail(error, "no object class for kind " + std::to_string(kind), at);
        // Listed at once, so the scrap being read deletes it whatever happens next.
        objects.push_back(object);
        object->Core()->SetLayer(nullptr);
        try {
            object->Serialize(archive);
        } catch (const std::exception& e) {
            error.SetFrom(lcMagpie(), e, "Scrap file object " + std::to_string(i));
            return false;
        }
    }
    return true;
}

bool ReadParts(IFileComponent* document, plat::Archive& archive, ScrapContent& scrap, plat::com::LastError& error)
{
    // The fixed part is 8 + 4 + 4 + 36 + 4 bytes, so every read up to and including the item count
    // is covered by this one check.
    if (archive.Remaining() < kScrapFixedBytes)
        return Fail(error, "shorter than the " + std::to_string(kScrapFixedBytes) + "-byte fixed part", 0);
    uint8_t signature[8] = {};
    archive.ReadExact(signature, sizeof signature);
    if (std::memcmp(signature, kScrapSignature, sizeof signature) != 0) return Fail(error, "no scrap signature", 0);
    SetReadingVersion(document, archive.ReadInt32());
    const uint64_t blockAt = archive.Position();
    if (archive.ReadUInt32() != kScrapHeaderBytes)
        return Fail(error, "header block length is not " + std::to_string(kScrapHeaderBytes), blockAt);
    HeaderWords words{};
    archive.ReadExact(words.data(), sizeof words);
    scrap.header = FromWords(words);
    if (!ReadItems(archive, scrap.items, error)) return false;
    // Checked only after the items, when the bytes left are those of the objects. The reported
    // offset is that of the header's first word: the block length lies at 12, the count at 16.
    if (scrap.header.count < 0 || uint64_t(scrap.header.count) > archive.Remaining() / kMinObjectBytes)
        return Fail(error, "object count " + std::to_string(scrap.header.count) + " exceeds the bytes left",
                    blockAt + 4);
    return ReadObjects(document, archive, scrap.header.count, scrap.objects, error);
}

plat::ComPtr<IOleItemObject> OleItemObject(CVlxObjectBase* object)
{
    plat::ComPtr<IOleItemObject> result;
    // Objects of another kind give an empty pointer, which the caller skips.
    if (object && object->Core() && object->Core()->GetKind() == kKindOle)
        object->Core()->QueryInterface(IID_IOleItemObject, result.PutVoid());
    return result;
}

// Gives each OLE object the item whose host identifier is its own (none when no item
// carries it).
void AttachScrapItems(const ScrapOleItems& items, const VlxObjectList& objects)
{
    for (CVlxObjectBase* object : objects) {
        const auto ole = OleItemObject(object);
        if (!ole) continue;
        const LONG id = object->Core()->GetId();
        // When several items carry the same identifier, the first one in the file is taken.
        const auto owned =
            std::find_if(items.begin(), items.end(), [id](const auto& item) { return item->GetHostId() == id; });
        ole->SetClientItem(owned == items.end() ? nullptr : owned->get());
    }
}

} // namespace

// The object list must be emptied in the source, since both destructors would otherwise delete the
// same objects.
ScrapContent::ScrapContent(ScrapContent&& other) noexcept
    : header(std::exchange(other.header, {})), items(std::move(other.items)), objects(std::exchange(other.objects, {}))
{
    other.items.clear();
}

ScrapContent& ScrapContent::operator=(ScrapContent&& other) noexcept
{
    // Without this test a self-assignment would delete its own content in Clear.
    if (this != &other) {
        Clear();
        header = std::exchange(other.header, {});
        items = std::move(other.items);
        other.items.clear();
        objects = std::exchange(other.objects, {});
    }
    return *this;
}

ScrapContent::~ScrapContent() { Clear(); }

void ScrapContent::Clear()
{
    // The objects first: an OLE object points at its item.
    for (CVlxObjectBase* object : objects) delete object;
    objects.clear();
    items.clear();
    header = ScrapHeader{};
}

bool ReadScrap(IFileComponent* document, plat::ByteStream& input, ScrapContent& scrap, plat::com::LastError& error)
{
    if (!document) {
        error.Set(lcMagpie(), "Scrap file: no document to make its objects");
        return false;
    }
    // Read aside and taken over whole: a scrap that fails to read keeps what it held.
    ScrapContent read;
    // The local scrap lives outside the try block, so whatever was read before a failure is
    // deleted on return.
    try {
        plat::Archive archive(input, plat::Archive::Mode::Load);
        if (!ReadParts(document, archive, read, error)) return false;
    } catch (const std::exception& e) {
        // What the checks above do not foresee (memory running out, a component's own fault).
        error.SetFrom(lcMagpie(), e, "Scrap file");
        return false;
    }
    // Needs both lists complete. The links survive the move below because moving the vector of
    // unique_ptr leaves the items themselves where they are.
    AttachScrapItems(read.items, read.objects);
    scrap = std::move(read);
    return true;
}

void WriteScrap(IFileComponent* document, plat::ByteStream& output, const ScrapContent& scrap)
{
    plat::Archive archive(output, plat::Archive::Mode::Store);
    archive.Write(kScrapSignature, sizeof kScrapSignature);
    // Without a document the version is written as 0.
    LONG version = 0;
    if (document) document->GetHeaderVersion(&version);
    archive << int32_t(version);
    // The object count comes from the header and not from the list, so the caller must keep
    // header.count equal to objects.size(); ReadObjects relies on it.
    const HeaderWords words = ToWords(scrap.header);
    WriteArchiveBlock(&archive, words.data(), kScrapHeaderBytes);
    archive << int32_t(scrap.items.size());
    for (const auto& item : scrap.items) {
        // The length goes out ahead of the item's own record, where ReadItems takes it to size the
        // buffer.
        archive << uint32_t(item->GetClientData().size());
        item->Serialize(archive);
    }
    for (CVlxObjectBase* object : scrap.objects) {
        archive << int32_t(object->Core()->GetKind());
        object->Serialize(archive);
    }
    archive.Flush();
}
