// Reading the database of a form file through the form document component's interface.
#include "database/tests/TestDatabase.h"
#include "database/tests/TestDialogs.h"

#include "database/FormFileAccess.h"
#include "document/api/testing/NullFileComponent.h"
#include "platform/com/Object.h"
#include "platform/com/Runtime.h"
#include "platform/tests/TestSupport.h"

#include <cstring>
#include <gmock/gmock.h>

using dbtest::AddColumns;
using dbtest::Database;
using dbtest::LastError;
using dbtest::Text;

namespace {

// The vtable slot of a virtual member function (Itanium C++ ABI).
template <class F>
size_t SlotOf(F member)
{
    // In this ABI's usual layout, the first word of a pointer to a virtual member function is the
    // byte offset in the vtable plus 1. With 8-byte pointers slot 91 lies at byte 728, so raw is
    // 729 and (729 - 1) / 8 gives 91 again.
    ptrdiff_t raw;
    static_assert(sizeof member >= sizeof raw);
    std::memcpy(&raw, &member, sizeof raw);
    return static_cast<size_t>(raw - 1) / sizeof(void*);
}

// A form file of this fake: "FAKEFORM", the version (int32), the database offset
// (int32), then anything up to the database stream.
std::string FakeForm(int32_t version, const std::vector<uint8_t>& stream)
{
    std::string bytes = "FAKEFORM";
    // The offset must equal the bytes written before the stream: 8 for the signature, 4 for the
    // version, 4 for the offset itself and 8 of padding make 24. Changing any of these parts means
    // changing this number.
    const int32_t offset = 24;
    bytes.append(reinterpret_cast<const char*>(&version), 4);
    bytes.append(reinterpret_cast<const char*>(&offset), 4);
    // The padding makes the offset matter: a reader that went on straight after the header would
    // meet these letters instead of the stream.
    bytes.append(8, 'p');
    bytes.append(stream.begin(), stream.end());
    return bytes;
}

// Stands in for the form document component. It keeps no state and answers from the header that
// FakeForm writes, so each file on disk decides what the component reports.
class FakeFileComponent final : public NullFileComponent {
public:
    LONG GetFileDBOffset(const char* path) override { return Header(path, 12); }
    LONG GetFileVersion(const char* path) override { return Header(path, 8); }
    // A header that cannot be read comes back as -1, so any other version means that the file is
    // accepted as a form.
    BOOL CheckFormFile(const char* path, BOOL) override { return Header(path, 8) != -1; }

private:
    static LONG Header(const char* path, size_t at)
    {
        const std::string bytes = vlxtest::ReadFileText(path);
        // Both fields end within the first 16 bytes, so this length check also keeps the copy
        // below inside the buffer for the two positions used, 8 and 12.
        if (bytes.size() < 16 || bytes.compare(0, 8, "FAKEFORM") != 0) return -1;
        int32_t value;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    }
};

const CLSID kFakeClsid = {0x1D2C3B4A, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};

// Registers the fake under the form document's ProgID for as long as the object lives. The
// destructor removes it again, so tests that follow do not find it by accident.
struct FakeRegistration {
    FakeRegistration()
    {
        plat::com::RegisterInProcessClass(kFakeClsid, kFormDocumentProgId, &plat::com::CreateObject<FakeFileComponent>);
    }
    ~FakeRegistration() { plat::com::UnregisterInProcessClass(kFakeClsid); }
};

// Gives the stored bytes of a small database with one field, one record set and one row, ready to
// be embedded by FakeForm.
std::vector<uint8_t> SampleStream()
{
    Database db;
    AddColumns(db, {{0, 4, 0, "Title"}});
    EXPECT_EQ(db.records->InsertRecordSet(-1), S_OK);
    EXPECT_EQ(db.records->InsertRows(-1, 1), S_OK);
    EXPECT_EQ(db.records->SetValueText(0, 0, "from the form"), S_OK);
    return dbtest::StoreStream(db);
}

} // namespace

// Callers of a binary interface reach a method by its position in the vtable. Inserting, removing
// or moving a virtual method shifts the ones after it, and these numbers catch that.
TEST(FormFile, FormFileMethodsSitAtTheirSlots)
{
    EXPECT_EQ(SlotOf(&IFileComponent::QueryInterface), 0u);
    EXPECT_EQ(SlotOf(&IFileComponent::GetFileDBOffset), 91u);
    EXPECT_EQ(SlotOf(&IFileComponent::GetFileVersion), 92u);
    EXPECT_EQ(SlotOf(&IFileComponent::CheckFormFile), 172u);
    EXPECT_EQ(SlotOf(&IDBRecordSet::ImportFromQuery), 47u);
    EXPECT_EQ(SlotOf(&IDBStructure::IsColumnMultiRow), 24u);
}

