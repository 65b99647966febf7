// The scrap file: its bytes, reading it back, the version its objects are read in, and
// what a damaged or cut file gives.
#include "platform/archive/ByteStream.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/TaskMemory.h"
#include "common/YmrCntrItem.h"
#include "services/scrapbook/ScrapFile.h"
#include "services/scrapbook/api/testing/ScrapbookFixture.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// Overwrites four bytes in place and does not grow the vector, so at + 4 must not pass its end.
void SetLe32(Bytes& bytes, size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

// A fault the archive itself reports, at the offset where its read failed.
constexpr int64_t kArchiveOffset = INT64_MIN;

// Inputs the fuzz target found, kept in its corpus.
Bytes CorpusFile(const std::string& name)
{
    // VLX_TEST_DATA must be set, because a std::string cannot be made from a null pointer. The
    // corpus is found relative to that folder.
    return ReadBytes(std::string(std::getenv("VLX_TEST_DATA")) + "/../../../../fuzz/corpus/scrap_file/" + name);
}

} // namespace

// Every test starts with one scrapbook holding the scrap "shapes", and with the bytes of its file
// in saved. Damaged inputs are made by changing copies of those bytes, so the offsets used in the
// tests refer to this file.
class ScrapFile : public ScrapbookTest {
protected:
    void SetUp() override
    {
        ScrapbookTest::SetUp();
        MakeLibs({"lib"});
        lib = collection->ScrapLib(0);
        AddShapesScrap(lib, "shapes");
        // Must follow AddShapesScrap, which writes the file read here.
        saved = ReadBytes(root + "lib/shapes.vls");
    }

    // Reads bytes into scrap through a document like the collection's.
    bool Read(const Bytes& bytes, ScrapContent& scrap, std::string* why = nullptr, int64_t* at = nullptr)
    {
        plat::MemoryStream input(bytes);
        plat::com::LastError error;
        // The error object is new for each call, so message and offset belong to this read alone.
        // The host document is shared, and a read can change the version it is set to.
        const bool read = ReadScrap(hostDocument.Get(), input, scrap, error);
        if (why) *why = error.Message();
        if (at) *at = error.Offset();
        return read;
    }

    CMagpieLib* lib = nullptr;
    Bytes saved;
};

TEST_F(ScrapFile, ASavedScrapHoldsSignatureVersionHeaderAndObjects)
{
    // Guards the fixed offsets below. The fixed part is 8 signature bytes, 4 for the version, 4
    // for the header length, 36 of header and 4 for the item count: 56 in all.
    ASSERT_GT(saved.size(), kScrapFixedBytes);
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 8), Bytes({0x46, 0xAD, 0xF9, 0x8E, 0x72, 0xD6, 0x3B, 0xCE}));
    LONG version = 0;
    hostDocument->GetHeaderVersion(&version);
    EXPECT_EQ(Le32(saved, 8), version);
    EXPECT_EQ(Le32(saved, 12), 36);
    // The header begins at 16 with the object count, followed by the position rectangle at 20 to
    // 35.
    EXPECT_EQ(Le32(saved, 16), 2);
    // The position rectangle is the union of the two shapes.
    EXPECT_EQ(Le32(saved, 20), 1000);
    EXPECT_EQ(Le32(saved, 24), 1000);
    EXPECT_EQ(Le32(saved, 28), 3000);
    EXPECT_EQ(Le32(saved, 32), 2000);
    EXPECT_EQ(Le32(saved, 52), 0); // no OLE items
    // With no items between them, the first object follows the item count directly and begins with
    // its kind.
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
    // The addresses are compared: GetScrapInfo hands out the scrap's own list, not a copy.
    EXPECT_EQ(objects, &scrap->Objects());
    EXPECT_EQ(position, plat::Rect(1000, 1000, 3000, 2000));

    ASSERT_TRUE(scrap->Save(base + "/again.vls"));
    // Equal bytes after reading and saving again show that nothing was lost or changed on the way,
    // including fields not checked one by one above.
    EXPECT_EQ(ReadBytes(base + "/again.vls"), saved);
}

