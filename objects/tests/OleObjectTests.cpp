// The OLE object: its record (the rectangle's and a placeholder word), its link to the
// host's item, the framed placeholder it draws in the item's place, and copying.
#include "objects/CVlxOleObjCo.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TestDocument.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/Runtime.h"
#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// The host's items are opaque to the object; any address stands for one.
CYmrCntrItem* FakeItem(int& storage) { return reinterpret_cast<CYmrCntrItem*>(&storage); }

plat::ComPtr<CVlxOleObjCo> OleObject(IFileComponent* document, const plat::Rect& area)
{
    auto object = NewObject<CVlxOleObjCo>();
    object->SetDocument(document);
    object->SetRect(&area);
    const LONG thinBlackLine[4] = {1, 0, 0, 0};
    object->SetLineStyle(thinBlackLine);
    return object;
}

TEST(OleObject, RecordRoundTripsByteForByteAndEndsInThePlaceholderWord)
{
    auto document = plat::ComPtr<TestDocument>::Attach(new TestDocument());
    auto object = OleObject(document.Get(), {100, 200, 900, 700});
    object->SetId(17);
    object->SetTitle("Chart");
    const std::vector<uint8_t> bytes = StoreRecord(static_cast<IDrawObject*>(object.Get()));
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), std::vector<uint8_t>(4, 0xFF));

    auto loaded = NewObject<CVlxOleObjCo>();
    loaded->SetDocument(static_cast<IFileComponent*>(document.Get()));
    EXPECT_EQ(LoadRecord(static_cast<IDrawObject*>(loaded.Get()), bytes), bytes.size());
    EXPECT_EQ(StoreRecord(static_cast<IDrawObject*>(loaded.Get())), bytes);
    EXPECT_EQ(loaded->GetId(), 17);

    // Whatever word a writer left there is read and dropped.
    std::vector<uint8_t> other = bytes;
    std::memcpy(other.data() + other.size() - 4, "\x78\x56\x34\x12", 4);
    auto third = NewObject<CVlxOleObjCo>();
    third->SetDocument(static_cast<IFileComponent*>(document.Get()));
    EXPECT_EQ(LoadRecord(static_cast<IDrawObject*>(third.Get()), other), other.size());
    EXPECT_EQ(StoreRecord(static_cast<IDrawObject*>(third.Get())), bytes);

    // A record cut inside the word is refused, not read past its end.
    other.pop_back();
    EXPECT_THROW(LoadRecord(static_cast<IDrawObject*>(third.Get()), other), plat::ArchiveException);
}

TEST(OleObject, HoldsTheHostItemWithoutOwningIt)
{
    plat::ComPtr<IUnknown> created;
    ASSERT_EQ(plat::com::CreateInstanceByProgId("Shapewell.VlxOleObjCo", IID_IUnknown, created.PutVoid()), S_OK);
    plat::ComPtr<IOleItemObject> ole;
    ASSERT_EQ(created->QueryInterface(IID_IOleItemObject, ole.PutVoid()), S_OK);
    plat::ComPtr<IDrawObject> draw;
    ASSERT_EQ(created->QueryInterface(IID_IDrawObject, draw.PutVoid()), S_OK);
    EXPECT_FALSE(draw->IsDataField());
    EXPECT_EQ(draw->RegisterField(), 1);

    int storage = 0;
    EXPECT_EQ(ole->GetClientItem(nullptr), E_FAIL);
    CYmrCntrItem* got = FakeItem(storage);
    ASSERT_EQ(ole->GetClientItem(&got), S_OK);
    EXPECT_EQ(got, nullptr);
    ASSERT_EQ(ole->SetClientItem(FakeItem(storage)), S_OK);
    ole->GetClientItem(&got);
    EXPECT_EQ(got, FakeItem(storage));

    // An empty frame by default: nothing fills the rectangle.
    plat::ComPtr<ILineFill> fill;
    ASSERT_EQ(created->QueryInterface(IID_ILineFill, fill.PutVoid()), S_OK);
    LONG words[3] = {};
    fill->GetFill(words);
    EXPECT_EQ(words[1], kNoBackground);
    EXPECT_EQ(words[2], kPlainPattern);
}