TEST(FormFile, OpenFileReadsTheEmbeddedDatabase)
{
    FakeRegistration registration;
    const std::string path = vlxtest::MakeTempDir() + "/form.vlx";
    // Version 0x20004 is read with the present stream layout; the next test uses 0x20003, which
    // selects the old one.
    vlxtest::WriteFileBytes(path, FakeForm(0x20004, SampleStream()));
    Database db;
    ASSERT_EQ(db->Open(1), S_OK);
    // The second argument decides how the file is read: 1 takes it as a form file, and the same
    // path fails with 0 below.
    ASSERT_EQ(db.records->OpenFile(path.c_str(), 1), S_OK);
    ASSERT_EQ(db.records->SetCurrentRecordSet(0), S_OK);
    EXPECT_EQ(Text(db.records.Get(), 0, 0), "from the form");
    // A filler data file needs the application component, which this system lacks.
    EXPECT_EQ(db.records->OpenFile(path.c_str(), 0), E_FAIL);
}

TEST(FormFile, OlderFormsCarryTheOldStreamLayout)
{
    FakeRegistration registration;
    // No signature check decides here: the form's version says the stream is old.
    dbtest::Bytes s;
    s.i32(1).textColumn(1, "X").i32(0).i32(1).i32(2).i32(1).i32(2).raw({'o', 0});
    const std::vector<uint8_t> old = s.data;
    const std::string path = vlxtest::MakeTempDir() + "/old.vlx";
    vlxtest::WriteFileBytes(path, FakeForm(0x20003, old));
    Database db;
    ASSERT_EQ(db->Open(1), S_OK);
    ASSERT_EQ(db.records->OpenFile(path.c_str(), 1), S_OK);
    ASSERT_EQ(db.records->SetCurrentRecordSet(0), S_OK);
    EXPECT_EQ(Text(db.records.Get(), 0, 0), "o");
    RecordSetHeader header{};
    ASSERT_EQ(db.records->GetRecordSetHeader(&header), S_OK);
    EXPECT_EQ(header.repeatedPageCount, 2);
    // The old layout applies to the reading only; once loaded, the database no longer counts as
    // having it.
    EXPECT_EQ(db.object->LegacyLayout(), 0);
}

TEST(FormFile, ImportFromAFormFileAndFailures)
{
    const std::string dir = vlxtest::MakeTempDir();
    const std::string path = dir + "/form.vlx";
    vlxtest::WriteFileBytes(path, FakeForm(0x20004, SampleStream()));
    Database db;
    AddColumns(db, {{0, 4, 0, "Title"}});
    dbtest::DialogScript script;
    script.file = dbtest::DialogScript::Choose(path);
    script.import = [](ImportDialogData& d) {
        (*d.links)[0].sourceIndex = 0;
        return int{plat::IDOK};
    };
    // This call has to come before the registration further down, because it checks the failure
    // when no component can read the form.
    EXPECT_EQ(db.records->ImportData("", nullptr), E_FAIL); // no form document component
    EXPECT_EQ(vlxtest::TakeShownMessages().at(0).text, "Open Vellumix file 'form.vlx' error.");
    // Why depends on whether the build registered the real form document component, which
    // cannot read this fake form either.
    EXPECT_THAT(LastError(db).message, testing::StartsWith("Cannot import from 'form.vlx': "));

    FakeRegistration registration;
    ASSERT_EQ(db.records->ImportData("", nullptr), S_OK);
    ASSERT_EQ(db.records->GetRecordSetCount(), 1);
    EXPECT_EQ(Text(db.records.Get(), 0, 0), "from the form");
    // A successful import also clears the error left by the failed one.
    EXPECT_EQ(LastError(db).message, "");

    // Damaged forms say why, and a database stream cut short says where it ends.
    vlxtest::WriteFileBytes(dir + "/short.vlx", FakeForm(0x20004, {}).substr(0, 20));
    // A form with an empty stream is 24 bytes long. Cut to 20 it still has its full 16-byte
    // header, so the component reports offset 24, which now lies past the end.
    Database other;
    EXPECT_EQ(other.records->OpenFile((dir + "/short.vlx").c_str(), 1), E_FAIL);
    EXPECT_EQ(LastError(other).message, "The form file's database offset 24 lies outside the file");
    std::string cut = FakeForm(0x20004, SampleStream());
    // Losing two bytes at the end leaves the header and the offset intact, so the failure arises
    // while the stream is being read. The reported position counts from the start of the form
    // file, hence more than 24 and at most the file's size.
    cut.resize(cut.size() - 2);
    vlxtest::WriteFileBytes(dir + "/cut.vlx", cut);
    EXPECT_EQ(other.records->OpenFile((dir + "/cut.vlx").c_str(), 1), E_FAIL);
    EXPECT_EQ(LastError(other).message.rfind("Damaged database in the form file: ", 0), 0u) << LastError(other).message;
    EXPECT_GT(LastError(other).offset, 24);
    EXPECT_LE(LastError(other).offset, static_cast<int64_t>(cut.size()));
    // A load that fails partway must not leave columns behind.
    EXPECT_EQ(other->GetColumnCount(), 0);
    EXPECT_EQ(other.records->OpenFile((dir + "/none.vlx").c_str(), 1), E_FAIL);
    EXPECT_EQ(LastError(other).message.rfind("Cannot open the database file: ", 0), 0u) << LastError(other).message;
}
