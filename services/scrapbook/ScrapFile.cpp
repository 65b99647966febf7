#include "services/scrapbook/ScrapFile.h"

#include "common/ArchiveBlocks.h"
#include "common/VlxObjectBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/ErrorSource.h"
#include "services/scrapbook/MagpieLogging.h"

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

} // namespace

bool ReadScrap(IFileComponent* document, plat::ByteStream& input, ScrapHeader& header, VlxObjectList& objects,
               plat::com::LastError& error)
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
    const uint64_t itemsAt = archive.Position();
    if (archive.ReadInt32() != 0) return Fail(error, "holds OLE items, which cannot be read here", int64_t(itemsAt));
    // Every object takes at least its 4-byte kind.
    if (header.count < 0 || uint64_t(header.count) > archive.Remaining() / 4)
        return Fail(error, "object count " + std::to_string(header.count) + " exceeds the bytes left",
                    int64_t(blockAt) + 4);

    for (int32_t i = 0; i < header.count; ++i) {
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

void WriteScrap(IFileComponent* document, plat::ByteStream& output, const ScrapHeader& header,
                const VlxObjectList& objects)
{
    plat::Archive archive(output, plat::Archive::Mode::Store);
    archive.Write(kScrapSignature, sizeof kScrapSignature);
    LONG version = 0;
    if (document) document->GetHeaderVersion(&version);
    archive << int32_t(version);
    const HeaderWords words = ToWords(header);
    WriteArchiveBlock(&archive, words.data(), kScrapHeaderBytes);
    archive << int32_t(0);
    for (CVlxObjectBase* object : objects) {
        archive << int32_t(object->Core()->GetKind());
        object->Serialize(archive);
    }
    archive.Flush();
}
