/*
 * Pins down the byte layout of a rectangle's record and the rules for loading records that are
 * old, cut short or of unusual block lengths. A record is a chain of blocks, each led by its
 * length: core, data binding, rectangle, line and fill, with the bytes of the texts in front of
 * the last three. Tests store an object, compare or edit the bytes, load them into another object
 * and look at its fields or store it again. The document's version takes part in loading, so an
 * object gets its document before it loads.
 */
#include "objects/CVlxRectObjCo.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TestDocument.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Core, binding, rectangle, line and fill, each with its 4-byte length: 192 bytes for a rectangle
// without texts.
constexpr size_t kRectRecordSize = 4 + 68 + 4 + 20 + 4 + 56 + 4 + 16 + 4 + 12;

class RectangleRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<TestDocument>::Attach(new TestDocument());
        rect = NewObject<CVlxRectObjCo>();
        rect->SetDocument(static_cast<IFileComponent*>(document.Get()));
        rect->SetKind(kKindRect);
    }

    // A rectangle whose record has something in every field, the padding included.
    void FillEverything(CVlxRectObjCo& target)
    {
        ObjectCoreBlock core;
        core.kind = kKindRect;
        core.left = -10;
        core.right = 5000;
        core.bottom = 700;
        core.id = 42;
        core.flags = 0x1000 | kObjFlagPrintable | kObjFlagFillable | kObjFlagVisible | kObjFlagLocked;
        // Distinct values in each reserved byte also reveal bytes that were swapped or shifted.
        for (uint8_t i = 0; i < 16; ++i) core.reserved28[i] = static_cast<uint8_t>(0xA0 + i);
        core.shadowStyle = kShadowLowerRight;
        core.shadowWidthIndex = 9;
        core.padding54 = 0x5454;
        core.repeatRule = kRepeatFirst;
        core.padding62 = 0x6262;
        target.SetCoreData(&core);
        target.SetTitle("Name");
        target.SetDescription("Family name, as in the passport \xC3\xA9");
        target.SetPrompt("Type the name");
        const DataBindingBlock binding{kBindFormula, 17, 3, 1, 0x44};
        target.SetDataBinding(&binding);
        RectData data;
        data.rect = {-10, 0, 5000, 700, kSideLeft | kSideTop, 1, kCornerTopLeft, 100, 120, {1, 2, 3, 4}, 1};
        data.line = {35, 2, 0x00FF00, 5};
        data.fill = {0x123456, 0x00FFFF, 23};
        target.SetRectData(&data);
    }

    plat::ComPtr<TestDocument> document;
    plat::ComPtr<CVlxRectObjCo> rect;
};

