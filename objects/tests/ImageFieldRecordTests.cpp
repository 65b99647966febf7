/*
 * Pins down the stored bytes of image fields at two levels. The ImageFieldValue tests compose and
 * parse the field value in its plain and tagged layouts. The ImageFieldRecord tests store a
 * field's own record to memory, load it into a second field and compare, including a record that
 * ends too early. The last test loads records of two versions into a field whose document has a
 * database and looks at what became of the field's column.
 */
#include "common/ComponentCreation.h"
#include "database/api/IDBStructure.h"
#include "objects/CVlxImageFieldCo.h"
#include "objects/ImageFieldValue.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TestDocument.h"
#include "platform/archive/Exceptions.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Borrows the pointer without adding a reference, so the field must outlive its use.
IUnknown* Unknown(const plat::ComPtr<CVlxImageFieldCo>& field) { return static_cast<IObjComponent*>(field.Get()); }

std::vector<uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Builds the tagged layout by hand, so the tests do not check Compose against itself. The length
// is one byte, so a path given here must not exceed 255 bytes.
std::vector<uint8_t> Tagged(const std::string& path, const std::vector<uint8_t>& picture)
{
    std::vector<uint8_t> out{0x1A, 0x92, 0xD8, 0x34, 0xC3, 0x1F, 0xB6, 0x03, 0xAB, 0x46};
    out.push_back(static_cast<uint8_t>(path.size()));
    out.insert(out.end(), path.begin(), path.end());
    out.insert(out.end(), picture.begin(), picture.end());
    return out;
}

TEST(ImageFieldValue, ComposesBothLayouts)
{
    // The path has 8 bytes, so the plain layout takes 9 and drops the picture, while the tagged
    // one takes 10 + 1 + 8 + 4 = 23.
    ImageFieldValue value{"/tmp/a.p", {0x89, 'P', 'N', 'G'}};
    std::vector<uint8_t> plain = BytesOf("/tmp/a.p");
    plain.push_back(0);
    EXPECT_EQ(value.Compose(false), plain);
    EXPECT_EQ(value.Compose(true), Tagged("/tmp/a.p", {0x89, 'P', 'N', 'G'}));

    // "None": an empty path and no bytes.
    const ImageFieldValue none;
    EXPECT_EQ(none.Compose(false), std::vector<uint8_t>{0});
    EXPECT_EQ(none.Compose(true), Tagged("", {}));
}

TEST(ImageFieldValue, ParsesEitherLayoutWhateverTheFlag)
{
    struct Case {
        std::vector<uint8_t> stored;
        bool storePicture;
        std::string path;
        std::vector<uint8_t> picture;
    };
    const std::vector<uint8_t> plainPath = {'a', '.', 'p', 'n', 'g', 0, 'x'};
    std::vector<uint8_t> shortPath = Tagged("abcdef", {});
    // Of 17 bytes 14 remain: the length byte still says 6, but just "abc" follows it.
    shortPath.resize(shortPath.size() - 3);
    std::vector<uint8_t> noLength = Tagged("", {});
    // Leaves the ten signature bytes alone. They must still be recognised as a signature and not
    // come back as a path.
    noLength.pop_back();
    const Case cases[] = {
        {Tagged("a.png", {1, 2, 3}), true, "a.png", {1, 2, 3}},
        {Tagged("a.png", {1, 2, 3}), false, "a.png", {1, 2, 3}},
        {plainPath, false, "a.png", {}},  // up to the zero
        {plainPath, true, "", plainPath}, // the whole value is the picture
        {BytesOf("no-zero"), false, "no-zero", {}},
        {shortPath, true, "abc", {}}, // a length past the end keeps what is there
        {noLength, false, "", {}},
        {{}, true, "", {}},
    };
    for (const Case& c : cases) {
        const ImageFieldValue value = ImageFieldValue::Parse(c.stored.data(), c.stored.size(), c.storePicture);
        EXPECT_EQ(value.path, c.path);
        EXPECT_EQ(value.picture, c.picture);
    }
}

TEST(ImageFieldValue, LongPathIsCutAtACharacterBoundary)
{
    // 127 two-byte characters (254 bytes) and one more: 256 bytes, one over the limit.
    std::string path;
    for (int i = 0; i < 128; ++i) path += "\xC3\xA9";
    const std::vector<uint8_t> stored = ImageFieldValue{path, {7}}.Compose(true);
    ASSERT_GT(stored.size(), 10u);
    // A cut at 255 would fall between the two bytes of the last character, so the path ends one
    // byte earlier, after 127 whole characters.
    EXPECT_EQ(stored[10], 254);
    const ImageFieldValue back = ImageFieldValue::Parse(stored.data(), stored.size(), true);
    EXPECT_EQ(back.path, path.substr(0, 254));
    // The picture byte follows directly after the shortened path. Had the length byte not matched
    // the cut, this byte would be lost or have others before it.
    EXPECT_EQ(back.picture, std::vector<uint8_t>{7});
}

