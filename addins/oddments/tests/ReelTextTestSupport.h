#pragma once
// Rotated texts for the tests: a rotated text in Shapewell's external text object on a
// document, and the kind's stored record built byte by byte.

#include "addins/oddments/tests/OddmentsTestSupport.h"

#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/reeltext/ReelTextRecord.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"

#include <cstring>
#include <string>
#include <vector>

struct ReelTextHost {
    plat::ComPtr<IObjComponent> object;
    plat::ComPtr<IExternalObject> external;
    IReelTextAddIn* reel = nullptr; // owned by the host
};

inline ReelTextHost NewReelTextHost(IFileComponent* document, const plat::Rect& area)
{
    const AddInHost made = NewAddInHost(document, ProgId_VlxExternalTextObjCo, IID_IReelTextAddIn, area);
    return {made.object, made.external, static_cast<IReelTextAddIn*>(made.addIn)};
}

// The kind's record: the eight points, the text, then the attribute block of blockLength
// bytes (the record first, zero padding after), and a 32-bit marker after the record.
inline std::vector<uint8_t> ReelTextRecordBytes(const ReelTextBox& corners, const std::string& text,
                                                const ReelTextAttributes& record, uint32_t blockLength,
                                                int32_t marker = 0x5A5A5A5A)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    for (const plat::Point& p : corners) ar << p.x << p.y;
    ar.WriteString(text);
    ar << blockLength;
    std::vector<uint8_t> block(blockLength, 0);
    std::memcpy(block.data(), &record, std::min<size_t>(blockLength, sizeof record));
    ar.Write(block.data(), block.size());
    ar << marker;
    ar.Flush();
    return stream.Bytes();
}

inline std::vector<uint8_t> StoreReelText(IReelTextAddIn* reel)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    EXPECT_EQ(reel->Serialize(&ar), S_OK);
    ar.Flush();
    return stream.Bytes();
}

inline HRESULT LoadReelText(IReelTextAddIn* reel, const std::vector<uint8_t>& bytes)
{
    plat::MemoryStream stream(bytes);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    return reel->Serialize(&ar);
}

inline ReelTextAttributes ReelAttributesOf(IReelTextAddIn* reel, std::string* text = nullptr,
                                           ReelTextBox* points = nullptr, LONG* angle = nullptr)
{
    ReelTextAttributes record;
    std::string plain;
    ReelTextBox box{};
    LONG whole = 0;
    reel->GetReelTextAttributes(reinterpret_cast<uint8_t*>(&record), &plain, box.data(), &whole, nullptr, nullptr);
    if (text) *text = plain;
    if (points) *points = box;
    if (angle) *angle = whole;
    return record;
}
