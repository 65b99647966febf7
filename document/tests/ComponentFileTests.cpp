// The file slots of the component: storing and loading through an archive, checks of
// other files, and what other files' headers say, without touching the open document.
#include "document/tests/ComponentTestSupport.h"

#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

using formtest::Document;

namespace {

// A document bound to its database and formula component, as hosts prepare it.
void Bind(Document& doc)
{
    // Serialize fails until both parts exist, so tests that store or load call this first. A
    // failed ASSERT returns from Bind only, and the calling test runs on.
    ASSERT_EQ(doc->CreateDatabase(), S_OK);
    ASSERT_EQ(doc->CreateFormulaComponent(), S_OK);
}

// Stores the document at the path and returns the bytes read back from disk. The inner block ends
// the archive and the stream before the file is opened again for reading.
std::string Save(Document& doc, const std::string& path)
{
    {
        auto file = plat::FileStream::Open(path, plat::FileStream::Mode::Write);
        plat::Archive archive(*file, plat::Archive::Mode::Store);
        EXPECT_EQ(doc->Serialize(&archive), S_OK);
        // Flush comes before Commit so that whatever the archive still buffers reaches the stream
        // before the file is finished.
        archive.Flush();
        file->Commit();
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

PasswordRecord Record(const char* text)
{
    PasswordRecord record = {};
    // Copies no more than the field holds. The terminator is not copied: a shorter text ends in
    // the zeros of the empty record, while a text that fills the field has none.
    std::memcpy(record.text, text, std::min(std::strlen(text), sizeof record.text));
    return record;
}

} // namespace

TEST(ComponentFile, SerializeNeedsTheDatabaseAndFormulas)
{
    Document doc;
    plat::MemoryStream stream;
    plat::Archive archive(stream, plat::Archive::Mode::Store);
    // Each refusal must come before the first byte is written, hence the length checks. The
    // database alone is not enough either: the second call still lacks the formula component.
    EXPECT_EQ(doc->Serialize(&archive), E_FAIL);
    EXPECT_EQ(stream.Length(), 0u);
    ASSERT_EQ(doc->CreateDatabase(), S_OK);
    EXPECT_EQ(doc->Serialize(&archive), E_FAIL);
    EXPECT_EQ(stream.Length(), 0u);
}

TEST(ComponentFile, SavedDocumentLoadsBackIntoAnotherComponent)
{
    const std::string path = vlxtest::MakeTempDir() + "/form.vlx";
    {
        Document doc;
        Bind(doc);
        doc.AddPage();
        doc.AddPage();
        const PasswordRecord password = Record("abcdefghijklmn");
        doc->SetPassword(&password, TRUE);
        doc->SetDocString2("Second");
        Save(doc, path);
    }
    Document loaded;
    Bind(loaded);
    // The check opens the file by its path and leaves the document as it is; the loading itself
    // starts with the separate stream below.
    EXPECT_TRUE(loaded->CheckFormFile(path.c_str(), TRUE));
    auto file = plat::FileStream::Open(path, plat::FileStream::Mode::Read);
    plat::Archive archive(*file, plat::Archive::Mode::Load);
    ASSERT_EQ(loaded->Serialize(&archive), S_OK);
    VlxPageList* pages = nullptr;
    loaded->GetPageList(&pages);
    EXPECT_EQ(pages->size(), 2u);
    PasswordRecord password = {};
    loaded->GetPassword(&password, TRUE);
    // Compared by a length of 14, so the check does not depend on a terminating zero after the
    // last character.
    EXPECT_EQ(std::string(password.text, 14), "abcdefghijklmn");
    EXPECT_STREQ(loaded->GetDocString2(), "Second");
}

TEST(ComponentFile, OtherFilesAreReadWithoutTouchingTheOpenDocument)
{
    const std::string path = vlxtest::MakeTempDir() + "/protected.vlx";
    {
        Document other;
        Bind(other);
        other.AddPage();
        const PasswordRecord password = Record("Open sesame");
        other->SetPassword(&password, FALSE);
        // A width that no new document starts with, so the last check of this test can tell
        // whether reading this file changed the open document.
        other->SetPageSize(20000, 30000);
        Save(other, path);
    }
    Document doc;
    // The open document gets a password of its own, which must still be there after the other
    // file's password has been read and checked.
    const PasswordRecord own = Record("mine");
    doc->SetPassword(&own, FALSE);

    PasswordRecord read = {};
    ASSERT_TRUE(doc->ReadFilePassword(path.c_str(), &read));
    EXPECT_STREQ(read.text, "Open sesame");
    EXPECT_EQ(doc->GetFileVersion(path.c_str()), 0x25000);
    EXPECT_GT(doc->GetFileDBOffset(path.c_str()), 0);

    // Answers the password dialog with OK but types nothing, and cancels every other dialog. The
    // empty entry does not match "Open sesame", so the check below fails with one message.
    plat::SetModalHook([](const plat::ModalRequest& request) {
        if (request.kind != "CFormPasswordDlg") return plat::IDCANCEL;
        return plat::IDOK; // an empty entry
    });
    vlxtest::TakeShownMessages();
    EXPECT_FALSE(doc->CheckPassword(path.c_str(), FALSE, nullptr));
    EXPECT_EQ(vlxtest::TakeShownMessages().size(), 1u);
    // Takes the place of the hook above, which would otherwise go on answering dialogs in later
    // tests.
    vlxtest::InstallDefaultAnswers();

    PasswordRecord kept = {};
    doc->GetPassword(&kept, FALSE);
    EXPECT_STREQ(kept.text, "mine");
    LONG width = 0;
    doc->GetPageSize(&width, nullptr);
    EXPECT_NE(width, 20000);
}

TEST(ComponentFile, ChecksReportTheirMessageOnlyWhenAsked)
{
    const std::string dir = vlxtest::MakeTempDir();
    const std::string shortFile = dir + "/short.vlx";
    // The file exists and can be read, but its 53 equal bytes are no form file, so the failure
    // comes from the content and not from opening it.
    std::ofstream(shortFile, std::ios::binary) << std::string(53, 'x');
    Document doc;
    vlxtest::TakeShownMessages();
    // The last argument decides only about the message: the result is FALSE both times, and TRUE
    // adds one warning that starts with the file's path.
    EXPECT_FALSE(doc->CheckFormFile(shortFile.c_str(), FALSE));
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    EXPECT_FALSE(doc->CheckFormFile(shortFile.c_str(), TRUE));
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, shortFile + "\nNot a valid Vellumix file!");
    EXPECT_EQ(shown[0].style, plat::MB_ICONWARNING);

    // A file that does not exist fails without a message even when messages are asked for.
    EXPECT_FALSE(doc->CheckFormFile((dir + "/none.vlx").c_str(), TRUE));
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    EXPECT_FALSE(doc->CheckFormBuffer(nullptr, 100, TRUE));
    EXPECT_FALSE(doc->CheckFormBuffer("x", 0, TRUE));
    // Both readers give -1 for a file they cannot accept, which callers must test before using the
    // result as an offset or a version.
    EXPECT_EQ(doc->GetFileDBOffset(shortFile.c_str()), -1);
    EXPECT_EQ(doc->GetFileVersion(shortFile.c_str()), -1);
}

TEST(ComponentFile, SavedImageOfADocumentPassesTheBufferCheck)
{
    const std::string path = vlxtest::MakeTempDir() + "/form.vlx";
    Document doc;
    Bind(doc);
    // The buffer check gets exactly the bytes that Serialize wrote, so storing and checking must
    // agree on the layout.
    const std::string bytes = Save(doc, path);
    EXPECT_TRUE(doc->CheckFormBuffer(bytes.data(), static_cast<LONG>(bytes.size()), TRUE));
}
