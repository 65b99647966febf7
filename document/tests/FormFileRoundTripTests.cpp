// Storing and loading whole form documents in the current generation: every value comes
// back, the header sits where the layout puts it, and the body is the same save after save.
#include "document/tests/FormFileTestSupport.h"

#include "common/AutoFillBase.h"
#include "common/ComponentCreation.h"
#include "platform/com/ComPtr.h"
#include "platform/tests/TestSupport.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/FormFileHeaderReader.h"
#include "document/FormFileSignatures.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

using formtest::Body;
using formtest::BodyStart;
using formtest::FileDocument;
using formtest::Int32At;
using formtest::Password;

namespace {

// A file that cannot be opened gives an empty vector, so callers comparing contents should also
// check that there are some.
std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct RectOnLayer {
    LONG id;
    plat::Rect rect;
};

// Indexed by page, layer and object, in list order. The cast to a rectangle is unchecked, so this
// may only be used on documents that hold nothing but rectangles.
std::vector<std::vector<std::vector<RectOnLayer>>> Contents(const FileDocument& doc)
{
    std::vector<std::vector<std::vector<RectOnLayer>>> pages;
    for (CVlxPageBase* page : doc.Pages()) {
        // The reference stays valid only until the next page is appended, which is why it is taken
        // anew in each pass; the same holds for the object list of a layer.
        auto& layers = pages.emplace_back();
        for (CVlxLayerBase* layer : *page->GetLayerList()) {
            auto& objects = layers.emplace_back();
            for (CVlxObjectBase* object : *layer->GetObjectList()) {
                plat::Rect rect;
                static_cast<CRectObject_Base*>(object)->RectStyle()->GetRect(&rect);
                objects.push_back({object->Core()->GetId(), rect});
            }
        }
    }
    return pages;
}

// A document with everything a file holds: 2 pages of 2 layers with rectangles, guides,
// both passwords, the document strings, an embedded background picture, a page with its
// own background and an auto-fill definition.
class RichDocument : public FileDocument {
public:
    explicit RichDocument(const std::string& picturePath)
    {
        // With orientation 2 set below, GetPageSize reports 12000 by 16000 while the saved set-up
        // block keeps 16000 by 12000.
        Get()->SetPageSize(16000, 12000); // portrait order; landscape below
        Get()->SetPaperCode(70);
        Get()->SetOrientation(2);
        Get()->SetUnit(0);
        Get()->SetGridSettings(40.5, 33.25, FALSE, TRUE, 0x123456, TRUE);
        Get()->AddGuide(100, TRUE);
        Get()->AddGuide(2000, TRUE);
        Get()->AddGuide(300, FALSE);
        const PasswordRecord open = Password("Secret");
        // Exactly 14 characters, the full width of the record, so no terminating zero is left in
        // it.
        const PasswordRecord fill = Password("ABCDEFGHIJKLMN");
        Get()->SetPassword(&open, FALSE);
        Get()->SetPassword(&fill, TRUE);
        Get()->SetDocString1("Invoice");
        // The strings cover an empty one between filled ones, one with characters outside ASCII
        // and, last, one of 300 bytes, whose length is more than a single byte can hold.
        Get()->SetDocString2("");
        Get()->SetDocString3("Ann Author");
        Get()->SetDocString4("Größe");
        Get()->SetDocString5(std::string(300, 'k').c_str());

        BackgroundBlock background;
        background.kind = BackgroundBlock::kPicture;
        background.embedded = 1;
        background.placement = 2;
        // One byte less than the field is copied, so a long path cannot overwrite the place of the
        // terminating zero.
        std::strncpy(background.picturePath, picturePath.c_str(), sizeof background.picturePath - 1);
        Get()->SetDocBackground(&background);

        for (int p = 0; p < 2; ++p) {
            CVlxPageBase* page = AddPage();
            // AddPage already supplies the layer at index 0; this one becomes index 1.
            CVlxLayerBase* second = nullptr;
            Get()->CreateLayer(&second);
            page->GetLayerList()->push_back(second);
            // Layer l gets l + 1 rectangles, so a page holds three and the document six. The
            // coordinates depend on page, layer and index, so a misplaced object is noticed: page
            // 1, layer 1, index 1 gives {110, 50, 600, 910}.
            for (int l = 0; l < 2; ++l)
                for (int i = 0; i <= l; ++i)
                    AddRect((*page->GetLayerList())[static_cast<size_t>(l)],
                            {100 * p + 10 * i, 50 * l, 500 + 100 * p, 900 + 10 * i});
        }
        // Only the second page gets a background of its own; the first keeps using the document's,
        // so both states of usesDocBackground are stored.
        BackgroundBlock own;
        own.colour = 0x00FF00;
        own.insets[2] = 127;
        Pages()[1]->SetBackground(&own);

        auto* autoFill = new CAutoFillBase;
        std::strcpy(autoFill->Header().name, "Cities");
        autoFill->Fields() = {{0, 1, 0, 0, 0, 0}};
        // The table needs a column and a row before cell (0, 0) can be set.
        autoFill->Table().AddColumn();
        autoFill->Table().AddRow();
        autoFill->Table().SetCell(0, 0, "Oslo");
        // The raw pointer is handed to the document, and this class does not delete it.
        Get()->AddAutoFill(autoFill);
    }
};

class FormFileRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_picture = m_folder.filePath("paper.png").toStdString();
        // Each test writes its own small picture into the fixture's temporary folder, which is
        // removed with the fixture, so no test depends on a picture from the source tree.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(QString::fromStdString(m_picture)));
    }

    QTemporaryDir m_folder;
    std::string m_picture;
};

} // namespace

