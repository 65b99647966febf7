// The template library in memory: scanning a template folder, name lookups without regard
// to case, and the stored form the designer keeps.
#include "common/CTempl.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Keeps the order of the group's items, so a comparison checks the sorting as well as the titles.
std::vector<std::string> Titles(const CTemplGroup& group)
{
    std::vector<std::string> titles;
    for (const auto& item : group.Items()) titles.push_back(item->Title());
    return titles;
}

std::vector<std::string> GroupNames(const CTempl& library)
{
    std::vector<std::string> names;
    for (const auto& group : library.Groups()) names.push_back(group->Name());
    return names;
}

// The folder must exist already: an ofstream creates the file but no folders, and a failure to
// open goes unreported here.
void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

TEST(Templ, ScanFolderTakesTemplatesInAnyCaseSortedWithoutRegardToCase)
{
    const fs::path folder = vlxtest::MakeTempDir();
    // Only three of these become templates of the root group: "notes.txt" has another extension,
    // and ".vlt" has no name before its extension to serve as a title.
    for (const char* name : {"b.vlt", "A.VLT", "notes.txt", "z.Vlt", ".vlt"}) Touch(folder / name);
    fs::create_directories(folder / "Sub");
    fs::create_directories(folder / "alpha" / "dir.vlt"); // a folder is never a template
    Touch(folder / "Sub" / "x.vlt");
    Touch(folder / "alpha" / "Y.VLT");
    // Every title is cut to 64 bytes on a character boundary: 21 three-byte characters.
    std::string title = "a";
    // Gives 1 + 22 * 3 = 67 bytes. The 64-byte limit falls exactly after the 21st euro sign, so
    // the 22nd is dropped whole.
    for (int i = 0; i < 22; ++i) title += "\xE2\x82\xAC"; // euro signs
    Touch(folder / "Sub" / (title + ".vlt"));

    CTempl library;
    library.ScanFolder(folder.string());
    // The root group comes first and stays outside the sorting. Plain byte order would put "Sub"
    // before "alpha", because 'S' is 0x53 and 'a' is 0x61.
    EXPECT_EQ(GroupNames(library), (std::vector<std::string>{"General", "alpha", "Sub"}));
    EXPECT_EQ(Titles(*library.Groups()[0]), (std::vector<std::string>{"A", "b", "z"}));
    EXPECT_EQ(Titles(*library.Groups()[1]), (std::vector<std::string>{"Y"}));
    const auto sub = Titles(*library.Groups()[2]);
    ASSERT_EQ(sub.size(), 2u);
    EXPECT_EQ(sub[0], title.substr(0, 64)); // 1 + 21 * 3 bytes
    EXPECT_EQ(sub[1], "x");

    CTempl missing;
    // A folder that does not exist is no error: the scan still leaves the root group, without
    // throwing.
    missing.ScanFolder((folder / "nowhere").string());
    EXPECT_EQ(GroupNames(missing), (std::vector<std::string>{"General"}));
}

TEST(Templ, NameLookupsIgnoreCaseTheRootGroupAndTheExceptedIndex)
{
    CTempl library;
    library.Groups().push_back(std::make_unique<CTemplGroup>("General"));
    library.Groups().push_back(std::make_unique<CTemplGroup>("Ärzte"));
    library.Groups().push_back(std::make_unique<CTemplGroup>("Forms"));
    EXPECT_FALSE(library.GroupNameExists("general")); // the root group does not count
    // The names differ in the case of a letter outside ASCII, two bytes in UTF-8, so folding only
    // A to Z would miss this match.
    EXPECT_TRUE(library.GroupNameExists("äRZTE"));
    // Index 1 is the group that matches, and it is the one excepted, so no other group is left to
    // find.
    EXPECT_FALSE(library.GroupNameExists("ärzte", 1));
    EXPECT_EQ(library.FindGroup("FORMS"), 2);
    // The root group does exist at index 0, but the lookup passes over it just as GroupNameExists
    // does.
    EXPECT_EQ(library.FindGroup("General"), -1);

    CTemplGroup& group = *library.Groups()[2];
    group.AddItem("Invoice");
    group.AddItem("Letter");
    EXPECT_TRUE(group.ItemNameExists("invoice"));
    EXPECT_FALSE(group.ItemNameExists("INVOICE", 0));
    EXPECT_FALSE(group.ItemNameExists("Memo"));
}

// The four bytes of v in the machine's own order; the expected bytes below rely on that order
// being the stored one.
std::vector<uint8_t> Int32(int32_t v)
{
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &v, 4);
    return bytes;
}

