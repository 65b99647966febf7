#pragma once
// The scrap file (".vls"): signature, the document's header version, the 36-byte header
// block, the OLE container items, then each object's kind and record.
//
// OLE client items have no stored layout on this system, so a scrap written here always
// carries 0 items, and a file with items (made elsewhere) is not read: it is listed as a
// scrap without objects, and only export and import copy its bytes.

#include "common/api/VlxLists.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>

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

struct ScrapHeader {
    int32_t count = 0;
    plat::Rect position; // union of the objects' positions
    plat::Rect bounds;   // union of the objects' repaint rectangles
};

// Reads a scrap: objects made by document are appended to objects, which keeps those read
// before a fault. false with the reason (and its offset) in error when the bytes are not a
// scrap this system reads, or when reading stops early.
bool ReadScrap(IFileComponent* document, plat::ByteStream& input, ScrapHeader& header, VlxObjectList& objects,
               plat::com::LastError& error);
// Writes a scrap of objects (0 OLE items). Throws the archive's exceptions.
void WriteScrap(IFileComponent* document, plat::ByteStream& output, const ScrapHeader& header,
                const VlxObjectList& objects);