TEST_F(FormFileRoundTrip, EveryValueAndObjectComesBack)
{
    const RichDocument original(m_picture);
    const std::vector<uint8_t> saved = original.Save();

    const FileDocument loaded;
    loaded.Load(saved);
    const FormDocumentState& a = original.Impl().State();
    const FormDocumentState& b = loaded.Impl().State();

    LONG width = 0, height = 0;
    loaded->GetPageSize(&width, &height);
    EXPECT_EQ(width, 12000);
    EXPECT_EQ(height, 16000);
    // The unit starts at -1 because the expected value is 0; a getter that wrote nothing would
    // otherwise pass.
    int16_t orientation = 0, unit = -1;
    loaded->GetOrientation(&orientation);
    loaded->GetUnit(&unit);
    EXPECT_EQ(orientation, 2);
    EXPECT_EQ(unit, 0);
    EXPECT_EQ(b.paperCode, 70);
    EXPECT_DOUBLE_EQ(b.gridSpacingX, a.gridSpacingX);
    EXPECT_DOUBLE_EQ(b.gridSpacingY, a.gridSpacingY);
    EXPECT_EQ(b.snapX, FALSE);
    EXPECT_EQ(b.snapY, TRUE);
    EXPECT_EQ(b.gridColour, 0x123456u);
    EXPECT_EQ(b.gridVisible, TRUE);
    EXPECT_EQ(b.verticalGuides, a.verticalGuides);
    EXPECT_EQ(b.horizontalGuides, a.horizontalGuides);
    // Two documents without guides would also compare equal, so the total of two vertical and one
    // horizontal is checked too.
    EXPECT_EQ(b.verticalGuides.size() + b.horizontalGuides.size(), 3u);

    for (BOOL second : {FALSE, TRUE}) {
        PasswordRecord expected, actual;
        original->GetPassword(&expected, second);
        loaded->GetPassword(&actual, second);
        // All bytes of the field are compared, since the second password has no terminating zero
        // for a string comparison to stop at.
        EXPECT_EQ(std::memcmp(expected.text, actual.text, sizeof actual.text), 0) << second;
    }
    EXPECT_EQ(b.setup.password1Empty, 0);
    EXPECT_EQ(b.setup.password2Empty, 0);

    EXPECT_EQ(b.docStrings, a.docStrings);
    EXPECT_EQ(b.docStringLengths, a.docStringLengths);
    EXPECT_STREQ(loaded->GetDocString4(), "Größe");

    // The whole block is compared as raw bytes, the stored picture path included; the picture's
    // own bytes are held apart from it and checked next.
    EXPECT_EQ(std::memcmp(&b.background.Block(), &a.background.Block(), sizeof(BackgroundBlock)), 0);
    EXPECT_EQ(b.background.PictureBytes(), FileBytes(m_picture));
    // Rules out that both sides of the comparison above were empty because the picture could not
    // be read.
    ASSERT_FALSE(b.background.PictureBytes().empty());

    ASSERT_EQ(loaded.Pages().size(), 2u);
    const auto expected = Contents(original);
    const auto actual = Contents(loaded);
    ASSERT_EQ(actual.size(), expected.size());
    // The sizes are asserted level by level before the indexing, so a lost layer or object ends
    // the test instead of reading past a vector.
    for (size_t p = 0; p < expected.size(); ++p) {
        ASSERT_EQ(actual[p].size(), 2u);
        for (size_t l = 0; l < expected[p].size(); ++l) {
            ASSERT_EQ(actual[p][l].size(), expected[p][l].size());
            for (size_t i = 0; i < expected[p][l].size(); ++i) {
                EXPECT_EQ(actual[p][l][i].id, expected[p][l][i].id);
                EXPECT_EQ(actual[p][l][i].rect, expected[p][l][i].rect);
            }
        }
    }
    CVlxPageBase* ownBackground = loaded.Pages()[1];
    EXPECT_EQ(ownBackground->GetRecord()->usesDocBackground, 0);
    EXPECT_EQ(ownBackground->GetBackground()->colour, 0x00FF00);
    EXPECT_EQ(ownBackground->GetBackground()->insets[2], 127);
    EXPECT_EQ(loaded.Pages()[0]->GetRecord()->usesDocBackground, 1);

    ASSERT_EQ(b.autoFills.size(), 1u);
    EXPECT_STREQ(b.autoFills[0]->Header().name, "Cities");
    EXPECT_STREQ(b.autoFills[0]->Table().GetCell(0, 0), "Oslo");
    EXPECT_EQ(b.nextAutoFillId, a.nextAutoFillId);

    // Saving the loaded document gives the same body byte for byte; only the header's
    // random key differs.
    EXPECT_EQ(Body(loaded.Save()), Body(saved));
    // Saving must not change the document: a second save of the original gives the same body as
    // the first.
    EXPECT_EQ(Body(original.Save()), Body(saved));
}

