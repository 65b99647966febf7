#pragma once
// The scrap file (".vls"): signature, the document's header version, the 36-byte header
// block, the OLE container items, then each object's kind and record.
//
// An OLE container item's class-library part has no layout this system can parse, so a
// scrap keeps it as opaque bytes behind their 32-bit length, then the identifier of the
// object that owns the item. Reading gives each OLE object the item carrying its identifier.

#include "common/api/VlxLists.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class CYmrCntrItem;

struct IFileComponent;
namespace plat {
class ByteStream;
namespace com {
class LastError;
}
} // namespace plat

inline constexpr uint8_t kScrapSignature[8] = {0x46, 0xAD, 0xF9, 0x8E, 0x72, 0xD6, 0x3B, 0xCE};
// Signature, version, header length, header and item count.
inline constexpr uint64_t kScrapFixedBytes = 56;
inline constexpr uint32_t kScrapHeaderBytes = 36;
// The file version whose objects are read in the layout of 0x20001.
inline constexpr int32_t kScrapOldVersion = 0x10000;
inline constexpr int32_t kScrapOldVersionLayout = 0x20001;

// The scrap's OLE container: the items of its OLE objects, which only point at them.
using ScrapOleItems = std::vector<std::unique_ptr<CYmrCntrItem>>;

struct ScrapHeader {
    int32_t count = 0;
    plat::Rect position; // union of the objects' positions
    plat::Rect bounds;   // union of the objects' repaint rectangles

    bool operator==(const ScrapHeader&) const = default;
};

// What a scrap holds: its header, the OLE container items and the objects, which it owns
// (a raw list, as the host is handed it). Moving one hands its objects over.
struct ScrapContent {
    ScrapContent() = default;
    ScrapContent(ScrapContent&& other) noexcept;
    ScrapContent& operator=(ScrapContent&& other) noexcept;
    ScrapContent(const ScrapContent&) = delete;
    ScrapContent& operator=(const ScrapContent&) = delete;
    ~ScrapContent();

    // Deletes the objects and the items and zeroes the header.
    void Clear();

    ScrapHeader header;
    ScrapOleItems items; // the OLE objects' container items, which they point at
    VlxObjectList objects;
};

// Reads a scrap into scrap, each OLE object with the item of its identifier. false with the
// reason and its offset in error (logged once) when the bytes are not a scrap this system
// reads or end early; scrap is then as it was. Never throws.
bool ReadScrap(IFileComponent* document, plat::ByteStream& input, ScrapContent& scrap, plat::com::LastError& error);
// Writes a scrap. Throws the archive's exceptions.
void WriteScrap(IFileComponent* document, plat::ByteStream& output, const ScrapContent& scrap);
