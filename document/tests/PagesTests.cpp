// Pages and layers of a document: their records as stored, their backgrounds, object
// lookup and the repeats their data needs.
#include "document/tests/FormFileTestSupport.h"

#include "common/ArchiveBlocks.h"

#include <gtest/gtest.h>

#include <cstring>

using formtest::FileDocument;
using formtest::Int32At;

namespace {

// Serialize works in both directions and the archive's mode picks which; LoadInto is the
// counterpart with the same call.
std::vector<uint8_t> StorePage(CVlxPageBase& page)
{
    plat::MemoryStream stream;
    plat::Archive archive(stream, plat::Archive::Mode::Store);
    page.Serialize(archive);
    return stream.TakeBytes();
}

void LoadInto(CVlxPageBase& page, const std::vector<uint8_t>& bytes)
{
    plat::MemoryStream stream(bytes);
    plat::Archive archive(stream, plat::Archive::Mode::Load);
    page.Serialize(archive);
}

bool IsNewBackground(const BackgroundBlock& block)
{
    // The whole block is compared byte by byte, so leftover characters behind a short text would
    // count as a difference too.
    const BackgroundBlock fresh = NewBackgroundBlock();
    return std::memcmp(&block, &fresh, sizeof block) == 0;
}

} // namespace

TEST(Pages, NewPageAndLayerDefaults)
{
    const FileDocument doc;
    CVlxPageBase* page = doc.AddPage();
    EXPECT_STREQ(page->GetRecord()->name, "Page");
    EXPECT_EQ(page->GetRecord()->repeatFlag, 0);
    EXPECT_EQ(page->GetRecord()->usesDocBackground, 1);
    EXPECT_TRUE(IsNewBackground(*page->GetBackground()));
    EXPECT_EQ(page->GetBackground()->colour, -2);
    EXPECT_EQ(page->GetCurrentLayerIndex(), 0);
    EXPECT_EQ(page->GetRepeatCount(), 0);
    EXPECT_EQ(page->GetOwner(), doc.Get());
    ASSERT_EQ(page->GetLayerList()->size(), 1u);
    CVlxLayerBase* layer = (*page->GetLayerList())[0];
    EXPECT_STREQ(layer->GetRecord()->name, "Layer");
    EXPECT_EQ(layer->GetRecord()->visible, 1);
    EXPECT_TRUE(layer->GetObjectList()->empty());
}

TEST(Pages, PageRecordLayoutKeepsAResetBackgroundWhenUsingTheDocuments)
{
    const FileDocument doc;
    CVlxPageBase* page = doc.AddPage();
    std::strcpy(page->GetRecord()->name, "Front");
    CVlxLayerBase* layer = (*page->GetLayerList())[0];
    doc.AddRect(layer, {10, 20, 30, 40});
    const std::vector<uint8_t> bytes = StorePage(*page);

    // A length stands before its block: the page record fills bytes 4 to 79, the background 84 to
    // 395 and the layer record 408 to 479. A change in a block's size therefore moves the offsets
    // behind it.
    EXPECT_EQ(Int32At(bytes, 0), 76);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data()) + 8, "Front");
    EXPECT_EQ(Int32At(bytes, 76), 1); // uses the document background
    EXPECT_EQ(Int32At(bytes, 80), 312);
    BackgroundBlock stored;
    std::memcpy(&stored, bytes.data() + 84, sizeof stored);
    EXPECT_TRUE(IsNewBackground(stored));
    EXPECT_EQ(Int32At(bytes, 396), 0); // no picture bytes
    EXPECT_EQ(Int32At(bytes, 400), 1); // one layer
    EXPECT_EQ(Int32At(bytes, 404), 72);
    EXPECT_EQ(Int32At(bytes, 408), 1); // visible
    EXPECT_EQ(Int32At(bytes, 480), 1); // one object
    EXPECT_EQ(Int32At(bytes, 484), 3); // its kind, then its own record

    // Loading replaces the layers with the stored ones.
    CVlxPageBase* other = doc.AddPage();
    (*other->GetLayerList())[0]->GetRecord()->visible = 0;
    LoadInto(*other, bytes);
    EXPECT_STREQ(other->GetRecord()->name, "Front");
    ASSERT_EQ(other->GetLayerList()->size(), 1u);
    CVlxLayerBase* loaded = (*other->GetLayerList())[0];
    // This layer was hidden before the load, so the 1 must come from the bytes.
    EXPECT_EQ(loaded->GetRecord()->visible, 1);
    ASSERT_EQ(loaded->GetObjectList()->size(), 1u);
    CVlxObjectBase* object = loaded->GetObjectList()->front();
    // The object must point to the new layer, not to the one it was stored from.
    EXPECT_EQ(object->Core()->GetLayer(), loaded);
    // Storing again gives the same bytes, so the load lost nothing that the record holds.
    EXPECT_EQ(StorePage(*other), bytes);
}