TEST_F(FormFileRoundTrip, HeaderSitsWhereTheLayoutPutsIt)
{
    const RichDocument doc(m_picture);
    const std::vector<uint8_t> saved = doc.Save();

    EXPECT_TRUE(std::equal(kFormSignature3.begin(), kFormSignature3.end(), saved.begin()));
    // The key starts at 18 and is followed by the size of the scrambled block, then the block
    // itself at 22 + key. For a key of 1000 bytes these lie at 1018 and 1022, the trailer at 1308
    // and the body at 1350.
    const int32_t key = Int32At(saved, 14);
    EXPECT_GE(key, 1000);
    EXPECT_LE(key, 1099);
    const int32_t scrambled = Int32At(saved, 18 + static_cast<size_t>(key));
    // A fixed 274 bytes plus four for each of the three guides, 286 in all.
    EXPECT_EQ(scrambled, 274 + 4 * 3);

    const auto trailer = static_cast<size_t>(Int32At(saved, 10));
    EXPECT_EQ(trailer, static_cast<size_t>(22 + key + scrambled));
    EXPECT_TRUE(
        std::equal(kFormTrailer3.begin(), kFormTrailer3.end(), saved.begin() + static_cast<ptrdiff_t>(trailer)));
    // Behind the 14 trailer bytes come the length 24 and six section offsets, so the body begins
    // at 14 + 4 + 24 = 42 bytes past the trailer.
    EXPECT_EQ(Int32At(saved, trailer + 14), 24);
    EXPECT_EQ(BodyStart(saved), trailer + 42);
    // Sections in order, each inside the file.
    for (int section = 1; section < kFormSectionCount; ++section)
        EXPECT_GT(Int32At(saved, trailer + 18 + 4 * static_cast<size_t>(section)),
                  Int32At(saved, trailer + 14 + 4 * static_cast<size_t>(section)));

    // Reads the same bytes through the header reader. The stream is declared first so that it
    // outlives the archive working on it.
    plat::MemoryStream stream(saved);
    plat::Archive archive(stream, plat::Archive::Mode::Load);
    const FormFileHeader header = FormFileHeaderReader::Read(archive);
    EXPECT_EQ(header.generation, FormFileGeneration::Third);
    EXPECT_EQ(header.documentVersion, 0x25000);
    EXPECT_EQ(header.setup.version, 0x25000);
    // The set-up block keeps portrait measures whatever the orientation.
    EXPECT_EQ(header.setup.paperWidth, 16000);
    EXPECT_EQ(header.setup.paperHeight, 12000);
    // Spacings in thousandths of a unit.
    EXPECT_EQ(header.grid.spacingX, std::lround(doc.Impl().State().gridSpacingX * 1000));
    // Rounding matters: a product just below a whole number would lose one thousandth if it were
    // cut off.
    EXPECT_EQ(header.grid.spacingY, std::lround(doc.Impl().State().gridSpacingY * 1000));
    // The reader must stop exactly at the body, because loading goes on from the archive's
    // position.
    EXPECT_EQ(archive.Position(), BodyStart(saved));
}

