/*
 * Exercises the registry through its public calls against real hive files: value types, case
 * rules, odd characters, deletion, the separate Classes hive, writers in parallel processes, and
 * the snapshot compared with RegistryKey. The tests on the user's hive each work under a subkey of
 * their own, which FreshKey deletes and creates anew, so leftovers of an earlier run do not count.
 * The tests on the Classes hive keep a ScopedEmptyClassKeys alive for their whole body.
 */
#include "platform/tests/TestSupport.h"
#include "platform/registry/HiveSnapshot.h"
#include "platform/registry/Registry.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using plat::Hive;
using plat::RegistryKey;

namespace {

const std::string kProductKey = "SOFTWARE\\Karvatek Inc\\Vellumix";

// A fresh key per test inside the isolated user hive.
std::unique_ptr<RegistryKey> FreshKey(const std::string& name)
{
    // The result is ignored: false just means there was nothing to delete.
    RegistryKey::DeleteTree(Hive::CurrentUser, kProductKey + "\\" + name);
    auto key = RegistryKey::Create(Hive::CurrentUser, kProductKey + "\\" + name);
    EXPECT_TRUE(key);
    return key;
}

} // namespace

TEST(Registry, HiveLivesInTheIsolatedFolder)
{
    // UserConfigFolder returns the variable's text unchanged, so this test needs
    // VLX_USER_CONFIG_DIR to be set.
    EXPECT_EQ(plat::UserConfigFolder(), std::getenv("VLX_USER_CONFIG_DIR"));
    // Creating a key writes the hive, so the file looked for below must exist afterwards.
    ASSERT_TRUE(FreshKey("Where"));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(plat::UserKeysFile())));
}

TEST(Registry, ValuesKeepTheirTypes)
{
    auto key = FreshKey("Typed");
    // The largest DWORD, stored as "dword:4294967295", would be lost if a step went through a
    // signed 32-bit number.
    ASSERT_TRUE(key->SetDword("Count", 0xFFFFFFFFu));
    ASSERT_TRUE(key->SetString("AppLocation", "/opt/vellumix"));
    // A leading zero byte and one above 0x7F show up any handling of the bytes as terminated text
    // or as signed numbers. The stored text is "hex:00ff107f".
    ASSERT_TRUE(key->SetBinary("Blob", {0x00, 0xFF, 0x10, 0x7F}));
    // An empty blob must come back as an empty vector, which differs from a missing value.
    ASSERT_TRUE(key->SetBinary("Empty", {}));
    // The empty name is the key's default value and is stored like a named one.
    ASSERT_TRUE(key->SetString("", "the default value"));

    EXPECT_EQ(key->GetDword("Count"), 0xFFFFFFFFu);
    EXPECT_EQ(key->GetString("AppLocation"), "/opt/vellumix");
    EXPECT_EQ(key->GetBinary("Blob"), (std::vector<uint8_t>{0x00, 0xFF, 0x10, 0x7F}));
    EXPECT_EQ(key->GetBinary("Empty"), std::vector<uint8_t>{});
    EXPECT_EQ(key->GetString(""), "the default value");

    // A value read as another type is not there, as with the registry's typed queries.
    EXPECT_FALSE(key->GetString("Count"));
    EXPECT_FALSE(key->GetDword("AppLocation"));
    EXPECT_FALSE(key->GetBinary("AppLocation"));
    // HasValue asks for presence alone, whatever the type.
    EXPECT_TRUE(key->HasValue("Count"));
    EXPECT_FALSE(key->HasValue("Missing"));
    EXPECT_FALSE(key->GetDword("Missing"));

    ASSERT_TRUE(key->SetDword("AppLocation", 5)); // a value may change its type
    EXPECT_EQ(key->GetDword("AppLocation"), 5u);
    // The DWORD replaced the text: one name holds one value.
    EXPECT_FALSE(key->GetString("AppLocation"));
}

TEST(Registry, NamesIgnoreCaseAndKeepTheirSpelling)
{
    auto key = FreshKey("Case");
    ASSERT_TRUE(key->SetString("AppLocation", "first"));
    // Each segment is in another case than the one FreshKey created it with.
    auto same = RegistryKey::Open(Hive::CurrentUser, "software\\KARVATEK INC\\vellumix\\case");
    ASSERT_TRUE(same);
    EXPECT_EQ(same->GetString("APPLOCATION"), "first");
    // Written through one object and read through the other, which works because neither keeps a
    // copy of the value.
    ASSERT_TRUE(same->SetString("applocation", "second"));
    EXPECT_EQ(key->GetString("AppLocation"), "second");
    // One name in its first spelling: the second write replaced the value and did not add
    // "applocation" beside it.
    EXPECT_EQ(key->ValueNames(), std::vector<std::string>{"AppLocation"});

    auto parent = RegistryKey::Open(Hive::CurrentUser, "Software\\karvatek inc");
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->SubKeyNames(), std::vector<std::string>{"Vellumix"});
}