// A 40 x 30 object at (10,10) drawn 1:1 into a white image.
class OleDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<TestDocument>::Attach(new TestDocument());
        object = OleObject(document.Get(), {10, 10, 50, 40});
        NewTarget();
    }
    void NewTarget(bool printing = false)
    {
        image = QImage(80, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        dc = plat::DeviceContext::ForImage(&image);
        dc->m_bPrinting = printing;
    }
    QRgb Pixel(int x, int y)
    {
        dc.reset();
        return image.pixel(x, y) & 0xFFFFFF;
    }
    // The placeholder: grey diagonals crossing in the middle, inside the black frame.
    void ExpectFramedPlaceholder(QRgb grey = 0x808080)
    {
        EXPECT_EQ(Pixel(30, 25), grey);      // where the diagonals cross
        EXPECT_EQ(Pixel(10, 25), 0x000000u); // left side of the frame
        EXPECT_EQ(Pixel(40, 14), 0xFFFFFFu); // inside, off the diagonals
        EXPECT_EQ(Pixel(60, 60), 0xFFFFFFu); // outside
    }

    plat::ComPtr<TestDocument> document;
    plat::ComPtr<CVlxOleObjCo> object;
    QImage image;
    std::unique_ptr<plat::DeviceContext> dc;
    int itemStorage = 0;
};

TEST_F(OleDrawing, DrawsAFramedPlaceholderWithOrWithoutItem)
{
    ASSERT_EQ(object->Draw(dc.get(), nullptr, 0, 0), S_OK);
    ExpectFramedPlaceholder();

    NewTarget();
    object->SetClientItem(FakeItem(itemStorage));
    ASSERT_EQ(object->Draw(dc.get(), nullptr, 0, 0), S_OK);
    ExpectFramedPlaceholder();

    // Printing draws the same; a clip that misses the object draws nothing.
    NewTarget(true);
    ASSERT_EQ(object->Print(dc.get(), nullptr, 0, 0), S_OK);
    ExpectFramedPlaceholder();
    NewTarget();
    const plat::Rect away{500, 500, 600, 600};
    EXPECT_EQ(object->Draw(dc.get(), &away, 0, 0), E_FAIL);
    EXPECT_EQ(object->Print(dc.get(), &away, 0, 0), E_FAIL);
    EXPECT_EQ(Pixel(30, 25), 0xFFFFFFu);
}

TEST_F(OleDrawing, QuickViewAndFillOutMode)
{
    // Quick view: without an item only the outline, with one the whole placeholder.
    document->quickView = TRUE;
    EXPECT_EQ(object->Draw(dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_EQ(Pixel(30, 25), 0xFFFFFFu);
    NewTarget();
    object->SetClientItem(FakeItem(itemStorage));
    ASSERT_EQ(object->Draw(dc.get(), nullptr, 0, 0), S_OK);
    ExpectFramedPlaceholder();

    // Fill-out mode: lightened on screen, nothing on paper.
    document->quickView = FALSE;
    document->workingMode = 1;
    document->fillOutMode = TRUE;
    NewTarget();
    ASSERT_EQ(object->Draw(dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_EQ(Pixel(30, 25), 0xE0E0E0u);
    EXPECT_EQ(Pixel(10, 25), 0xC0C0C0u);
    NewTarget(true);
    object->Print(dc.get(), nullptr, 0, 0);
    EXPECT_EQ(Pixel(30, 25), 0xFFFFFFu);
    EXPECT_EQ(Pixel(10, 25), 0xFFFFFFu);
}

TEST(OleObject, CopyingNeverSharesAnItem)
{
    auto document = plat::ComPtr<TestDocument>::Attach(new TestDocument());
    int sourceStorage = 0;
    int ownStorage = 0;
    auto source = OleObject(document.Get(), {1, 2, 3, 4});
    source->SetClientItem(FakeItem(sourceStorage));

    // A duplicate would need a clone of the item; the copy keeps its geometry, no item.
    auto duplicate = OleObject(document.Get(), {0, 0, 9, 9});
    duplicate->SetClientItem(FakeItem(ownStorage));
    EXPECT_EQ(duplicate->CopyFrom(static_cast<IDrawObject*>(source.Get()), FALSE), E_FAIL);
    CYmrCntrItem* item = nullptr;
    duplicate->GetClientItem(&item);
    EXPECT_EQ(item, nullptr);
    plat::Rect rect;
    duplicate->GetRect(&rect);
    EXPECT_EQ(rect, (plat::Rect{1, 2, 3, 4}));

    // Restoring the same object, or copying one without an item, keeps the own item.
    auto restored = OleObject(document.Get(), {0, 0, 9, 9});
    restored->SetClientItem(FakeItem(ownStorage));
    EXPECT_EQ(restored->CopyFrom(static_cast<IDrawObject*>(source.Get()), TRUE), S_OK);
    restored->GetClientItem(&item);
    EXPECT_EQ(item, FakeItem(ownStorage));
    source->SetClientItem(nullptr);
    EXPECT_EQ(restored->CopyFrom(static_cast<IDrawObject*>(source.Get()), FALSE), S_OK);
    restored->GetClientItem(&item);
    EXPECT_EQ(item, FakeItem(ownStorage));
}

} // namespace