TEST_F(FormFileRoundTrip, EmptyPasswordsDifferFromSaveToSave)
{
    const FileDocument doc;
    const std::vector<uint8_t> first = doc.Save();
    const std::vector<uint8_t> second = doc.Save();
    // Password record 1 is the first 15 bytes of the scrambled block.
    auto record = [](const std::vector<uint8_t>& bytes) {
        // The length field at 14 gives the size of the key, and the scrambled block starts 22
        // bytes plus that size into the file.
        const size_t start = 22 + static_cast<size_t>(Int32At(bytes, 14));
        return std::vector<uint8_t>(bytes.begin() + static_cast<ptrdiff_t>(start),
                                    bytes.begin() + static_cast<ptrdiff_t>(start + 15));
    };
    EXPECT_NE(record(first), record(second));
    EXPECT_EQ(Body(first), Body(second));

    const FileDocument loaded;
    loaded.Load(first);
    PasswordRecord password;
    loaded->GetPassword(&password, FALSE);
    // Whatever fills an empty record in the file must not reach the caller: the loaded record
    // equals a fresh one over its whole length.
    EXPECT_EQ(std::memcmp(password.text, PasswordRecord{}.text, sizeof password.text), 0);
    EXPECT_EQ(loaded.Impl().State().setup.password1Empty, 1);
}

TEST_F(FormFileRoundTrip, BodySectionsOfADocumentWithoutPages)
{
    const FileDocument doc;
    doc->SetDocString3("abc");
    const std::vector<uint8_t> saved = doc.Save();
    const size_t body = BodyStart(saved);
    // Start of the section offsets, past the 14 trailer bytes and the four-byte length; entry n is
    // at table + 4 * n.
    const size_t table = static_cast<size_t>(Int32At(saved, 10)) + 18;

    // String lengths: only the third is stored, as a one-byte prefix and three bytes.
    EXPECT_EQ(Int32At(saved, body), 20);
    const int32_t lengths[5] = {Int32At(saved, body + 4), Int32At(saved, body + 8), Int32At(saved, body + 12),
                                Int32At(saved, body + 16), Int32At(saved, body + 20)};
    EXPECT_EQ(lengths[0], 0);
    EXPECT_EQ(lengths[2], 3);
    // The first two strings are empty and store nothing, not even a prefix, so the third begins
    // directly behind the 4 + 20 bytes of lengths.
    EXPECT_EQ(saved[body + 24], 3);
    EXPECT_EQ(std::string(saved.begin() + static_cast<ptrdiff_t>(body) + 25,
                          saved.begin() + static_cast<ptrdiff_t>(body) + 28),
              "abc");
    // The background block follows at 28, that is 24 + 1 + 3. Its 4 + 312 bytes and the four-byte
    // picture size bring the next section to body + 348.
    EXPECT_EQ(Int32At(saved, body + 28), 312);
    EXPECT_EQ(Int32At(saved, body + 32 + 312), 0);                               // no picture bytes
    EXPECT_EQ(Int32At(saved, table + 4), static_cast<int32_t>(body + 36 + 312)); // formula stream follows

    const auto ole = static_cast<size_t>(Int32At(saved, table + 16));
    const auto pages = static_cast<size_t>(Int32At(saved, table + 20));
    EXPECT_EQ(Int32At(saved, ole), 0);
    // The section before the pages consists of its zero count alone, hence the distance of four
    // bytes.
    EXPECT_EQ(pages, ole + 4);
    // No pages, the closing 0, then XML data of 0 bytes ends the file.
    EXPECT_EQ(Int32At(saved, pages), 0);
    EXPECT_EQ(Int32At(saved, pages + 4), 0);
    EXPECT_EQ(Int32At(saved, pages + 8), 0);
    EXPECT_EQ(saved.size(), pages + 12);
}

