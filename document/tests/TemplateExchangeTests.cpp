// The template export file: what an export writes, how an import fills the template
// folder and what it asks, and what it does with names and counts it cannot trust.
#include "common/CTempl.h"
#include "document/TemplateExchangeFile.h"
#include "platform/archive/ByteStream.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the four bytes in the machine's own order. On a little-endian machine that is the layout
// the '<i' formats read in the Python check of the export test.
void PutInt32(Bytes& to, int32_t v)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    to.insert(to.end(), p, p + 4);
}

// A record is its own length, then that many zero-filled bytes with the name at the front and one
// number in the last four. In a 72-byte group record the number sits at offset 68, in a 328-byte
// template record at 324. Names are cut at 64 bytes, so they cannot run into the number.
void PutRecord(Bytes& to, size_t size, const std::string& name, int32_t word)
{
    PutInt32(to, int32_t(size));
    Bytes record(size, 0);
    std::memcpy(record.data(), name.data(), std::min(name.size(), size_t(64)));
    std::memcpy(record.data() + size - 4, &word, 4);
    to.insert(to.end(), record.begin(), record.end());
}

// A template as the file carries it: the title becomes the file name without its extension, the
// bytes its whole content.
struct FileTemplate {
    std::string title;
    std::string bytes;
};
struct FileGroup {
    std::string name;
    std::vector<FileTemplate> templates;
};

// An export file of the groups (the first is the root group).
Bytes ExportFile(const std::vector<FileGroup>& groups)
{
    // Both totals come first: the templates of all groups together, then the number of groups. The
    // damage test patches these bytes by offset, so their order matters there as well.
    Bytes file;
    int32_t total = 0;
    for (const auto& group : groups) total += int32_t(group.templates.size());
    PutInt32(file, total);
    PutInt32(file, int32_t(groups.size()));
    for (const auto& group : groups) {
        PutRecord(file, 72, group.name, int32_t(group.templates.size()));
        for (const auto& t : group.templates) {
            // The trailing 1 matches what the exporter writes for a template whose selected field
            // is 1; the export test compares the two byte for byte.
            PutRecord(file, 328, t.title, 1);
            PutInt32(file, int32_t(t.bytes.size()));
            file.insert(file.end(), t.bytes.begin(), t.bytes.end());
        }
    }
    return file;
}

// A file that does not exist reads as an empty string, so a comparison with non-empty text also
// proves that the file is there.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the file is closed when the statement ends and can be scanned or
// read by the next one. The parent folder must exist already; a failed write is not reported.
void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Every test starts from a template folder with one root template and one in the group Forms. The
// test queues its replies in answers, and asked and steps record what the import did. None of the
// three is reset between two imports of the same test.
class TemplateImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = vlxtest::MakeTempDir();
        folder = base + "/templates";
        fs::create_directories(folder + "/Forms");
        // The two extensions differ in case, which lets a test see whether an import keeps the
        // spelling found on disk. Files it creates itself end in ".VLT".
        Write(folder + "/Old.VLT", "old root");
        Write(folder + "/Forms/Letter.vlt", "old letter");
    }

    // The folder is scanned anew on each call, so the import sees the files as they are at that
    // moment, including what an earlier call in the same test wrote or the test removed.
    TemplateImportResult Import(const Bytes& file)
    {
        CTempl directory;
        directory.ScanFolder(folder);
        plat::MemoryStream input(file);
        TemplateImportUi ui;
        ui.ask = [this](const std::string& title, const std::string& group) {
            asked.push_back(group + ": " + title);
            // Once the queue is empty the reply is No. An unexpected question therefore replaces
            // nothing, and it still shows up in asked.
            const TemplateAnswer answer = answers.empty() ? TemplateAnswer::No : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            return answer;
        };
        ui.step = [this] { ++steps; };
        return ReadTemplateExchangeFile(input, folder, directory, ui);
    }

    std::string base;
    std::string folder;
    std::vector<TemplateAnswer> answers;
    std::vector<std::string> asked;
    int steps = 0;
};