TEST(ImageFieldRecord, NewFieldDefaults)
{
    auto field = NewObject<CVlxImageFieldCo>();
    // Filled with -1 so that a slot the call leaves unwritten shows up below.
    LONG block[4] = {-1, -1, -1, -1};
    ASSERT_EQ(field->GetImageFieldData(block), S_OK);
    EXPECT_EQ(block[0], 2);
    EXPECT_EQ(block[1], 0);
    EXPECT_EQ(block[2], 0xFFFFFF);
    EXPECT_EQ(block[3], 0);
    EXPECT_EQ(field->Data().rect.sides, kSideBottom);
    EXPECT_EQ(field->Data().fill.background, kNoBackground);
    EXPECT_EQ(field->GetFillWindow(), 1);
    EXPECT_EQ(field->GetDataVersion(), 0x10001);
    EXPECT_EQ(field->IsDataField(), 1);
    EXPECT_EQ(field->GetImageFieldData(nullptr), E_FAIL);
    EXPECT_EQ(field->SetImageFieldData(nullptr), E_FAIL);
}

TEST(ImageFieldRecord, RoundTripsByteForByteAndCopies)
{
    auto field = NewObject<CVlxImageFieldCo>();
    field->SetKind(kKindImageField);
    field->SetTitle("Photo");
    const plat::Rect area{100, 200, 900, 700};
    field->SetRect(&area);
    const LONG block[4] = {1, 1, 0x00FF00, 1};
    field->SetImageFieldData(block);

    const std::vector<uint8_t> stored = StoreRecord(Unknown(field));
    ASSERT_GE(stored.size(), 20u);
    // The record ends with the 16-byte block behind its length.
    const uint8_t tail[20] = {16, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0xFF, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(stored.data() + stored.size() - 20, tail, 20), 0);

    auto loaded = NewObject<CVlxImageFieldCo>();
    // The returned count equals the size, so the load consumed the record to its last byte.
    EXPECT_EQ(LoadRecord(Unknown(loaded), stored), stored.size());
    EXPECT_EQ(StoreRecord(Unknown(loaded)), stored);

    auto copy = NewObject<CVlxImageFieldCo>();
    ASSERT_EQ(copy->CopyFrom(static_cast<IObjComponent*>(field.Get()), TRUE), S_OK);
    LONG copied[4] = {};
    copy->GetImageFieldData(copied);
    EXPECT_EQ(std::memcmp(copied, block, sizeof(block)), 0);
}

TEST(ImageFieldRecord, TruncatedRecordThrowsAndKeepsTheObject)
{
    auto field = NewObject<CVlxImageFieldCo>();
    const LONG block[4] = {0, 1, 0x123456, 1};
    field->SetImageFieldData(block);
    std::vector<uint8_t> stored = StoreRecord(Unknown(field));

    auto target = NewObject<CVlxImageFieldCo>();
    // The length word and the block take the last 20 bytes; cutting 18 leaves 2 of the 4 length
    // bytes.
    stored.resize(stored.size() - 18); // inside the block's length word
    EXPECT_THROW(LoadRecord(Unknown(target), stored), plat::ArchiveException);
    // The stored record holds 0 and 1 here, so the defaults 2 and 0 show that nothing of it
    // reached the target.
    EXPECT_EQ(target->Block().fit, 2);
    EXPECT_EQ(target->Block().storePicture, 0);
}

// A design-mode document over the real internal database.
class DatabaseDocument : public TestDocument {
public:
    DatabaseDocument()
    {
        CreateInternalDBComponent(database.Put());
        database->QueryInterface(IID_IDBStructure, structure.PutVoid());
        structure->Open(kDBStateClosed);
    }
    // The pointer is lent without an added reference; the document's own member keeps the database
    // alive.
    HRESULT GetDBComponent(IDBStructure** out) override
    {
        *out = structure.Get();
        return S_OK;
    }
    plat::ComPtr<IUnknown> database;
    plat::ComPtr<IDBStructure> structure;
};

TEST(ImageFieldRecord, FirstLayoutFieldTurnsItsColumnIntoBytesOnLoad)
{
    auto document = plat::ComPtr<DatabaseDocument>::Attach(new DatabaseDocument());
    ASSERT_TRUE(document->structure);
    // 0x10001 is the version a new field has, and 0x10000 is the earlier layout the test is about.
    for (const LONG version : {0x10000, 0x10001}) {
        auto written = NewObject<CVlxImageFieldCo>();
        written->SetId(41);
        written->SetTitle("Photo");
        written->SetDataVersion(version);
        const std::vector<uint8_t> stored = StoreRecord(Unknown(written));
        written->SetDetached(TRUE);

        // Both passes share one database, so the column is made afresh; otherwise the second pass
        // would see the type the first one left.
        document->structure->DeleteColumn(41, 0);
        ASSERT_EQ(document->structure->AddColumn(0, 41, 0, "Photo"), S_OK);
        auto loaded = NewObject<CVlxImageFieldCo>();
        // The document must be set before loading, because it is the field's way to the database.
        loaded->SetDocument(static_cast<IFileComponent*>(document.Get()));
        LoadRecord(Unknown(loaded), stored);
        DBColumn column;
        ASSERT_EQ(document->structure->GetColumnByKey(41, 0, &column), S_OK);
        // Loading the earlier version changes the column type from 0 to 1, while the current
        // version leaves it at 0. The name stays the same in both cases.
        EXPECT_EQ(column.type, version == 0x10000 ? 1 : 0) << std::hex << version;
        EXPECT_EQ(column.name, "Photo");
        loaded->SetDetached(TRUE);
    }
}

} // namespace
