// Bytes that are not a sound form file: the file checks tell them with the right message,
// and a load refuses them without leaving a half-loaded document.
#include "document/tests/FormFileTestSupport.h"

#include "document/FormFileSignatures.h"
#include "platform/tests/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

using formtest::BodyStart;
using formtest::FileDocument;
using formtest::Int32At;
using formtest::LastErrorOf;
using formtest::Password;
using formtest::Patch;

namespace {

// Builds the bytes that the tests below cut and patch: one page with two rectangles, a guide and
// an open password. Each value differs from what TargetDocument holds, so anything that leaks out
// of a failed load shows up there.
std::vector<uint8_t> SavedDocument()
{
    const FileDocument doc;
    CVlxPageBase* page = doc.AddPage();
    doc.AddRect((*page->GetLayerList())[0], {10, 20, 300, 400});
    doc.AddRect((*page->GetLayerList())[0], {50, 60, 700, 800});
    doc->AddGuide(250, TRUE);
    const PasswordRecord open = Password("Open");
    doc->SetPassword(&open, FALSE);
    return doc.Save();
}

// A document with values of its own that a failed load must not disturb.
class TargetDocument : public FileDocument {
public:
    TargetDocument()
    {
        Get()->SetPageSize(5000, 6000);
        Get()->AddGuide(99, FALSE);
        const PasswordRecord keep = Password("Keep");
        Get()->SetPassword(&keep, FALSE);
    }