TEST_F(ScrapFile, AFileOfVersion0x10000IsReadInTheLayoutOf0x20001)
{
    Bytes old = saved;
    SetLe32(old, 8, 0x10000);
    ScrapContent scrap;
    // The result is not checked, as the objects in these bytes were written in the document's
    // current layout. What counts is the version the document is left with, read from the first
    // setup value.
    Read(old, scrap);
    int32_t setup[16] = {};
    hostDocument->GetDocSetup(setup);
    EXPECT_EQ(setup[0], 0x20001);
}

TEST_F(ScrapFile, DamagedFilesAreRefusedLeavingTheScrapAsItWas)
{
    // One byte less than the fixed part, the longest file that must fail on its size alone.
    Bytes shortFile(saved.begin(), saved.begin() + 55);
    Bytes longHeader = saved;
    SetLe32(longHeader, 12, 40);
    Bytes manyObjects = saved;
    // 1 << 20 is 1048576, the number quoted in the expected message. The reader must compare it
    // with the bytes left before it trusts the count.
    SetLe32(manyObjects, 16, 1 << 20);
    Bytes manyItems = saved;
    SetLe32(manyItems, 52, 1 << 20);
    Bytes negativeItems = saved;
    SetLe32(negativeItems, 52, -1);
    // One item whose byte length runs past the end of the file.
    Bytes longItem = saved;
    SetLe32(longItem, 52, 1);
    // With the item count set to 1, the four bytes at 56, otherwise the kind of the first object,
    // are read as the length of item 0.
    SetLe32(longItem, 56, 1 << 20);
    // Item counts the bytes left could hold, until the first item takes most of them.
    const Bytes overrunAtSecond = CorpusFile("ole-items-overrun-at-the-second.vls");
    const Bytes overrunAtFifth = CorpusFile("ole-items-overrun-at-the-fifth.vls");
    ASSERT_FALSE(overrunAtSecond.empty());
    ASSERT_FALSE(overrunAtFifth.empty());
    // Ten bytes off the end leave object 0 whole and break off inside object 1.
    Bytes cut(saved.begin(), saved.end() - 10);
    Bytes foreign = saved;
    foreign[0] = 0;
    const struct {
        const char* name;
        // A reference, so the byte vectors above must stay named locals that outlive the table.
        const Bytes& bytes;
        const char* why;
        int64_t at;
    } cases[] = {
        {"shorter than its fixed part", shortFile, "Scrap file: shorter than the 56-byte fixed part", 0},
        {"header block not 36 bytes", longHeader, "Scrap file: header block length is not 36", 12},
        {"more objects than bytes", manyObjects, "Scrap file: object count 1048576 exceeds the bytes left", 16},
        {"more OLE items than bytes", manyItems, "Scrap file: OLE item count 1048576 exceeds the bytes left", 52},
        {"negative OLE item count", negativeItems, "Scrap file: OLE item count -1 exceeds the bytes left", 52},
        {"OLE item longer than the file", longItem, "Scrap file: OLE item 0 length 1048576 exceeds", 56},
        {"OLE items overrun at the second", overrunAtSecond, "Scrap file: OLE item 1 needs 8 bytes, 3 left", 132},
        {"OLE items overrun at the fifth", overrunAtFifth, "Scrap file: OLE item 4 needs 8 bytes, 3 left", 156},
        {"not a scrap", foreign, "Scrap file: no scrap signature", 0},
        {"cut in the second object", cut, "Scrap file object 1", kArchiveOffset},
    };
    ScrapContent scrap;
    // A good read first gives the scrap contents that a failed read could spoil. The same scrap
    // then goes through all the cases, so each one also starts from what the last one left.
    ASSERT_TRUE(Read(saved, scrap));
    const VlxObjectList objects = scrap.objects;
    const ScrapHeader header = scrap.header;
    for (const auto& c : cases) {
        std::string why;
        int64_t at = -1;
        EXPECT_FALSE(Read(c.bytes, scrap, &why, &at)) << c.name;
        EXPECT_EQ(scrap.objects, objects) << c.name;
        EXPECT_EQ(scrap.header, header) << c.name;
        EXPECT_TRUE(scrap.items.empty()) << c.name;
        // Only the beginning of the message is compared, so the expected text may stop before
        // details that follow it.
        EXPECT_EQ(why.substr(0, std::strlen(c.why)), c.why) << c.name;
        // For a fault reported by the archive the offset is not compared.
        if (c.at != kArchiveOffset) {
            EXPECT_EQ(at, c.at) << c.name;
        }
    }
}

