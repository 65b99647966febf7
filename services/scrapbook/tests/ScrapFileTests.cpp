// The scrap file: its bytes, reading it back, the version its objects are read in, and
// what a damaged or cut file gives.
#include "platform/archive/ByteStream.h"
#include "platform/com/ErrorSource.h"
#include "common/YmrCntrItem.h"
#include "services/scrapbook/ScrapFile.h"
#include "services/scrapbook/api/testing/ScrapbookFixture.h"

#include <cstdint>
#include <cstring>

namespace fs = std::filesystem;

namespace {

void SetLe32(Bytes& bytes, size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

// A fault the archive itself reports, at the offset where its read failed.
constexpr int64_t kArchiveOffset = INT64_MIN;

} // namespace

class ScrapFile : public ScrapbookTest {
protected:
    void SetUp() override
    {
        ScrapbookTest::SetUp();
        MakeLibs({"lib"});
        lib = collection->ScrapLib(0);
        AddShapesScrap(lib, "shapes");
        saved = ReadBytes(root + "lib/shapes.vls");
    }

    // Reads bytes as a scrap through a document like the collection's.
    bool Read(const Bytes& bytes, VlxObjectList& objects, std::string* why = nullptr, int64_t* at = nullptr)
    {
        plat::MemoryStream input(bytes);
        plat::com::LastError error;
        ScrapHeader header;
        ScrapOleItems items;
        const bool read = ReadScrap(hostDocument.Get(), input, header, items, objects, error);
        if (why) *why = error.Message();
        if (at) *at = error.Offset();
        return read;
    }

    static void Free(VlxObjectList& objects)
    {
        for (CVlxObjectBase* object : objects) delete object;
        objects.clear();
    }

    CMagpieLib* lib = nullptr;
    Bytes saved;
};

TEST_F(ScrapFile, ASavedScrapHoldsSignatureVersionHeaderAndObjects)
{
    ASSERT_GT(saved.size(), kScrapFixedBytes);
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 8), Bytes({0x46, 0xAD, 0xF9, 0x8E, 0x72, 0xD6, 0x3B, 0xCE}));
    LONG version = 0;
    hostDocument->GetHeaderVersion(&version);
    EXPECT_EQ(Le32(saved, 8), version);
    EXPECT_EQ(Le32(saved, 12), 36);
    EXPECT_EQ(Le32(saved, 16), 2);
    // The position rectangle is the union of the two shapes.
    EXPECT_EQ(Le32(saved, 20), 1000);
    EXPECT_EQ(Le32(saved, 24), 1000);
    EXPECT_EQ(Le32(saved, 28), 3000);
    EXPECT_EQ(Le32(saved, 32), 2000);
    EXPECT_EQ(Le32(saved, 52), 0); // no OLE items
    EXPECT_EQ(Le32(saved, 56), kKindRect);
}

TEST_F(ScrapFile, AScrapReloadsInANewCollectionWithTheSameRecords)
{
    auto other = NewCollection();
    ASSERT_TRUE(other->Init(root));
    CMagpieObj* scrap = other->ScrapLib(0)->Scrap(0);
    ASSERT_EQ(scrap->Objects().size(), 2u);
    EXPECT_EQ(scrap->Objects()[1]->Core()->GetKind(), kKindEllipse);
    VlxObjectList* objects = nullptr;
    plat::Rect position;
    EXPECT_EQ(scrap->GetScrapInfo(&objects, &position), S_OK);
    EXPECT_EQ(objects, &scrap->Objects());
    EXPECT_EQ(position, plat::Rect(1000, 1000, 3000, 2000));

    ASSERT_TRUE(scrap->Save(base + "/again.vls"));
    EXPECT_EQ(ReadBytes(base + "/again.vls"), saved);
}