TEST(TemplateExport, OneTemplateOfASubfolderGroup)
{
    const std::string folder = vlxtest::MakeTempDir();
    fs::create_directories(folder + "/s");
    Write(folder + "/s/t.VLT", "form bytes");
    Write(folder + "/root.vlt", "not chosen");
    CTempl library;
    library.ScanFolder(folder);
    // Group 0 is the root of the folder, written under the name General, so the subfolder "s" is
    // group 1. root.vlt stays unselected and must not appear in the output.
    library.Groups()[1]->Items()[0]->Record().selected = 1;

    // The two leading counts take 8 bytes and each group 76, a 4-byte length plus its 72-byte
    // record; the final 10 is the length of "form bytes". The sum of 179 is an estimate only: the
    // file itself has 506 bytes, because a template record takes 332 with its length.
    EXPECT_EQ(EstimateExportSize(library, folder), 8u + 76 + 76 + 1 + 8 + 10);
    const std::string target = folder + "/out.vli";
    std::string error;
    std::vector<std::string> texts;
    TemplateProgress progress;
    progress.text = [&](const std::string& text) { texts.push_back(text); };
    ASSERT_TRUE(WriteTemplateExchangeFile(library, folder, target, progress, error)) << error;
    EXPECT_EQ(texts, (std::vector<std::string>{"s: t"}));

    // The root group keeps its record even with nothing chosen in it, with a template count of 0.
    const Bytes expected = ExportFile({{"General", {}}, {"s", {{"t", "form bytes"}}}});
    const std::string written = Read(target);
    EXPECT_EQ(Bytes(written.begin(), written.end()), expected);
    // Python's struct module reads the same layout.
    const std::string check =
        "python3 -c \"import struct,sys;d=open(sys.argv[1],'rb').read();"
        "assert struct.unpack_from('<iii',d,0)==(1,2,72);"
        "assert d[12:19]==b'General' and struct.unpack_from('<i',d,80)==(0,);"
        "assert struct.unpack_from('<i',d,84)==(72,) and d[88:89]==b's';"
        "assert struct.unpack_from('<ii',d,156)==(1,328) and d[164:165]==b't';"
        "assert struct.unpack_from('<ii',d,488)==(1,10) and d[496:]==b'form bytes'\" '" +
        target + "'";
    // The offsets follow from the record sizes. The first group record starts at 12 and its count
    // is at 12 + 68 = 80; the second starts at 88 with its count at 156. The template record
    // starts at 164, its last number is at 488, the byte count at 492 and the content at 496.
    EXPECT_EQ(std::system(check.c_str()), 0);

    std::string failure;
    EXPECT_FALSE(WriteTemplateExchangeFile(library, folder, folder + "/missing/dir/out.vli", progress, failure));
    EXPECT_FALSE(failure.empty());
}

// The single answer is used up by "old", which matches Old.VLT without regard to case. From then
// on nothing is written to groups that already have a folder, while a group without one gets all
// its templates.
TEST_F(TemplateImport, NewGroupsAreWrittenWithoutQuestionsEvenAfterNoToAll)
{
    answers = {TemplateAnswer::NoToAll};
    const auto result = Import(ExportFile({{"General", {{"old", "new root"}, {"Fresh", "fresh"}}},
                                           {"Forms", {{"LETTER", "new letter"}, {"Memo", "memo"}}},
                                           {"Brand New", {{"Old", "b1"}, {"two", "b2"}}}}));
    EXPECT_EQ(result.end, TemplateImportResult::End::Done);
    EXPECT_EQ(asked, (std::vector<std::string>{"General: old"}));
    EXPECT_EQ(Read(folder + "/Old.VLT"), "old root");
    EXPECT_FALSE(fs::exists(folder + "/Fresh.VLT")); // no-to-all skips new titles of known groups too
    EXPECT_EQ(Read(folder + "/Forms/Letter.vlt"), "old letter");
    EXPECT_FALSE(fs::exists(folder + "/Forms/Memo.VLT"));
    EXPECT_EQ(Read(folder + "/Brand New/Old.VLT"), "b1");
    EXPECT_EQ(Read(folder + "/Brand New/two.VLT"), "b2");
    // Steps count the templates in the file, skipped ones included: two in each of three groups.
    EXPECT_EQ(steps, 6);
}