// The same promise one level up: Load must read into something apart and take it over only on
// success, since objects, header and items are compared after each failure.
TEST_F(ScrapFile, AFailedLoadLeavesTheScrapAndItsScrapbookAsTheyWere)
{
    CMagpieObj* scrap = lib->Scrap(0);
    const VlxObjectList objects = scrap->Objects();
    const ScrapHeader header = scrap->Header();
    ASSERT_EQ(objects.size(), 2u);
    const Bytes cut(saved.begin(), saved.end() - 10);
    const std::string path = base + "/damaged.vls";
    const struct {
        // Held by value here, because the corpus files are temporaries that would be gone after
        // the table is built.
        Bytes bytes;
        const char* why;
    } cases[] = {
        {cut, "Scrap file object 1"},
        {CorpusFile("ole-items-overrun-at-the-second.vls"), "Scrap file: OLE item 1 needs 8 bytes"},
        {CorpusFile("ole-items-overrun-at-the-fifth.vls"), "Scrap file: OLE item 4 needs 8 bytes"},
    };
    for (const auto& c : cases) {
        WriteBytes(path, c.bytes);
        EXPECT_FALSE(scrap->Load(path)) << c.why;
        EXPECT_EQ(scrap->Objects(), objects) << c.why;
        EXPECT_EQ(scrap->Header(), header) << c.why;
        EXPECT_TRUE(scrap->OleItems().empty()) << c.why;
        char* message = nullptr;
        int64_t at = -1;
        EXPECT_EQ(scrap->GetLastErrorInfo(&message, &at), S_OK);
        const std::string why = message ? message : "";
        // The caller owns the message and frees it with TaskMemFree, after its text has been
        // copied into why.
        plat::TaskMemFree(message);
        EXPECT_EQ(why.substr(0, std::strlen(c.why)), c.why);
    }
    EXPECT_EQ(ScrapNames(lib), std::vector<std::string>{"shapes"});
    // The same pointer as before: a failed load neither removes nor replaces the scrap in its
    // scrapbook.
    EXPECT_EQ(lib->Scrap(0), scrap);
    // The scrap still saves what it held.
    ASSERT_TRUE(scrap->Save(base + "/again.vls"));
    EXPECT_EQ(ReadBytes(base + "/again.vls"), saved);
}

TEST_F(ScrapFile, AFailedSaveLeavesTheOldFileWhole)
{
    const std::string path = root + "lib/shapes.vls";
    // Four known bytes stand in for the old file, so a save that wrote even part of its data over
    // them would show.
    WriteBytes(path, {0, 0, 1, 0});
    bool savedAgain = true;
    {
        // The limit of 64 bytes is below the size of the scrap, so writing fails midway. The inner
        // block lifts it before the checks, which may need to write output of their own.
        const ScopedFileSizeLimit limit(64);
        savedAgain = lib->Scrap(0)->Save(path);
    }
    EXPECT_FALSE(savedAgain);
    EXPECT_EQ(ReadBytes(path), Bytes({0, 0, 1, 0}));
}

TEST_F(ScrapFile, ReplacingAScrapKeepsItsPlaceAndRewritesItsFile)
{
    // A second scrap makes the position meaningful: the replaced one must stay at 0 and not move
    // behind "more".
    AddShapesScrap(lib, "more");
    // The dialog asks whether to replace "SHAPES"; Yes.
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::IDYES; });
    VlxObjectList one{HostObject(kKindRect, {0, 0, 500, 500})};
    AnswerNameDialogs("shapes");
    LONG index = -1;
    ASSERT_EQ(lib->AddScrap(&one, &index), S_OK);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(ScrapNames(lib), (std::vector<std::string>{"shapes", "more"}));
    // The object count in the file drops from 2 to 1, which shows that the file was rewritten and
    // not only the list in memory.
    EXPECT_EQ(Le32(ReadBytes(root + "lib/shapes.vls"), 16), 1);
    VlxObjectList none;
    // An empty selection is refused, so no scrap without objects can be made this way.
    EXPECT_EQ(lib->AddScrap(&none, &index), E_FAIL);
}