namespace {

// A page with a rectangle, and a database column "Name" with one record set per name.
void FillNames(const FileDocument& document, std::initializer_list<const char*> names)
{
    document.AddRect((*document.AddPage()->GetLayerList())[0], {0, 0, 10, 10});
    IDBStructure* structure = nullptr;
    IDBRecordSet* records = nullptr;
    document->GetDBComponent(&structure);
    document->GetDBRecordSet(&records);
    ASSERT_TRUE(structure && records);
    // The column is added while the structure is closed; it is opened again before any record set
    // is inserted, because the values are written to the open database.
    structure->Open(FALSE);
    ASSERT_EQ(structure->AddColumn(0, 1, 0, "Name"), S_OK);
    ASSERT_EQ(structure->Open(TRUE), S_OK);
    for (const char* name : names) {
        records->InsertRecordSet(-1);
        // Makes the record set just added the current one, since the row and value calls below
        // name no record set and work on the current one.
        records->SetCurrentRecordSet(records->GetRecordSetCount() - 1);
        // A row is inserted only where the new record set has none, so each name ends up in row 0
        // without an extra empty row.
        if (records->GetRowCount() == 0) records->InsertRows(0, 1);
        ASSERT_EQ(records->SetValueText(0, 0, name), S_OK);
    }
}

} // namespace

TEST_F(FormFileRoundTrip, FilledDataOfAnOpenDatabaseSurvivesTheLoad)
{
    const FileDocument original;
    FillNames(original, {"Ann", "Bo"});
    const std::vector<uint8_t> saved = original.Save();

    // A document whose database is open while it loads: the objects register their
    // columns with the database closed, and the record sets come back afterwards.
    const FileDocument loaded;
    IDBStructure* loadedStructure = nullptr;
    IDBRecordSet* loadedRecords = nullptr;
    loaded->GetDBComponent(&loadedStructure);
    loaded->GetDBRecordSet(&loadedRecords);
    // Opened before the load on purpose; afterwards the database must be open again and hold both
    // record sets.
    ASSERT_EQ(loadedStructure->Open(TRUE), S_OK);
    loaded.Load(saved);
    EXPECT_EQ(loadedStructure->IsOpen(), 1);
    ASSERT_EQ(loadedRecords->GetRecordSetCount(), 2);
    std::string value;
    // Index 1 is the second name, so this also shows that the order of the record sets is kept.
    loadedRecords->SetCurrentRecordSet(1);
    loadedRecords->GetValueText(0, 0, &value);
    EXPECT_EQ(value, "Bo");
    EXPECT_EQ(Body(loaded.Save()), Body(saved));
}

// The database component reads the record sets of a saved form straight from its file,
// asking the form document component where the database stream starts.
TEST_F(FormFileRoundTrip, DatabaseComponentOpensTheDataOfASavedForm)
{
    const FileDocument original;
    FillNames(original, {"Ann"});

    const std::string path = vlxtest::MakeTempDir() + "/form.vlx";
    const std::vector<uint8_t> saved = original.Save();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(saved.data()), static_cast<std::streamsize>(saved.size()));

    IUnknown* unknown = nullptr;
    CreateInternalDBComponent(&unknown);
    ASSERT_NE(unknown, nullptr);
    // Attach takes over the reference returned by the creation call, so no separate Release is
    // needed. Both interfaces below are asked from this one component.
    auto other = plat::ComPtr<IUnknown>::Attach(unknown);
    auto otherStructure = other.As<IDBStructure>(IID_IDBStructure);
    auto otherRecords = other.As<IDBRecordSet>(IID_IDBRecordSet);
    ASSERT_TRUE(otherStructure && otherRecords);
    // No column is added to this component, so the text read from cell (0, 0) below has to come
    // out of the form file.
    ASSERT_EQ(otherStructure->Open(TRUE), S_OK);
    ASSERT_EQ(otherRecords->OpenFile(path.c_str(), TRUE), S_OK);
    ASSERT_EQ(otherRecords->GetRecordSetCount(), 1);
    otherRecords->SetCurrentRecordSet(0);
    std::string value;
    otherRecords->GetValueText(0, 0, &value);
    EXPECT_EQ(value, "Ann");

    // A file that is not a form is refused and the data stay as they were.
    const std::string notAForm = vlxtest::MakeTempDir() + "/other.vlx";
    std::ofstream(notAForm, std::ios::binary) << "not a form document";
    EXPECT_TRUE(FAILED(otherRecords->OpenFile(notAForm.c_str(), TRUE)));
    // The one record set from the earlier file must outlast the refused call.
    EXPECT_EQ(otherRecords->GetRecordSetCount(), 1);
}