TEST(Registry, AnyCharactersSurviveInNamesAndValues)
{
    auto key = FreshKey("Odd");
    // Characters that mean something in INI files, to QSettings or in the percent-escapes. "%41"
    // must not come back as "A", and QSettings gives a group named "General" special treatment.
    const std::vector<std::string> names = {"a/b",     "back\\slash",  "50%",     "%41",        "@at",
                                            ".dot",    " spaced ",     "x=y;z,w", "\"quoted\"", "[section]",
                                            "General", "Ünïcödé 日本", "#hash",   "tab\there"};
    // Paired with names by index, so both lists must stay the same length. "sz:dword:1" looks like
    // stored text with a type prefix and must still come back whole.
    const std::vector<std::string> values = {"",
                                             " leading and trailing ",
                                             "a, b, c",
                                             "line1\nline2\r\n",
                                             "\"q\"",
                                             "@Variant(x)",
                                             "sz:dword:1",
                                             "日本語テキスト",
                                             "back\\slash;semi#hash",
                                             "=",
                                             "%20",
                                             "tab\t",
                                             "[x]",
                                             "\\"};
    for (size_t i = 0; i < names.size(); ++i) ASSERT_TRUE(key->SetString(names[i], values[i])) << names[i];

    plat::ResetRegistryLocations(); // read back from the file, not a cache of this process
    auto reread = RegistryKey::Open(Hive::CurrentUser, kProductKey + "\\Odd");
    ASSERT_TRUE(reread);
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(reread->GetString(names[i]), values[i]) << names[i];
    std::vector<std::string> stored = reread->ValueNames();
    // ValueNames promises no order, so both sides are sorted before they are compared.
    std::sort(stored.begin(), stored.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected);

    // Key names too (a backslash separates keys, so it cannot be part of one).
    for (const char* name : {"a/b", "50%", "@at", ".dot", " spaced ", "Ünïcödé 日本", "General"})
        ASSERT_TRUE(key->CreateSubKey(name)) << name;
    std::vector<std::string> subkeys = key->SubKeyNames();
    std::sort(subkeys.begin(), subkeys.end());
    // std::string sorts by unsigned bytes: space, dot, digit, "@", capital, small letter, then the
    // UTF-8 of "Ü".
    EXPECT_EQ(subkeys, (std::vector<std::string>{" spaced ", ".dot", "50%", "@at", "General", "a/b", "Ünïcödé 日本"}));
    EXPECT_TRUE(key->OpenSubKey("a/b"));
    // "a/b" is one key, not a key "b" inside "a".
    EXPECT_FALSE(key->OpenSubKey("a"));
}

TEST(Registry, SubKeysEnumerateAndDelete)
{
    auto key = FreshKey("Tree");
    ASSERT_TRUE(key->CreateSubKey("Empty"));
    // Creates the missing parent "Options" in the same call.
    auto options = key->CreateSubKey("Options\\Deep");
    ASSERT_TRUE(options);
    ASSERT_TRUE(options->SetDword("Snap", 50));
    ASSERT_TRUE(key->SetDword("Top", 1));
    ASSERT_TRUE(key->SetDword("Other", 2));

    std::vector<std::string> subkeys = key->SubKeyNames();
    std::sort(subkeys.begin(), subkeys.end());
    EXPECT_EQ(subkeys, (std::vector<std::string>{"Empty", "Options"}));
    EXPECT_TRUE(RegistryKey::Open(Hive::CurrentUser, kProductKey + "\\Tree\\Empty")); // a key without values exists
    EXPECT_TRUE(key->OpenSubKey("Options")->SubKeyNames() == std::vector<std::string>{"Deep"});

    // Deleting ignores case too, so the call after it, in the original spelling, finds nothing
    // left.
    EXPECT_TRUE(key->DeleteValue("top"));
    EXPECT_FALSE(key->DeleteValue("Top"));
    EXPECT_EQ(key->ValueNames(), std::vector<std::string>{"Other"});

    EXPECT_TRUE(RegistryKey::DeleteTree(Hive::CurrentUser, kProductKey + "\\Tree\\Options"));
    EXPECT_FALSE(key->OpenSubKey("Options"));
    // The subkey is gone together with its parent.
    EXPECT_FALSE(key->OpenSubKey("Options\\Deep"));
    EXPECT_FALSE(RegistryKey::DeleteTree(Hive::CurrentUser, kProductKey + "\\Tree\\Options"));
    EXPECT_EQ(key->GetDword("Other"), 2u);                        // the rest of the key is untouched
    EXPECT_FALSE(RegistryKey::DeleteTree(Hive::CurrentUser, "")); // never the whole hive
    EXPECT_FALSE(RegistryKey::Open(Hive::CurrentUser, kProductKey + "\\Nowhere"));
}