TEST_F(RectangleRecord, NewRectangleWritesExactlyItsBlocksWithDefaults)
{
    const auto bytes = StoreRecord(static_cast<IObjComponent*>(rect.Get()));
    ASSERT_EQ(bytes.size(), kRectRecordSize);

    EXPECT_EQ(WordAt(bytes, 0), 68);
    EXPECT_EQ(WordAt(bytes, 4), kKindRect);
    EXPECT_EQ(WordAt(bytes, 4 + 24), 0x11);    // flags
    // Two 16-bit halves share this word, the shadow style in the low one and the width index in
    // the high one.
    EXPECT_EQ(WordAt(bytes, 4 + 44), 4 << 16); // shadow none, width index 4
    EXPECT_EQ(WordAt(bytes, 4 + 48), 0);       // title and description lengths
    EXPECT_EQ(WordAt(bytes, 4 + 56), 7);       // repeat rule
    EXPECT_EQ(WordAt(bytes, 4 + 64), kDefaultDataVersion);
    EXPECT_EQ(WordAt(bytes, 72), 20);
    for (size_t word = 0; word < 5; ++word) EXPECT_EQ(WordAt(bytes, 76 + 4 * word), 0);

    // The core takes 4 + 68 bytes and the binding 4 + 20, so the rectangle block starts at 96.
    const size_t rectAt = 96;
    EXPECT_EQ(WordAt(bytes, rectAt), 56);
    // Left, top, right and bottom, all four sides, frame flag 1, no corners, both radii 254, and
    // five zero words.
    const int32_t expectedRect[14] = {0, 0, 1, 1, 15, 1, 0, 254, 254, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ(WordAt(bytes, rectAt + 4 + 4 * i), expectedRect[i]) << "rect word " << i;
    const size_t lineAt = rectAt + 60;
    EXPECT_EQ(WordAt(bytes, lineAt), 16);
    const int32_t expectedLine[4] = {13, 0, 0, 3};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(WordAt(bytes, lineAt + 4 + 4 * i), expectedLine[i]) << "line word " << i;
    const size_t fillAt = lineAt + 20;
    EXPECT_EQ(WordAt(bytes, fillAt), 12);
    EXPECT_EQ(WordAt(bytes, fillAt + 4), 0x808080);
    EXPECT_EQ(WordAt(bytes, fillAt + 8), -2);
    EXPECT_EQ(WordAt(bytes, fillAt + 12), 16);
}

TEST_F(RectangleRecord, RoundTripKeepsEveryByte)
{
    FillEverything(*rect.Get());
    const auto first = StoreRecord(static_cast<IObjComponent*>(rect.Get()));
    // The texts add just their bytes, with no terminators: 4 for the title, 34 for the
    // description, whose last letter takes two, and 13 for the prompt.
    EXPECT_EQ(first.size(), kRectRecordSize + 4 + 34 + 13);

    auto loaded = NewObject<CVlxRectObjCo>();
    loaded->SetDocument(static_cast<IFileComponent*>(document.Get()));
    EXPECT_EQ(LoadRecord(static_cast<IObjComponent*>(loaded.Get()), first), first.size());
    EXPECT_EQ(StoreRecord(static_cast<IObjComponent*>(loaded.Get())), first);

    EXPECT_STREQ(loaded->GetTitle(), "Name");
    EXPECT_STREQ(loaded->GetPrompt(), "Type the name");
    EXPECT_TRUE(loaded->GetPrintable() && loaded->GetFillable() && loaded->GetVisible() && loaded->GetLocked());
    EXPECT_FALSE(loaded->GetShowPrompt());
    EXPECT_EQ(loaded->GetLoadedDataVersion(), kDefaultDataVersion);
}

// Every cut of a record fails the load with an archive error and leaves the object as it
// was before, byte for byte.
TEST_F(RectangleRecord, TruncatedRecordFailsAndLeavesObjectUnchanged)
{
    FillEverything(*rect.Get());
    const auto full = StoreRecord(static_cast<IObjComponent*>(rect.Get()));

    auto target = NewObject<CVlxRectObjCo>();
    target->SetDocument(static_cast<IFileComponent*>(document.Get()));
    target->SetTitle("Before");
    const auto before = StoreRecord(static_cast<IObjComponent*>(target.Get()));
    // Starts at 0, so an empty record has to fail as well, and stops one byte short of the full
    // record.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::vector<uint8_t> truncated(full.begin(), full.begin() + static_cast<ptrdiff_t>(cut));
        EXPECT_THROW(LoadRecord(static_cast<IObjComponent*>(target.Get()), truncated), plat::ArchiveException);
        // A fatal check, since the same target is used for all cuts and one partial load would
        // make the later ones fail too.
        ASSERT_EQ(StoreRecord(static_cast<IObjComponent*>(target.Get())), before);
        EXPECT_STREQ(target->GetTitle(), "Before");
    }
}