TEST_F(TemplateImport, YesToAllReplacesTheExistingFilesWithoutAskingAgain)
{
    answers = {TemplateAnswer::YesToAll};
    const auto result = Import(ExportFile({{"General", {{"OLD", "new root"}}}, {"forms", {{"letter", "new letter"}}}}));
    EXPECT_EQ(result.end, TemplateImportResult::End::Done);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(Read(folder + "/Old.VLT"), "new root"); // the existing file, whatever its case
    EXPECT_EQ(Read(folder + "/Forms/Letter.vlt"), "new letter");
    // This needs a file system that tells case apart. There it shows that the content went into
    // Old.VLT and no second file appeared beside it.
    EXPECT_EQ(fs::exists(folder + "/OLD.VLT"), false);
}

// Yes holds for one question only. Extra is new, so it is written unasked; Letter exists and asks
// again, and Cancel ends the run there, before After is reached.
TEST_F(TemplateImport, AnswersOneByOneAndCancelKeepsWhatWasWritten)
{
    answers = {TemplateAnswer::Yes, TemplateAnswer::Cancel};
    const auto result = Import(ExportFile({{"General", {{"Old", "replaced"}, {"Extra", "extra"}}},
                                           {"Forms", {{"Letter", "never"}, {"After", "never"}}}}));
    EXPECT_EQ(result.end, TemplateImportResult::End::Cancelled);
    EXPECT_EQ(asked, (std::vector<std::string>{"General: Old", "Forms: Letter"}));
    EXPECT_EQ(Read(folder + "/Old.VLT"), "replaced");
    EXPECT_EQ(Read(folder + "/Extra.VLT"), "extra");
    EXPECT_EQ(Read(folder + "/Forms/Letter.vlt"), "old letter");
    EXPECT_FALSE(fs::exists(folder + "/Forms/After.VLT"));
}

TEST_F(TemplateImport, NamesThatCouldLeaveTheFolderAreSkippedAndNamed)
{
    // The link looks like an ordinary group folder but leads to base, so a template written
    // through it would land at base/t.VLT.
    fs::create_symlink(base, folder + "/Escape");
    const auto result = Import(ExportFile({{"General", {{"../evil", "x"}, {"a/b", "x"}, {"ok", "fine"}}},
                                           {"..", {{"t", "x"}}},
                                           {"Escape", {{"t", "x"}}},
                                           {"c:d", {{"t", "x"}}},
                                           {"Forms", {{"tab\there", "x"}, {"..", "x"}}}}));
    EXPECT_EQ(result.end, TemplateImportResult::End::Done);
    // A refused title is listed as "group: title". A refused group is listed once by its bare name
    // and its templates are not mentioned. The order is that of the file.
    EXPECT_EQ(result.refused, (std::vector<std::string>{"General: ../evil", "General: a/b", "..", "Escape", "c:d",
                                                        "Forms: tab\there", "Forms: .."}));
    // A refused title does not end its group: the valid one after it is still written.
    EXPECT_EQ(Read(folder + "/ok.VLT"), "fine");
    EXPECT_FALSE(fs::exists(base + "/evil.VLT"));
    EXPECT_FALSE(fs::exists(base + "/t.VLT"));
    EXPECT_FALSE(fs::exists(folder + "/a"));
    EXPECT_FALSE(fs::exists(folder + "/c:d"));
}