TEST(Registry, ClassesHiveFollowsItsSetting)
{
    vlxtest::ScopedEmptyClassKeys classes;
    EXPECT_EQ(plat::ClassKeysFile(), classes.File());
    auto key = RegistryKey::Create(Hive::Classes, "Vellumix.Thing\\CLSID");
    ASSERT_TRUE(key && key->SetString("", "{00000000-0000-0000-0000-000000000001}"));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(classes.File())));
    EXPECT_FALSE(RegistryKey::Open(Hive::CurrentUser, "Vellumix.Thing")); // the hives are apart
}

// Uses processes and not threads, because the lock file has to work between processes. Each round
// rewrites the file twice, in Create and in SetDword, so 4 writers with 15 rounds make 120
// rewrites of one file. Without the lock, one child could write back a copy that lacks another's
// values.
TEST(Registry, ConcurrentWritersKeepEveryValue)
{
    vlxtest::ScopedEmptyClassKeys classes;
    constexpr int kWriters = 4;
    constexpr int kValuesEach = 15;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kValuesEach; ++i) {
                auto key = RegistryKey::Create(Hive::Classes, "Writer" + std::to_string(w));
                // The value tells writer and round apart, as in w = 2, i = 7 giving 207; this
                // holds while kValuesEach stays at 100 or below.
                ok = ok && key && key->SetDword("V" + std::to_string(i), static_cast<uint32_t>(w * 100 + i));
            }
            // _exit leaves out exit handlers and the destructor of classes, which are the parent's
            // to run. The parent cannot see the child's variables, so the result travels as the
            // exit status.
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child ended by a signal fails here too, since WIFEXITED is then false.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The children raised the counters in their own memory, not this process's, so the parent
    // raises its own before it reads.
    plat::ResetRegistryLocations();
    for (int w = 0; w < kWriters; ++w) {
        auto key = RegistryKey::Open(Hive::Classes, "Writer" + std::to_string(w));
        ASSERT_TRUE(key) << w;
        for (int i = 0; i < kValuesEach; ++i)
            EXPECT_EQ(key->GetDword("V" + std::to_string(i)), static_cast<uint32_t>(w * 100 + i)) << w << "/" << i;
    }
}

// A snapshot answers every key and string value as the keys themselves do: any case, names
// with separators or escapes, keys holding only subkeys, values of other types.
TEST(Registry, SnapshotAnswersAsTheKeysDo)
{
    vlxtest::ScopedEmptyClassKeys classes;
    auto odd = RegistryKey::Create(Hive::Classes, "Odd\\a/b\\50%\\.dot");
    ASSERT_TRUE(odd && odd->SetString("", "default") && odd->SetString("Ünïcödé 日本", "a, b") &&
                odd->SetString("@at", "x=y") && odd->SetDword("Count", 7));
    // "General" holds just a subkey here, so the snapshot has to find it from the entries below
    // it.
    ASSERT_TRUE(RegistryKey::Create(Hive::Classes, "General\\Leaf"));
    const auto snapshot = plat::registry::HiveSnapshot::Read(Hive::Classes);

    // Pairs of key path and value name: other case, a DWORD asked for as a string, a missing name,
    // parents without values, "Odd\a" which is not a key, a missing key and the root.
    const std::vector<std::pair<std::string, std::string>> queries = {
        {"Odd\\a/b\\50%\\.dot", ""},      {"odd\\A/B\\50%\\.DOT", "ünïcödé 日本"}, {"Odd\\a/b\\50%\\.dot", "@AT"},
        {"Odd\\a/b\\50%\\.dot", "Count"}, {"Odd\\a/b\\50%\\.dot", "Missing"},      {"Odd\\a/b", ""},
        {"Odd\\a", ""},                   {"General", ""},                         {"general\\leaf", ""},
        {"Nowhere", ""},                  {"", ""},
    };
    for (const auto& [path, name] : queries) {
        // RegistryKey gives the expected answer, so a change in how it matches names must be made
        // in the snapshot as well.
        auto key = RegistryKey::Open(Hive::Classes, path);
        EXPECT_EQ(snapshot.HasKey(path), key != nullptr) << path;
        EXPECT_EQ(snapshot.GetString(path, name), key ? key->GetString(name) : std::nullopt) << path << " " << name;
    }
    // One fixed answer, so the test cannot pass with both sides returning nothing.
    EXPECT_EQ(snapshot.GetString("ODD\\a/b\\50%\\.dot", "@at"), "x=y");
}