void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

TEST(Templ, StoredFormIsCountsAndLengthPrefixedRecords)
{
    CTempl library;
    library.Groups().push_back(std::make_unique<CTemplGroup>("General"));
    library.Groups().push_back(std::make_unique<CTemplGroup>("s"));
    library.Groups()[1]->AddItem("t").Record().selected = 1;
    plat::MemoryStream stream;
    {
        // The inner scope destroys the archive before the bytes are compared, so the test looks at
        // a finished stream.
        plat::Archive archive(stream, plat::Archive::Mode::Store);
        library.Serialize(archive);
    }
    const std::vector<uint8_t>& bytes = stream.Bytes();
    // A group count, then for each of the two groups a record length, a 72-byte record and an item
    // count, then the one item's length and its 328 bytes: 4 + 160 + 332 = 496.
    ASSERT_EQ(bytes.size(), 4u + (4 + 72 + 4) * 2 + 4 + 328);
    std::vector<uint8_t> expected = Int32(2);
    Append(expected, Int32(72));
    std::vector<uint8_t> root(72, 0);
    // The rest of the record stays zero, so the comparison also proves that no stray bytes are
    // stored after the name.
    std::memcpy(root.data(), "General", 7);
    Append(expected, root);
    Append(expected, Int32(0));
    Append(expected, Int32(72));
    std::vector<uint8_t> group(72, 0);
    group[0] = 's';
    Append(expected, group);
    Append(expected, Int32(1));
    Append(expected, Int32(328));
    std::vector<uint8_t> item(328, 0);
    item[0] = 't';
    // The selected value of 1 set above appears at offset 324 of the item record; the other bytes
    // after the title must be zero.
    item[324] = 1;
    Append(expected, item);
    EXPECT_EQ(bytes, expected);

    CTempl loaded;
    plat::MemoryStream input(bytes);
    // The stored bytes go back through the same Serialize call, whose direction depends only on
    // the archive's mode.
    plat::Archive archive(input, plat::Archive::Mode::Load);
    loaded.Serialize(archive);
    EXPECT_EQ(GroupNames(loaded), (std::vector<std::string>{"General", "s"}));
    EXPECT_EQ(loaded.Groups()[1]->Items()[0]->Record().selected, 1);
}

TEST(Templ, LongerRecordsAreCutAndDamagedFormsLeaveTheLibraryAsItWas)
{
    // A 100-byte group record: 72 bytes are kept and 28 skipped.
    std::vector<uint8_t> bytes = Int32(1);
    Append(bytes, Int32(100));
    std::vector<uint8_t> group(100, 0);
    std::memcpy(group.data(), "Wide", 4);
    // The tail is not zero, so a load that failed to skip it would read "XXXX" as the item count
    // instead of the 0 that follows.
    std::memset(group.data() + 72, 'X', 28);
    Append(bytes, group);
    Append(bytes, Int32(0));
    CTempl loaded;
    {
        plat::MemoryStream input(bytes);
        plat::Archive archive(input, plat::Archive::Mode::Load);
        loaded.Serialize(archive);
        // All 4 + 4 + 100 + 4 = 112 bytes are used up, which shows that the 28 surplus bytes were
        // passed over and not left in the archive.
        EXPECT_EQ(archive.Remaining(), 0u);
    }
    EXPECT_EQ(GroupNames(loaded), (std::vector<std::string>{"Wide"}));

    // Each input breaks at a different point of the load. The third keeps 106 of the 112 bytes:
    // the two leading numbers and 98 of the record's 100 bytes.
    const std::vector<std::vector<uint8_t>> damaged = {
        Int32(-1),                                            // negative group count
        Int32(1000),                                          // more groups than bytes
        std::vector<uint8_t>(bytes.begin(), bytes.end() - 6), // cut inside the record
        [&] {
            auto b = Int32(1);
            Append(b, Int32(72000));
            return b;
        }(), // record beyond the end
    };
    // One library takes all four loads and must still hold "Wide" after each, so a load may
    // replace the groups only once everything has been read.
    for (const auto& input : damaged) {
        plat::MemoryStream stream(input);
        plat::Archive archive(stream, plat::Archive::Mode::Load);
        EXPECT_THROW(loaded.Serialize(archive), plat::ArchiveException);
        EXPECT_EQ(GroupNames(loaded), (std::vector<std::string>{"Wide"}));
    }
}

} // namespace