TEST_F(TemplateImport, DamagedFilesStopWithTheReasonAndWriteNoPartialTemplate)
{
    const Bytes good = ExportFile({{"General", {{"first", "11111"}, {"second", "22222"}}}});
    Bytes negativeTotal = good;
    // Byte 3 is the top byte of the little-endian total, so 2 becomes 0x80000002, a negative
    // number.
    negativeTotal[3] = 0x80;
    Bytes hugeGroupCount = good;
    // Byte 4 is the low byte of the group count, which goes from 1 to 255.
    hugeGroupCount[4] = 0xFF;
    Bytes hugeTemplateCount = good;
    // Two counts (8), the record length (4) and the 68 bytes before the number lead to the low
    // byte of the group's template count, which goes from 2 to 127.
    hugeTemplateCount[8 + 4 + 68] = 0x7F;
    const Bytes cut(good.begin(), good.end() - 2); // the second template loses two bytes
    struct Case {
        Bytes file;
        std::string reason;
    } cases[] = {
        {negativeTotal, "negative template count"},
        {hugeGroupCount, "group record count 255 beyond the end of the file"},
        {hugeTemplateCount, "template count 127 of group \"General\" beyond the end of the file"},
        {cut, "template byte count 5 beyond the end of the file"},
    };
    for (const Case& c : cases) {
        // Without this a first.VLT left by an earlier case would raise a question, and the check
        // after the loop could not tell which case wrote the file. That check needs the cut file
        // to stay the last case.
        fs::remove(folder + "/first.VLT");
        const auto result = Import(c.file);
        EXPECT_EQ(result.end, TemplateImportResult::End::Damaged) << c.reason;
        EXPECT_EQ(result.damage, c.reason);
        EXPECT_FALSE(fs::exists(folder + "/second.VLT"));
    }
    EXPECT_EQ(Read(folder + "/first.VLT"), "11111"); // the cut file: what came before stays

    EXPECT_EQ(Import(ExportFile({{"General", {}}})).end, TemplateImportResult::End::NoTemplates);
    // An empty file has no total to read, so it counts as damaged; a readable total of 0 ends as
    // NoTemplates instead.
    EXPECT_EQ(Import({}).end, TemplateImportResult::End::Damaged);
}

// One failed write does not stop the import. It still ends as Done, the template is listed in
// unwritten and the next one is written.
TEST_F(TemplateImport, ATemplateThatCannotBeWrittenIsNamed)
{
    fs::create_directories(folder + "/Forms/Memo.VLT"); // a folder where the file would go
    const auto result = Import(ExportFile({{"General", {}}, {"Forms", {{"Memo", "memo"}, {"Note", "note"}}}}));
    EXPECT_EQ(result.end, TemplateImportResult::End::Done);
    EXPECT_EQ(result.unwritten, (std::vector<std::string>{"Forms: Memo"}));
    EXPECT_EQ(Read(folder + "/Forms/Note.VLT"), "note");
}

TEST_F(TemplateImport, AMissingTemplateFolderIsCreated)
{
    // Neither base/new nor the folder below it exists, so the import has to create more than one
    // level.
    folder = base + "/new/templates";
    const auto result = Import(ExportFile({{"General", {{"a", "A"}}}, {"G", {{"b", "B"}}}}));
    EXPECT_EQ(result.end, TemplateImportResult::End::Done);
    EXPECT_EQ(Read(folder + "/a.VLT"), "A");
    EXPECT_EQ(Read(folder + "/G/b.VLT"), "B");
}

} // namespace

TEST_F(TemplateImport, ATemplateThatIsALinkIsReplacedNeverWrittenThrough)
{
    Write(base + "/victim.txt", "outside");
    fs::remove(folder + "/Forms/Letter.vlt");
    // The relative target is resolved from Forms, so two levels up is base and the link reaches
    // victim.txt.
    fs::create_symlink("../../victim.txt", folder + "/Forms/Letter.vlt");
    answers = {TemplateAnswer::Yes};
    const auto result =
        Import(ExportFile({{"General", {}}, {"Forms", {{"Letter", "new letter"}}}}));
    EXPECT_EQ(result.end, TemplateImportResult::End::Done);
    EXPECT_EQ(Read(base + "/victim.txt"), "outside");
    // The link itself has given way to a regular file, which is why the file it pointed to keeps
    // its content.
    EXPECT_FALSE(fs::is_symlink(folder + "/Forms/Letter.vlt"));
    EXPECT_EQ(Read(folder + "/Forms/Letter.vlt"), "new letter");

    // The export file's target too.
    CTempl library;
    library.ScanFolder(folder);
    library.Groups()[1]->Items()[0]->Record().selected = 1;
    fs::create_symlink(base + "/victim.txt", base + "/out.vli");
    std::string error;
    // An empty progress object is enough: the export runs without a text callback.
    ASSERT_TRUE(WriteTemplateExchangeFile(library, folder, base + "/out.vli", {}, error)) << error;
    EXPECT_FALSE(fs::is_symlink(base + "/out.vli"));
    EXPECT_EQ(Read(base + "/victim.txt"), "outside");
}