    void ExpectUntouched() const
    {
        // The target never had pages or auto-fills, so either list being filled means part of the
        // file was kept. The guides work the same way: 99 must still be the only horizontal one,
        // and the saved form's 250 must not have arrived in the vertical list.
        EXPECT_TRUE(Pages().empty());
        EXPECT_TRUE(Impl().State().autoFills.empty());
        LONG width = 0, height = 0;
        Get()->GetPageSize(&width, &height);
        EXPECT_EQ(width, 5000);
        EXPECT_EQ(height, 6000);
        EXPECT_EQ(Impl().State().horizontalGuides, std::vector<int32_t>{99});
        EXPECT_TRUE(Impl().State().verticalGuides.empty());
        PasswordRecord password;
        Get()->GetPassword(&password, FALSE);
        // The copy is bounded to the 14 characters of the record, so the comparison does not
        // depend on a terminator inside it; c_str() then ends the text at the first zero.
        EXPECT_STREQ(std::string(password.text, 14).c_str(), "Keep");
    }
};

std::string WriteFile(const QTemporaryDir& folder, const char* name, const std::vector<uint8_t>& bytes)
{
    const std::string path = folder.filePath(name).toStdString();
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is handed out.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace

TEST(FormFileDamage, EveryTruncationFailsAndLeavesTheDocumentAsItWas)
{
    const std::vector<uint8_t> saved = SavedDocument();
    const TargetDocument target;
    // Steps of three keep the number of loads down. The longest cut still lacks one to three
    // bytes: a 100-byte file is last cut at 99, a 102-byte file also at 99. The same target takes
    // every cut, so it has to come out of each failure unchanged for the next check to mean
    // anything.
    for (size_t length = 0; length < saved.size(); length += 3) {
        const std::vector<uint8_t> cut(saved.begin(), saved.begin() + static_cast<ptrdiff_t>(length));
        EXPECT_THROW(target.Load(cut), plat::ArchiveException) << "cut at " << length;
        target.ExpectUntouched();
        if (::testing::Test::HasFailure()) break;
    }
    // The uncut bytes must load, which shows that the failures above come from the cutting and not
    // from the saved form itself.
    const FileDocument whole;
    whole.Load(saved);
    EXPECT_EQ(whole.Pages().size(), 1u);
}

TEST(FormFileDamage, ImpossibleLengthsCountsAndKindsAreRefused)
{
    const std::vector<uint8_t> saved = SavedDocument();
    const size_t trailer = static_cast<size_t>(Int32At(saved, 10));
    const size_t body = BodyStart(saved);
    // The int32 at offset 10 gives the trailer's position, and the trailer holds a table of int32
    // section starts from its byte 18. Section index 2, for example, is read at trailer + 26.
    const auto section = [&](int index) {
        return static_cast<size_t>(Int32At(saved, trailer + 18 + 4 * static_cast<size_t>(index)));
    };
    const size_t pages = section(kSectionPages);
    // Page count, page record, background, picture count, layer count, layer record,
    // object count: then the first object's kind code.
    const size_t firstKind = pages + 4 + 80 + 316 + 4 + 4 + 76 + 4;
    // Guards the hand-computed offset, which is pages + 488. If a record changed size, the patches
    // below would hit other bytes and could still throw, but for an unrelated reason.
    ASSERT_EQ(Int32At(saved, firstKind), 3);

    // Each case overwrites one int32 in an otherwise sound file. The counts are either negative or
    // far larger than the file could hold, and 1101 is one more than the longest key allowed.
    const struct {
        const char* what;
        size_t offset;
        int32_t value;
    } cases[] = {
        {"key longer than 1100 bytes", 14, 1101},
        {"key too short for the password flags", 14, 50},
        {"negative key length", 14, -1},
        {"picture larger than the file", body + 4 + 20 + 4 + 312, 0x7FFFFFF0},
        {"negative picture size", body + 4 + 20 + 4 + 312, -5},
        {"auto-fill count beyond the file", section(kSectionAutoFill) + 4, 1000000},
        {"OLE items without an end", section(kSectionOle), 1},
        {"negative page count", pages, -1},
        {"page count beyond the file", pages, 0x40000000},
        {"layer count beyond the file", pages + 4 + 80 + 316 + 4, 0x10000000},
        {"object count beyond the file", pages + 4 + 80 + 316 + 4 + 4 + 76, 0x10000000},
        {"object kind 6 is not an object", firstKind, 6},
        {"object kind 13 is not an object", firstKind, 13},
    };
    const TargetDocument target;
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = saved;
        Patch(bytes, c.offset, c.value);
        EXPECT_THROW(target.Load(bytes), plat::ArchiveException) << c.what;
        target.ExpectUntouched();
    }
}

TEST(FormFileDamage, FileChecksTellFormFilesWithTheirMessages)
{
    QTemporaryDir folder;
    const std::vector<uint8_t> saved = SavedDocument();
    // Ends just before offset 53, where the first generation cases below place their version.
    std::vector<uint8_t> short53(saved.begin(), saved.begin() + 53);
    std::vector<uint8_t> unknownSignature = saved;
    // Flipping every bit guarantees a different first byte, whatever the signature starts with.
    unknownSignature[0] ^= 0xFF;
    std::vector<uint8_t> trailerBeyondEnd = saved;
    // The position itself still lies inside the file, but only four bytes follow it, too few for a
    // trailer.
    Patch(trailerBeyondEnd, 10, static_cast<int32_t>(saved.size() - 4));
    std::vector<uint8_t> trailerMismatch = saved;
    // This position is within the file but points at the body, so the check gets as far as
    // comparing the trailer and fails there.
    Patch(trailerMismatch, 10, static_cast<int32_t>(BodyStart(saved)));
    std::vector<uint8_t> newGeneration1(80, 0);
    std::copy(kFormSignature1.begin(), kFormSignature1.end(), newGeneration1.begin());
    // The version is judged together with the signature: 0x25000 is what GetFileVersion reports
    // for a saved document, yet under this signature it is refused, while 0x20004 is accepted.
    Patch(newGeneration1, 53, 0x25000);
    std::vector<uint8_t> oldGeneration1 = newGeneration1;
    Patch(oldGeneration1, 53, 0x20004);

    const std::string notValid = "Not a valid Vellumix file!";
    const std::string badVersion = "Incorrect file version!";
    const struct {
        const char* name;
        const std::vector<uint8_t>* bytes;
        BOOL valid;
        std::string message;
        std::string reason; // the document's last error after the check
        int64_t offset;
    } cases[] = {
        {"saved.vlx", &saved, TRUE, "", "", -1},
        {"short.vlx", &short53, FALSE, notValid, "file too short for a form file header", -1},
        {"unknown.vlx", &unknownSignature, FALSE, notValid, "not a form file signature", 0},
        {"beyond.vlx", &trailerBeyondEnd, FALSE, notValid, "header trailer position outside the file", 10},
        {"mismatch.vlx", &trailerMismatch, FALSE, "", "header trailer does not match", int64_t(BodyStart(saved))},
        {"new1.vlx", &newGeneration1, FALSE, badVersion, "first generation file of an unknown version", 53},
        {"old1.vlx", &oldGeneration1, TRUE, "", "", -1},
    };
    const FileDocument doc;
    // Discards messages left from earlier, so that the counts below cover these checks alone.
    vlxtest::TakeShownMessages();
    for (const auto& c : cases) {
        const std::string path = WriteFile(folder, c.name, *c.bytes);
        // With FALSE the check gives the same verdict but shows nothing; with TRUE it shows at
        // most one message. The mismatched trailer is refused without a message in both modes.
        EXPECT_EQ(doc->CheckFormFile(path.c_str(), FALSE), c.valid) << c.name;
        EXPECT_TRUE(vlxtest::TakeShownMessages().empty()) << c.name;
        EXPECT_EQ(doc->CheckFormFile(path.c_str(), TRUE), c.valid) << c.name;
        const auto shown = vlxtest::TakeShownMessages();
        if (c.message.empty()) {
            EXPECT_TRUE(shown.empty()) << c.name;
        } else {
            ASSERT_EQ(shown.size(), 1u) << c.name;
            EXPECT_EQ(shown[0].text, path + "\n" + c.message);
        }
        EXPECT_EQ(doc->CheckFormBuffer(c.bytes->data(), static_cast<LONG>(c.bytes->size()), FALSE), c.valid) << c.name;
        // Starts at -2 so that an offset left unwritten cannot pass for -1, which stands for no
        // offset.
        int64_t offset = -2;
        EXPECT_EQ(LastErrorOf(doc, &offset), c.reason.empty() ? "" : "not a readable form file: " + c.reason) << c.name;
        EXPECT_EQ(offset, c.offset) << c.name;
    }
    const std::string missing = folder.filePath("missing.vlx").toStdString();
    // A file that cannot be opened is refused without a message even when messages are asked for;
    // only the last error names it.
    EXPECT_EQ(doc->CheckFormFile(missing.c_str(), TRUE), FALSE);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    EXPECT_NE(LastErrorOf(doc).find("missing.vlx"), std::string::npos) << LastErrorOf(doc);
    EXPECT_EQ(doc->CheckFormBuffer(nullptr, 100, TRUE), FALSE);
    EXPECT_EQ(doc->CheckFormBuffer(saved.data(), 0, TRUE), FALSE);
}

TEST(FormFileDamage, AnotherFilesHeaderThatCannotBeReadSaysWhy)
{
    QTemporaryDir folder;
    const std::vector<uint8_t> saved = SavedDocument();
    std::vector<uint8_t> longKey = saved;
    Patch(longKey, 14, 1101);
    const std::string good = WriteFile(folder, "good.vlx", saved);
    const std::string bad = WriteFile(folder, "bad.vlx", longKey);
    const FileDocument doc;

    EXPECT_EQ(doc->GetFileVersion(bad.c_str()), -1);
    int64_t offset = -2;
    EXPECT_EQ(LastErrorOf(doc, &offset), "form file header of " + bad + ": key length out of range (at offset 14)");
    EXPECT_EQ(offset, 14);
    // The header is read again here and fails the same way, before a password could be returned.
    EXPECT_EQ(doc->ReadFilePassword(bad.c_str(), nullptr), FALSE);
    EXPECT_EQ(LastErrorOf(doc, &offset), "form file header of " + bad + ": key length out of range (at offset 14)");

    // A successful read clears the error left by the failed ones, both its text and its offset.
    EXPECT_EQ(doc->GetFileVersion(good.c_str()), 0x25000);
    EXPECT_EQ(LastErrorOf(doc, &offset), "");
    EXPECT_EQ(offset, -1);
}