TEST_F(ScrapFile, AFileOfVersion0x10000IsReadInTheLayoutOf0x20001)
{
    Bytes old = saved;
    SetLe32(old, 8, 0x10000);
    VlxObjectList objects;
    Read(old, objects);
    Free(objects);
    int32_t setup[16] = {};
    hostDocument->GetDocSetup(setup);
    EXPECT_EQ(setup[0], 0x20001);
}

TEST_F(ScrapFile, DamagedFilesAreRefusedOrStopKeepingTheObjectsRead)
{
    Bytes shortFile(saved.begin(), saved.begin() + 55);
    Bytes longHeader = saved;
    SetLe32(longHeader, 12, 40);
    Bytes manyObjects = saved;
    SetLe32(manyObjects, 16, 1 << 20);
    Bytes manyItems = saved;
    SetLe32(manyItems, 52, 1 << 20);
    Bytes negativeItems = saved;
    SetLe32(negativeItems, 52, -1);
    // One item whose byte length runs past the end of the file.
    Bytes longItem = saved;
    SetLe32(longItem, 52, 1);
    SetLe32(longItem, 56, 1 << 20);
    Bytes cut(saved.begin(), saved.end() - 10);
    Bytes foreign = saved;
    foreign[0] = 0;
    const struct {
        const char* name;
        const Bytes& bytes;
        size_t objects;
        const char* why;
        int64_t at;
    } cases[] = {
        {"shorter than its fixed part", shortFile, 0, "Scrap file: shorter than the 56-byte fixed part", 0},
        {"header block not 36 bytes", longHeader, 0, "Scrap file: header block length is not 36", 12},
        {"more objects than bytes", manyObjects, 0, "Scrap file: object count 1048576 exceeds the bytes left", 16},
        {"more OLE items than bytes", manyItems, 0, "Scrap file: OLE item count 1048576 exceeds the bytes left", 52},
        {"negative OLE item count", negativeItems, 0, "Scrap file: OLE item count -1 exceeds the bytes left", 52},
        {"OLE item longer than the file", longItem, 0, "Scrap file: OLE item 0 length 1048576 exceeds", 56},
        {"not a scrap", foreign, 0, "Scrap file: no scrap signature", 0},
        {"cut in the second object", cut, 1, "Scrap file object 1", kArchiveOffset},
    };
    for (const auto& c : cases) {
        VlxObjectList objects;
        std::string why;
        int64_t at = -1;
        EXPECT_FALSE(Read(c.bytes, objects, &why, &at)) << c.name;
        EXPECT_EQ(objects.size(), c.objects) << c.name;
        EXPECT_EQ(why.substr(0, std::strlen(c.why)), c.why) << c.name;
        if (c.at != kArchiveOffset) {
            EXPECT_EQ(at, c.at) << c.name;
        }
        Free(objects);
    }
}

TEST_F(ScrapFile, AFailedSaveLeavesTheOldFileWhole)
{
    const std::string path = root + "lib/shapes.vls";
    WriteBytes(path, {0, 0, 1, 0});
    bool savedAgain = true;
    {
        const ScopedFileSizeLimit limit(64);
        savedAgain = lib->Scrap(0)->Save(path);
    }
    EXPECT_FALSE(savedAgain);
    EXPECT_EQ(ReadBytes(path), Bytes({0, 0, 1, 0}));
}

TEST_F(ScrapFile, ReplacingAScrapKeepsItsPlaceAndRewritesItsFile)
{
    AddShapesScrap(lib, "more");
    // The dialog asks whether to replace "SHAPES"; Yes.
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::IDYES; });
    VlxObjectList one{HostObject(kKindRect, {0, 0, 500, 500})};
    AnswerNameDialogs("shapes");
    LONG index = -1;
    ASSERT_EQ(lib->AddScrap(&one, &index), S_OK);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(ScrapNames(lib), (std::vector<std::string>{"shapes", "more"}));
    EXPECT_EQ(Le32(ReadBytes(root + "lib/shapes.vls"), 16), 1);
    VlxObjectList none;
    EXPECT_EQ(lib->AddScrap(&none, &index), E_FAIL);
}
