#include "services/scrapbook/ScrapFile.h"

#include "common/ArchiveBlocks.h"
#include "common/VlxObjectBase.h"
#include "common/YmrCntrItem.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IOleItemObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorSource.h"
#include "services/scrapbook/MagpieLogging.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using HeaderWords = std::array<int32_t, 9>;
static_assert(sizeof(HeaderWords) == kScrapHeaderBytes);

HeaderWords ToWords(const ScrapHeader& h)
{
    return {h.count,       h.position.left, h.position.top, h.position.right, h.position.bottom,
            h.bounds.left, h.bounds.top,    h.bounds.right, h.bounds.bottom};
}

ScrapHeader FromWords(const HeaderWords& w) { return {w[0], {w[1], w[2], w[3], w[4]}, {w[5], w[6], w[7], w[8]}}; }

// Objects choose the layout of their records by the document's setup version.
void SetReadingVersion(IFileComponent* document, int32_t version)
{
    uint8_t setup[64] = {};
    if (FAILED(document->GetDocSetup(setup))) return;
    const int32_t layout = version == kScrapOldVersion ? kScrapOldVersionLayout : version;
    std::memcpy(setup, &layout, sizeof layout);
    document->SetDocSetup(setup);
}

bool Fail(plat::com::LastError& error, const std::string& why, int64_t offset)
{
    error.Set(lcMagpie(), "Scrap file: " + why, offset);
    return false;
}

// The smallest item: its byte length and its host identifier.
constexpr uint64_t kMinItemBytes = 8;

bool ReadItems(plat::Archive& archive, ScrapOleItems& items, plat::com::LastError& error)
{
    const uint64_t countAt = archive.Position();
    const int32_t count = archive.ReadInt32();
    if (count < 0 || uint64_t(count) > archive.Remaining() / kMinItemBytes)
        return Fail(error, "OLE item count " + std::to_string(count) + " exceeds the bytes left", int64_t(countAt));
    for (int32_t i = 0; i < count; ++i) {
        const uint64_t at = archive.Position();
        const uint32_t length = archive.ReadUInt32();
        if (archive.Remaining() < 4 || length > archive.Remaining() - 4)
            return Fail(
                error,
                "OLE item " + std::to_string(i) + " length " + std::to_string(length) + " exceeds the bytes left",
                int64_t(at));
        auto item = std::make_unique<CYmrCntrItem>();
        item->SetClientData(std::vector<uint8_t>(length));
        item->Serialize(archive);
        items.push_back(std::move(item));
    }
    return true;
}

bool ReadObjects(IFileComponent* document, plat::Archive& archive, int32_t count, VlxObjectList& objects,
                 plat::com::LastError& error)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint64_t at = archive.Position();
        try {
            const LONG kind = archive.ReadInt32();
            CVlxObjectBase* object = nullptr;
            if (FAILED(document->CreateObject(&object, kind)) || !object)
                return Fail(error, "no object class for kind " + std::to_string(kind), int64_t(at));
            object->Core()->SetLayer(nullptr);
            try {
                object->Serialize(archive);
            } catch (...) {
                delete object;
                throw;
            }
            objects.push_back(object);
        } catch (const std::exception& e) {
            error.SetFrom(lcMagpie(), e, "Scrap file object " + std::to_string(i));
            return false;
        }
    }
    return true;
}

plat::ComPtr<IOleItemObject> OleItemObject(CVlxObjectBase* object)
{
    plat::ComPtr<IOleItemObject> result;
    if (object && object->Core() && object->Core()->GetKind() == kKindOle)
        object->Core()->QueryInterface(IID_IOleItemObject, result.PutVoid());
    return result;
}

} // namespace

bool ReadScrap(IFileComponent* document, plat::ByteStream& input, ScrapHeader& header, ScrapOleItems& items,
               VlxObjectList& objects, plat::com::LastError& error)
{
    if (!document) return Fail(error, "no document to make its objects", -1);
    plat::Archive archive(input, plat::Archive::Mode::Load);
    if (archive.Remaining() < kScrapFixedBytes)
        return Fail(error, "shorter than the " + std::to_string(kScrapFixedBytes) + "-byte fixed part", 0);
    uint8_t signature[8] = {};
    archive.ReadExact(signature, sizeof signature);
    if (std::memcmp(signature, kScrapSignature, sizeof signature) != 0) return Fail(error, "no scrap signature", 0);
    SetReadingVersion(document, archive.ReadInt32());
    const uint64_t blockAt = archive.Position();
    if (archive.ReadUInt32() != kScrapHeaderBytes)
        return Fail(error, "header block length is not " + std::to_string(kScrapHeaderBytes), int64_t(blockAt));
    HeaderWords words{};
    archive.ReadExact(words.data(), sizeof words);
    header = FromWords(words);
    if (!ReadItems(archive, items, error)) return false;
    // Every object takes at least its 4-byte kind.
    if (header.count < 0 || uint64_t(header.count) > archive.Remaining() / 4)
        return Fail(error, "object count " + std::to_string(header.count) + " exceeds the bytes left",
                    int64_t(blockAt) + 4);
    const size_t before = objects.size();
    const bool read = ReadObjects(document, archive, header.count, objects, error);
    // The objects read before a fault keep their items too.
    AttachScrapItems(items, VlxObjectList(objects.begin() + std::ptrdiff_t(before), objects.end()));
    return read;
}

void AttachScrapItems(const ScrapOleItems& items, const VlxObjectList& objects)
{
    for (CVlxObjectBase* object : objects) {
        const auto ole = OleItemObject(object);
        if (!ole) continue;
        const LONG id = object->Core()->GetId();
        const auto owned =
            std::find_if(items.begin(), items.end(), [id](const auto& item) { return item->GetHostId() == id; });
        ole->SetClientItem(owned == items.end() ? nullptr : owned->get());
    }
}

void WriteScrap(IFileComponent* document, plat::ByteStream& output, const ScrapHeader& header,
                const ScrapOleItems& items, const VlxObjectList& objects)
{
    plat::Archive archive(output, plat::Archive::Mode::Store);
    archive.Write(kScrapSignature, sizeof kScrapSignature);
    LONG version = 0;
    if (document) document->GetHeaderVersion(&version);
    archive << int32_t(version);
    const HeaderWords words = ToWords(header);
    WriteArchiveBlock(&archive, words.data(), kScrapHeaderBytes);
    archive << int32_t(items.size());
    for (const auto& item : items) {
        archive << uint32_t(item->GetClientData().size());
        item->Serialize(archive);
    }
    for (CVlxObjectBase* object : objects) {
        archive << int32_t(object->Core()->GetKind());
        object->Serialize(archive);
    }
    archive.Flush();
}