TEST(Pages, SetBackgroundSwitchesBetweenOwnAndDocumentBackground)
{
    const FileDocument doc;
    CVlxPageBase* page = doc.AddPage();
    BackgroundBlock own;
    own.colour = 0x0000FF;
    own.kind = BackgroundBlock::kPicture;
    own.embedded = 1;
    std::strcpy(own.picturePath, "/nonexistent/folder/paper.png");
    page->SetBackground(&own);
    EXPECT_EQ(page->GetRecord()->usesDocBackground, 0);
    EXPECT_EQ(page->GetBackground()->colour, 0x0000FF);
    // An embedded picture whose file cannot be read stores no bytes.
    const std::vector<uint8_t> bytes = StorePage(*page);
    // The background block has a fixed size, so the byte count sits at 396 as it does for a new
    // page.
    EXPECT_EQ(Int32At(bytes, 396), 0);

    // Null goes back to the document's background and also resets the page's own block, so no old
    // colour or path is left to be stored.
    page->SetBackground(nullptr);
    EXPECT_EQ(page->GetRecord()->usesDocBackground, 1);
    EXPECT_TRUE(IsNewBackground(*page->GetBackground()));
    EXPECT_EQ(page->Background().Image(), nullptr);
}

TEST(Pages, FindObjectAsksLayersInOrder)
{
    const FileDocument doc;
    CVlxPageBase* page = doc.AddPage();
    CVlxLayerBase* second = nullptr;
    doc->CreateLayer(&second);
    // The new layer is put on the page by hand, and its place in the list sets its place in the
    // search.
    page->GetLayerList()->push_back(second);
    CVlxLayerBase* first = (*page->GetLayerList())[0];

    CVlxObjectBase* a = doc.AddRect(first, {0, 0, 10, 10});
    CVlxObjectBase* b = doc.AddRect(second, {0, 0, 10, 10});
    CVlxObjectBase* c = doc.AddRect(second, {0, 0, 10, 10});
    a->Core()->SetId(5);
    b->Core()->SetId(7);
    // The identifier 5 now exists twice: the page stops at the first layer that has it, while the
    // second layer, asked itself, finds its own.
    c->Core()->SetId(5);

    EXPECT_EQ(page->FindObject(5, 0), a);
    EXPECT_EQ(page->FindObject(7, 0), b);
    EXPECT_EQ(second->FindObject(5, 0), c);
    EXPECT_EQ(page->FindObject(9, 0), nullptr);
    // A sub identifier names a table cell; a rectangle has none.
    EXPECT_EQ(page->FindObject(7, 3), nullptr);
    EXPECT_EQ(doc->FindObject(7, 0), b);
}

TEST(Pages, DataRepeatsOfPagesWithoutDataFields)
{
    const FileDocument doc;
    CVlxPageBase* page = doc.AddPage();
    // Run on the bare page and again with a rectangle: neither has a data field, so the count
    // stays 0.
    page->UpdateDataRepeats();
    EXPECT_EQ(page->GetDataRepeats(), 0);
    doc.AddRect((*page->GetLayerList())[0], {0, 0, 10, 10});
    page->UpdateDataRepeats();
    EXPECT_EQ(page->GetDataRepeats(), 0);
    EXPECT_EQ(page->GetRepeatCount(), 0);
}

TEST(Pages, LayerThatMeetsAnUnknownKindKeepsItsObjects)
{
    const FileDocument doc;
    CVlxPageBase* page = doc.AddPage();
    CVlxLayerBase* layer = (*page->GetLayerList())[0];
    doc.AddRect(layer, {1, 2, 3, 4});
    doc.AddRect(layer, {5, 6, 7, 8});

    plat::MemoryStream stream;
    plat::Archive store(stream, plat::Archive::Mode::Store);
    layer->Serialize(store);
    std::vector<uint8_t> bytes = stream.TakeBytes();
    // The first object's kind follows the record and the object count.
    ASSERT_EQ(Int32At(bytes, 80), 3);
    const int32_t unknownKind = 6;
    // Only the kind is overwritten, so the record and the count before it still read well and the
    // load fails at this field.
    std::memcpy(bytes.data() + 80, &unknownKind, 4);

    plat::MemoryStream input(bytes);
    plat::Archive load(input, plat::Archive::Mode::Load);
    try {
        layer->Serialize(load);
        ADD_FAILURE() << "an uncreatable kind was accepted";
    } catch (const plat::ArchiveException& e) {
        EXPECT_EQ(e.GetCause(), plat::ArchiveException::Cause::BadClass);
        // The offset is where the kind begins, not where reading stopped after its 4 bytes.
        EXPECT_EQ(e.Offset(), 80u);
    }
    // The load went into the layer that already held both rectangles; a failure part way must not
    // cost it them.
    EXPECT_EQ(layer->GetObjectList()->size(), 2u);
}
