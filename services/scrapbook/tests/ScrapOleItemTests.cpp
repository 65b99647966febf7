// OLE objects in a scrap: the container item goes into the scrap file with its bytes and
// the identifier of its object, and comes back to that object when the scrap is read.
#include "common/YmrCntrItem.h"
#include "objects/api/IOleItemObject.h"
#include "services/scrapbook/api/testing/ScrapbookFixture.h"

namespace {

// Gives null both for an object without the OLE interface and for one that has no item. The
// pointer is borrowed: nothing here releases it.
CYmrCntrItem* ItemOf(CVlxObjectBase* object)
{
    plat::ComPtr<IOleItemObject> ole;
    object->Core()->QueryInterface(IID_IOleItemObject, ole.PutVoid());
    CYmrCntrItem* item = nullptr;
    if (ole) ole->GetClientItem(&item);
    return item;
}

const std::vector<uint8_t> kItemBytes{0x01, 0x00, 0x00, 0x00, 0xC0, 0xFF, 0xEE, 0x10, 0x20};

} // namespace

// Every test starts with an OLE object in the host document whose item is sourceItem. The item
// carries the object's identifier and the object points back to the item, and a scrap has to
// rebuild both directions for its own copy.
class ScrapOleItem : public ScrapbookTest {
protected:
    void SetUp() override
    {
        ScrapbookTest::SetUp();
        MakeLibs({"lib"});
        lib = collection->ScrapLib(0);
        ole = HostObject(kKindOle, {100, 100, 2100, 1100});
        sourceItem.SetClientData(kItemBytes);
        // The object must exist before this line, as its identifier is what ties the item to it.
        sourceItem.SetHostId(ole->Core()->GetId());
        plat::ComPtr<IOleItemObject> link;
        ole->Core()->QueryInterface(IID_IOleItemObject, link.PutVoid());
        link->SetClientItem(&sourceItem);
    }
    CMagpieLib* lib = nullptr;
    CVlxObjectBase* ole = nullptr;
    CYmrCntrItem sourceItem;
};

TEST_F(ScrapOleItem, AnOleObjectsItemGoesThroughTheScrapFileUnchanged)
{
    VlxObjectList objects{ole, HostObject(kKindRect, {0, 0, 500, 500})};
    AnswerNameDialogs("ole");
    LONG index = -1;
    ASSERT_EQ(lib->AddScrap(&objects, &index), S_OK);
    CMagpieObj* taken = lib->Scrap(size_t(index));
    ASSERT_EQ(taken->Objects().size(), 2u);
    const LONG id = taken->Objects()[0]->Core()->GetId();
    CYmrCntrItem* copied = ItemOf(taken->Objects()[0]);
    ASSERT_NE(copied, nullptr);
    // The scrap gets an item of its own, so later changes to the host's item do not reach it.
    EXPECT_NE(copied, &sourceItem);
    // The copy refers to the object in the scrap, not to the one it was taken from.
    EXPECT_EQ(copied->GetHostId(), id);

    // One item: its byte length, its bytes, the identifier of its object; then the objects.
    const Bytes file = ReadBytes(root + "lib/ole.vls");
    // With nine item bytes this is 73: 56 for the fixed part, 4 for the length, 9 bytes and 4 for
    // the identifier. The first object starts there, so the identifier is at 69.
    ASSERT_GT(file.size(), 64 + kItemBytes.size());
    EXPECT_EQ(Le32(file, 52), 1);
    EXPECT_EQ(Le32(file, 56), int32_t(kItemBytes.size()));
    EXPECT_EQ(Bytes(file.begin() + 60, file.begin() + 60 + std::ptrdiff_t(kItemBytes.size())), kItemBytes);
    EXPECT_EQ(Le32(file, 60 + kItemBytes.size()), id);
    EXPECT_EQ(Le32(file, 64 + kItemBytes.size()), kKindOle);

    // A new collection has only the files to go by, so what it holds must have come from the disk.
    auto other = NewCollection();
    ASSERT_TRUE(other->Init(root));
    CMagpieObj* read = other->ScrapLib(0)->Scrap(0);
    ASSERT_EQ(read->Objects().size(), 2u);
    CYmrCntrItem* item = ItemOf(read->Objects()[0]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetClientData(), kItemBytes);
    // Compared with the identifier the object has after reading, because the link between the two
    // is what matters, not the number.
    EXPECT_EQ(item->GetHostId(), read->Objects()[0]->Core()->GetId());
    ASSERT_TRUE(read->Save(base + "/again.vls"));
    // Saving again gives the same bytes, so the item data and the identifiers went through the
    // read unchanged.
    EXPECT_EQ(ReadBytes(base + "/again.vls"), file);
}

TEST_F(ScrapOleItem, AnOleObjectWithoutAnItemHasNoneAfterTheScrap)
{
    plat::ComPtr<IOleItemObject> link;
    ole->Core()->QueryInterface(IID_IOleItemObject, link.PutVoid());
    // Undoes the link made in SetUp, so the object itself is OLE but has nothing to store.
    link->SetClientItem(nullptr);
    VlxObjectList objects{ole};
    AnswerNameDialogs("bare");
    LONG index = -1;
    ASSERT_EQ(lib->AddScrap(&objects, &index), S_OK);
    // No entry is written for it, not even an empty one.
    EXPECT_EQ(Le32(ReadBytes(root + "lib/bare.vls"), 52), 0);
    auto other = NewCollection();
    ASSERT_TRUE(other->Init(root));
    ASSERT_EQ(other->ScrapLib(0)->Scrap(0)->Objects().size(), 1u);
    EXPECT_EQ(ItemOf(other->ScrapLib(0)->Scrap(0)->Objects()[0]), nullptr);
}
