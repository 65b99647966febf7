// Embedded OLE objects and their container items in the designer.
#include "common/YmrCntrItem.h"
#include "designer/model/tests/ModelTestShapes.h"
#include "objects/api/IOleItemObject.h"
#include "platform/archive/Archive.h"

#include <memory>

TEST(ContainerItem, NewItemRectangleAndStoredHostIdentifier)
{
    CYmrCntrItem item;
    // A new item starts at (250, 250) and is 4000 wide and 3000 high.
    EXPECT_EQ(item.GetItemRect(), plat::Rect(250, 250, 4250, 3250));
    item.SetClientData({0xAA, 0xBB});
    item.SetHostId(0x01020304);
    plat::MemoryStream stream;
    {
        plat::Archive out(stream, plat::Archive::Mode::Store);
        item.Serialize(out);
        // The archive must hand its buffered bytes to the stream before the stream is read below.
        out.Flush();
    }
    // The client data comes first, without a length, then the identifier with its low byte first:
    // 0x01020304 is stored as 04 03 02 01.
    EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{0xAA, 0xBB, 0x04, 0x03, 0x02, 0x01}));
    CYmrCntrItem loaded;
    // As the stream holds no length, the client data must have its size before loading. With
    // another size the identifier would be read from the wrong offset.
    loaded.SetClientData(std::vector<uint8_t>(2));
    plat::MemoryStream in(stream.Bytes());
    plat::Archive archive(in, plat::Archive::Mode::Load);
    loaded.Serialize(archive);
    EXPECT_EQ(loaded.GetHostId(), 0x01020304);
    EXPECT_EQ(loaded.GetClientData(), (std::vector<uint8_t>{0xAA, 0xBB}));
}

TEST_F(ModelTest, OleCloneSharesTheItemWhichOutlivesBoth)
{
    // The test owns the item; the OLE objects are given a plain pointer to it.
    auto item = std::make_unique<CYmrCntrItem>();
    CVlxObjectBase* source = document->MakeRect(kKindOle, {100, 100, 600, 500}, false);
    item->SetHostId(source->Core()->GetId());
    item->SetHost(QueryObjectInterface<IRectStyle>(source, IID_IRectStyle).Get());
    QueryObjectInterface<IOleItemObject>(source, IID_IOleItemObject)->SetClientItem(item.get());
    CVlxObjectBase* clone = Ex(source)->Clone(0);
    ASSERT_NE(clone, nullptr);
    CYmrCntrItem* fromSource = nullptr;
    CYmrCntrItem* fromClone = nullptr;
    QueryObjectInterface<IOleItemObject>(source, IID_IOleItemObject)->GetClientItem(&fromSource);
    QueryObjectInterface<IOleItemObject>(clone, IID_IOleItemObject)->GetClientItem(&fromClone);
    EXPECT_EQ(fromSource, item.get());
    EXPECT_EQ(fromClone, item.get());
    // Cloning moves the host over to the clone, although both objects still return the same item.
    EXPECT_EQ(item->GetHost(), QueryObjectInterface<IRectStyle>(clone, IID_IRectStyle).Get());
    delete source;
    delete clone;
    // The item and the host it holds stay valid until the document's list frees the item.
    plat::Rect r;
    EXPECT_EQ(item->GetHost()->GetRect(&r), S_OK);
    EXPECT_EQ(r, plat::Rect(100, 100, 600, 500));
}
