// The export file: its bytes, the questions of an import, names that would leave the
// root, and cut or damaged files.
#include "common/YesNoAllDlg.h"
#include "platform/archive/ByteStream.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/TaskMemory.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"
#include "services/scrapbook/CExportLibDlg.h"
#include "services/scrapbook/KviFile.h"
#include "services/scrapbook/api/testing/ScrapbookFixture.h"

#include <functional>

namespace fs = std::filesystem;

namespace {

// A name is a 4-byte little-endian length followed by its bytes with no terminator, so A becomes
// 1, 0, 0, 0, 65.
Bytes Name(const std::string& name)
{
    Bytes out;
    PutLe32(out, int32_t(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    return out;
}

Bytes& operator+=(Bytes& a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The header takes 20 bytes: eight of signature with the closing zero, then three 4-byte words.
// The last two count the scrapbooks and the scraps of the whole file, not of one scrapbook.
Bytes KviHeader(int32_t books, int32_t scraps)
{
    Bytes out{'K', 'V', 'I', 'F', 'I', 'L', 'E', 0};
    PutLe32(out, 0x10000);
    PutLe32(out, books);
    PutLe32(out, scraps);
    return out;
}

// A scrap is its name, the length of its content and the content, so x with the bytes 1, 2 takes 5
// + 4 + 2 = 11 bytes.
Bytes ScrapRecord(const std::string& name, const Bytes& content)
{
    Bytes out = Name(name);
    PutLe32(out, int32_t(content.size()));
    return out += content;
}

// Name, number of scraps, then the scrap records back to back; nothing gives the size of a whole
// scrapbook, so a reader reaches the next one by going through each scrap.
Bytes BookRecord(const std::string& name, std::initializer_list<Bytes> scraps)
{
    Bytes out = Name(name);
    PutLe32(out, int32_t(scraps.size()));
    for (const Bytes& scrap : scraps) out += scrap;
    return out;
}

} // namespace

// Answers the export dialog and the overwrite questions through the modal hook and keeps what an
// import asked. The input file it writes lies beside the root, so it does not show up in the
// root's tree.
class Kvi : public ScrapbookTest {
protected:
    // Export dialog answered by checking the scrapbooks named.
    static void AnswerExportDialog(std::vector<std::string> chosen)
    {
        plat::SetModalHook([chosen](const plat::ModalRequest& request) {
            if (request.kind != "CExportLibDlg") return int(plat::IDCANCEL);
            auto* dialog = static_cast<CExportLibDlg*>(request.dialog);
            // m_marked runs parallel to m_names, so the order of chosen has no effect; an empty
            // chosen marks nothing and still answers OK.
            for (size_t i = 0; i < dialog->m_names.size(); ++i)
                dialog->m_marked[i] = std::find(chosen.begin(), chosen.end(), dialog->m_names[i]) != chosen.end();
            return int(plat::IDOK);
        });
    }

    // Question dialogs answered in turn (then Cancel); the questions asked are kept.
    void AnswerQuestions(std::vector<int> answers)
    {
        // next lives in the lambda and moves on from one question to the next, which is why the
        // lambda is mutable.
        plat::SetModalHook([this, answers, next = size_t(0)](const plat::ModalRequest& request) mutable {
            if (request.kind != "CYesNoAllDlg") return int(plat::IDCANCEL);
            questions.push_back(static_cast<CYesNoAllDlg*>(request.dialog)->m_text);
            return next < answers.size() ? answers[next++] : int(plat::IDCANCEL);
        });
    }

    bool Import(const Bytes& file)
    {
        WriteBytes(base + "/in.kvi", file);
        return collection->Import(base + "/in.kvi");
    }

    std::string LastError()
    {
        // The message is allocated for the caller, so it is copied before TaskMemFree releases it;
        // a null message reads as empty text.
        char* message = nullptr;
        collection->GetLastErrorInfo(&message, &lastOffset);
        std::string text = message ? message : "";
        plat::TaskMemFree(message);
        return text;
    }

    std::vector<std::string> questions;
    int64_t lastOffset = -1;
};

TEST_F(Kvi, ExportWritesTheChosenScrapbooksInListOrder)
{
    fs::create_directories(root + "A");
    fs::create_directories(root + "B");
    fs::create_directories(root + "C");
    WriteBytes(root + "A/x.vls", {1, 2});
    WriteBytes(root + "A/y.vls", {3});
    WriteBytes(root + "B/z.vls", {4, 5, 6});
    WriteBytes(root + "C/w.vls", {7});
    MakeLibs({});
    fs::remove(root + "A/y.vls"); // missing at export time: length 0
    AnswerExportDialog({"B", "A"});

    EXPECT_EQ(collection->Export(base + "/out.kvi"), base + "/out.kvi");
    // y counts among the 3 scraps even though its file is gone, and its record stays in place with
    // length 0.
    Bytes expected = KviHeader(2, 3);
    expected += BookRecord("A", {ScrapRecord("x", {1, 2}), ScrapRecord("y", {})});
    expected += BookRecord("B", {ScrapRecord("z", {4, 5, 6})});
    EXPECT_EQ(ReadBytes(base + "/out.kvi"), expected);
    EXPECT_EQ(Tree(base), (std::vector<std::string>{"out.kvi", "root", "root/A", "root/A/x.vls", "root/B",
                                                    "root/B/z.vls", "root/C", "root/C/w.vls"}));

    // Imported into a root without them, the scraps come back; the record of length 0
    // writes nothing.
    fs::remove_all(root + "A");
    fs::remove_all(root + "B");
    ASSERT_TRUE(collection->Import(base + "/out.kvi"));
    EXPECT_EQ(ReadBytes(root + "A/x.vls"), Bytes({1, 2}));
    EXPECT_EQ(ReadBytes(root + "B/z.vls"), Bytes({4, 5, 6}));
    EXPECT_FALSE(fs::exists(root + "A/y.vls"));
}

TEST_F(Kvi, ExportAsksForTheFileAndAppendsItsExtension)
{
    fs::create_directories(root + "A");
    WriteBytes(root + "A/x.vls", {1});
    MakeLibs({});
    plat::SetModalHook([this](const plat::ModalRequest& request) {
        if (request.kind == "CExportLibDlg") {
            static_cast<CExportLibDlg*>(request.dialog)->m_marked.assign(1, true);
            return int(plat::IDOK);
        }
        if (request.kind != "file-save") return int(plat::IDCANCEL);
        static_cast<plat::FileDialog*>(request.dialog)->path = base + "/typed";
        return int(plat::IDOK);
    });
    EXPECT_EQ(collection->Export(""), base + "/typed.kvi");
    EXPECT_TRUE(fs::is_regular_file(base + "/typed.kvi"));

    // OK with nothing marked gives an empty result and creates no file.
    AnswerExportDialog({});
    EXPECT_EQ(collection->Export(base + "/none.kvi"), "");
    EXPECT_FALSE(fs::exists(base + "/none.kvi"));
}

TEST_F(Kvi, AnExportThatCannotBeWrittenLeavesNoFile)
{
    fs::create_directories(root + "A");
    WriteBytes(root + "A/x.vls", Bytes(4096, 7));
    MakeLibs({});
    AnswerExportDialog({"A"});
    std::string written = "?";
    {
        // The 4096 bytes of x.vls exceed the limit of 1024, so the export cannot be written whole.
        // The limit ends with the block, before the checks run.
        const ScopedFileSizeLimit limit(1024);
        written = collection->Export(base + "/out.kvi");
    }
    EXPECT_EQ(written, "");
    EXPECT_EQ(Tree(base), (std::vector<std::string>{"root", "root/A", "root/A/x.vls"}));
}

TEST_F(Kvi, NoToAllKeepsExistingScrapsAndWritesTheNewOnes)
{
    fs::create_directories(root + "A");
    WriteBytes(root + "A/x.vls", {9});
    WriteBytes(root + "A/z.vls", {8});
    MakeLibs({});
    // One answer has to settle x and z: a second question would be cancelled and would show up in
    // questions. y is new and is written without being asked about.
    AnswerQuestions({1006});
    Bytes file = KviHeader(1, 3);
    file += BookRecord("A", {ScrapRecord("x", {1}), ScrapRecord("y", {2}), ScrapRecord("z", {3})});
    ASSERT_TRUE(Import(file));
    EXPECT_EQ(questions, std::vector<std::string>{"The scrap <x> already exists in <A>, overwrite?"});
    EXPECT_EQ(ReadBytes(root + "A/x.vls"), Bytes{9});
    EXPECT_EQ(ReadBytes(root + "A/y.vls"), Bytes{2});
    EXPECT_EQ(ReadBytes(root + "A/z.vls"), Bytes{8});
}

TEST_F(Kvi, CancelAtTheSecondQuestionKeepsWhatWasWritten)
{
    fs::create_directories(root + "A");
    WriteBytes(root + "A/x.vls", {9});
    WriteBytes(root + "A/z.vls", {8});
    MakeLibs({});
    // 1003 overwrites x; 2 cancels at z, so z keeps 8 and n, though new, is not reached.
    AnswerQuestions({1003, 2});
    Bytes file = KviHeader(1, 3);
    file += BookRecord("A", {ScrapRecord("x", {1}), ScrapRecord("z", {3}), ScrapRecord("n", {4})});
    EXPECT_TRUE(Import(file));
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(ReadBytes(root + "A/x.vls"), Bytes{1});
    EXPECT_EQ(ReadBytes(root + "A/z.vls"), Bytes{8});
    EXPECT_FALSE(fs::exists(root + "A/n.vls"));
}

TEST_F(Kvi, AScrapThatCannotBeWrittenLeavesTheOldFileWhole)
{
    fs::create_directories(root + "A");
    WriteBytes(root + "A/x.vls", {9});
    MakeLibs({});
    AnswerQuestions({1003});
    Bytes file = KviHeader(1, 2);
    file += BookRecord("A", {ScrapRecord("x", Bytes(4096, 1)), ScrapRecord("y", Bytes(4096, 2))});
    // The input is written before the limit applies; the Import helper would write it under the
    // limit and cut it short.
    WriteBytes(base + "/in.kvi", file);
    bool imported = false;
    {
        const ScopedFileSizeLimit limit(1024);
        imported = collection->Import(base + "/in.kvi");
    }
    // Neither scrap could be written, yet Import returns true: a failed scrap does not fail the
    // file.
    EXPECT_TRUE(imported);
    EXPECT_EQ(Tree(root), (std::vector<std::string>{"A", "A/x.vls"}));
    EXPECT_EQ(ReadBytes(root + "A/x.vls"), Bytes{9});
}

TEST_F(Kvi, NamesThatWouldLeaveTheRootWriteNothing)
{
    MakeLibs({});
    Bytes file = KviHeader(4, 5);
    file += BookRecord("../x", {ScrapRecord("a", {1})});
    // The contents of refused scraps must be read past, or ok would be read from the wrong offset.
    file += BookRecord("B", {ScrapRecord("a/b", {2}), ScrapRecord("..", {3}), ScrapRecord("ok", {4})});
    file += BookRecord("/abs", {ScrapRecord("c", {5})});
    file += BookRecord("C", {});
    vlxtest::TakeShownMessages();
    ASSERT_TRUE(Import(file));
    EXPECT_EQ(Tree(base), (std::vector<std::string>{"in.kvi", "root", "root/B", "root/B/ok.vls", "root/C"}));
    // One message names both scrapbooks that were passed over.
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("\"../x\" cannot be used as a name"), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[0].text.find("\"/abs\" cannot be used as a name"), std::string::npos) << shown[0].text;
}

TEST_F(Kvi, AScrapbookLinkedOutOfTheRootIsNotWrittenThrough)
{
    fs::create_directories(base + "/outside");
    // Init does not list links, so L is missing from the collection while its name is taken on
    // disk; the import has to check the folder on disk.
    fs::create_directory_symlink(base + "/outside", root + "L");
    MakeLibs({});
    Bytes file = KviHeader(1, 1);
    file += BookRecord("L", {ScrapRecord("a", {1})});
    vlxtest::TakeShownMessages();
    ASSERT_TRUE(Import(file));
    EXPECT_TRUE(fs::is_empty(base + "/outside"));
    // The user is told which scrapbook was passed over, and why.
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("\"L\" was not imported"), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[0].text.find("link"), std::string::npos) << shown[0].text;
}

TEST_F(Kvi, ACutOrDamagedFileStopsKeepingWhatWasWritten)
{
    MakeLibs({});
    Bytes whole = KviHeader(2, 3);
    whole += BookRecord("A", {ScrapRecord("x", {1, 1}), ScrapRecord("y", {2, 2})});
    whole += BookRecord("B", {ScrapRecord("z", {3})});
    // yEnd is the offset just after y: the header 20, the name A 5, its scrap count 4, then for x
    // and for y 9 bytes of name and length plus 2 of content, 51 in all.
    const size_t yEnd = 20 + 5 + 4 + 9 + 2 + 9 + 2;
    Bytes hugeLength(whole.begin(), whole.begin() + yEnd);
    hugeLength += Name("B");
    PutLe32(hugeLength, 1);
    hugeLength += Name("z");
    // No content follows, so the length has to be held against the bytes left before it is used.
    PutLe32(hugeLength, 0x7fffffff);
    Bytes hugeName(whole.begin(), whole.begin() + yEnd);
    PutLe32(hugeName, 0x7ffffff0);

    // tree is what must be left under root after the import, why the error text. A scrapbook's
    // folder appears once its name is read: with the file cut two bytes into A's scrap count, A
    // exists but is empty.
    const struct {
        const char* name;
        Bytes bytes;
        std::vector<std::string> tree;
        const char* why;
    } cases[] = {
        {"cut inside a scrap",
         Bytes(whole.begin(), whole.end() - 1),
         {"A", "A/x.vls", "A/y.vls", "B"},
         "Export file: scrap \"z\" longer than the bytes left"},
        {"scrap length past the end",
         hugeLength,
         {"A", "A/x.vls", "A/y.vls", "B"},
         "Export file: scrap \"z\" longer than the bytes left"},
        {"name length past the end",
         hugeName,
         {"A", "A/x.vls", "A/y.vls"},
         "Export file: scrapbook name longer than the bytes left"},
        {"cut before a count",
         Bytes(whole.begin(), whole.begin() + 20 + 5 + 2),
         {"A"},
         "Export file: file ends before the scrap count"},
        {"whole", whole, {"A", "A/x.vls", "A/y.vls", "B", "B/z.vls"}, ""},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty root; the collection keeps the root path it was given by
        // Init, so the folder has to be made anew at the same place.
        fs::remove_all(root);
        fs::create_directories(root);
        EXPECT_TRUE(Import(c.bytes)) << c.name;
        EXPECT_EQ(Tree(root), c.tree) << c.name;
        // The undamaged file comes last, so its empty text also shows that the error of the case
        // before is cleared.
        EXPECT_EQ(LastError(), c.why) << c.name;
    }
}

TEST_F(Kvi, AFileThatIsNotAnExportFileIsRefusedWithoutAMessage)
{
    MakeLibs({});
    Bytes badEighth = KviHeader(1, 1);
    // The signature is compared over its eight bytes, closing zero included, and with case, as the
    // k below shows.
    badEighth[7] = ' ';
    Bytes badLetter = KviHeader(1, 1);
    badLetter[0] = 'k';
    for (const Bytes& bytes : {badEighth, badLetter, KviHeader(0, 1), KviHeader(1, 0), Bytes{'K', 'V'}}) {
        EXPECT_FALSE(Import(bytes));
    }
    EXPECT_FALSE(collection->Import(base + "/missing.kvi"));
    EXPECT_FALSE(collection->Import(base));
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    EXPECT_EQ(Tree(root), std::vector<std::string>{});
}

TEST_F(Kvi, LinksAtScrapNamesAndExportTargetsAreReplacedNeverWrittenThrough)
{
    // A scrapbook whose scraps are links out of the root: one to a file, one dangling.
    fs::create_directories(base + "/outside");
    WriteBytes(base + "/outside/victim.txt", {9});
    fs::create_directories(root + "bk");
    // Link targets resolve from the folder of the link, so ../../ leads from root/bk up to base.
    fs::create_symlink("../../outside/victim.txt", root + "bk/x.vls");
    fs::create_symlink("../../outside/created.txt", root + "bk/y.vls");
    fs::create_directories(root + "A");
    WriteBytes(root + "A/s.vls", {4});
    MakeLibs({});
    // Two questions are expected, one for the dangling y too, so the check for an existing scrap
    // must look at the link and not at its target.
    AnswerQuestions({1003, 1003});
    Bytes file = KviHeader(1, 2);
    file += BookRecord("bk", {ScrapRecord("x", {1, 2}), ScrapRecord("y", {3})});
    ASSERT_TRUE(Import(file));
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(ReadBytes(base + "/outside/victim.txt"), Bytes{9});
    EXPECT_EQ(Tree(base + "/outside"), std::vector<std::string>{"victim.txt"});
    EXPECT_FALSE(fs::is_symlink(root + "bk/x.vls"));
    EXPECT_EQ(ReadBytes(root + "bk/x.vls"), Bytes({1, 2}));
    EXPECT_EQ(ReadBytes(root + "bk/y.vls"), Bytes{3});

    // An export chosen onto a link replaces the link, not the file it names.
    fs::create_symlink(base + "/outside/victim.txt", base + "/out.kvi");
    AnswerExportDialog({"A"});
    EXPECT_EQ(collection->Export(base + "/out.kvi"), base + "/out.kvi");
    EXPECT_FALSE(fs::is_symlink(base + "/out.kvi"));
    EXPECT_EQ(ReadBytes(base + "/outside/victim.txt"), Bytes{9});
}