TEST_F(RectangleRecord, LoadingRulesOfOlderRecords)
{
    FillEverything(*rect.Get());
    auto bytes = StoreRecord(static_cast<IObjComponent*>(rect.Get()));
    // Word 60 of the core is written as 0 whatever the object held.
    ObjectCoreBlock core;
    rect->GetCoreData(&core);
    core.reserved60 = 0x77;
    core.flags = 0x13;
    rect->SetCoreData(&core);
    bytes = StoreRecord(static_cast<IObjComponent*>(rect.Get()));
    // The mask keeps only the 16-bit field at 60; the upper half of the word is padding with a
    // value of its own.
    EXPECT_EQ(WordAt(bytes, 4 + 60) & 0xFFFF, 0);

    // Documents of version 0x20003 and older carry no data version after the core.
    document->docVersion = 0x20003;
    auto old = NewObject<CVlxRectObjCo>();
    old->SetDocument(static_cast<IFileComponent*>(document.Get()));
    LoadRecord(static_cast<IObjComponent*>(old.Get()), bytes);
    // The bytes still hold a version word inside the core, but for this document version it is
    // ignored and 0 is reported.
    EXPECT_EQ(old->GetLoadedDataVersion(), 0);
    // Flags 0x13 give printable, fillable and visible, neither prompt nor lock.
    EXPECT_TRUE(old->GetPrintable() && old->GetFillable() && old->GetVisible());
    EXPECT_FALSE(old->GetShowPrompt() || old->GetLocked());

    // A rectangle block with frame flag 0 comes from an old file: no sides, corners or fill.
    const size_t frameFlagAt = bytes.size() - 12 - 4 - 16 - 4 - 56 + 20;
    std::memset(bytes.data() + frameFlagAt, 0, 4);
    LoadRecord(static_cast<IObjComponent*>(old.Get()), bytes);
    RectData data;
    old->GetRectData(&data);
    // The flag becomes 1 after loading. Sides, corners and background are dropped although the
    // record has them, while the foreground colour is kept.
    EXPECT_EQ(data.rect.frameFlag, 1);
    EXPECT_EQ(data.rect.sides, 0u);
    EXPECT_EQ(data.rect.corners, 0u);
    EXPECT_EQ(data.fill.background, kNoBackground);
    EXPECT_EQ(data.fill.pattern, kPlainPattern);
    EXPECT_EQ(data.fill.foreground, 0x123456u);
}

// Blocks written shorter keep the defaults of the missing fields; longer ones are cut and
// the next block still lines up.
TEST_F(RectangleRecord, ShortAndLongKindBlocks)
{
    std::vector<uint8_t> bytes = StoreRecord(static_cast<IObjComponent*>(rect.Get()));
    // This rectangle has no texts, so core and binding end exactly at 72 + 24 = 96.
    bytes.resize(96); // core and binding only
    auto append = [&bytes](std::vector<int32_t> words) {
        const uint32_t length = static_cast<uint32_t>(words.size() * 4);
        bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&length),
                     reinterpret_cast<const uint8_t*>(&length) + 4);
        bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(words.data()),
                     reinterpret_cast<const uint8_t*>(words.data()) + length);
    };
    append({10, 20, 30, 40, 3});        // rect block cut after the sides
    // The block says 24 bytes where 16 are used. If the rest were not skipped, 111 would be taken
    // for the length of the fill block.
    append({50, 1, 0xFF, 9, 111, 222}); // line style with two extra words
    append({0x10, 0x20, 0});            // fill
    auto loaded = NewObject<CVlxRectObjCo>();
    loaded->SetDocument(static_cast<IFileComponent*>(document.Get()));
    EXPECT_EQ(LoadRecord(static_cast<IObjComponent*>(loaded.Get()), bytes), bytes.size());
    RectData data;
    loaded->GetRectData(&data);
    EXPECT_EQ(data.rect.right, 30);
    EXPECT_EQ(data.rect.sides, 3u);
    // The flag is absent here rather than 0, so its default of 1 stands and the sides are kept,
    // unlike in a block from an old file.
    EXPECT_EQ(data.rect.frameFlag, 1);
    EXPECT_EQ(data.rect.radiusX, 254);
    EXPECT_EQ(data.line.width, 50);
    EXPECT_EQ(data.line.widthIndex, 9);
    EXPECT_EQ(data.fill.background, 0x20);
    EXPECT_EQ(data.fill.pattern, 0);
}

} // namespace
