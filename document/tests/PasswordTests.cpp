// Protection passwords: the records and their empty flags, the scramble, the check
// through the password dialog, and another file's password.
#include "document/tests/ComponentTestSupport.h"

#include "document/PasswordDialog.h"
#include "document/PasswordScramble.h"
#include "platform/core/DialogHook.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using formtest::Document;

namespace {

// The record starts as zeros, so a short text is followed by zeros; one that fills the field has
// no terminator and must be read with its length.
PasswordRecord Record(const std::string& text)
{
    PasswordRecord record = {};
    std::memcpy(record.text, text.data(), std::min(text.size(), sizeof record.text));
    return record;
}

// Answers the password dialog with the given entry (OK), or cancels it; counts the runs.
class PasswordAnswer {
public:
    explicit PasswordAnswer(std::optional<std::string> entry)
    {
        // The hook keeps this object's address, so the object has to live while dialogs may run;
        // its destructor puts the default answers back.
        plat::SetModalHook([this, entry](const plat::ModalRequest& request) {
            if (request.kind != "CFormPasswordDlg") return plat::IDCANCEL;
            ++runs;
            if (!entry) return plat::IDCANCEL;
            static_cast<CFormPasswordDlg*>(request.dialog)->text = *entry;
            return plat::IDOK;
        });
    }
    ~PasswordAnswer() { vlxtest::InstallDefaultAnswers(); }
    int runs = 0;
};

} // namespace

TEST(Password, SetPasswordKeepsTheRecordAndItsEmptyFlag)
{
    Document doc;
    const PasswordRecord fourteen = Record("abcdefghijklmn");
    // TRUE selects the second password, whose empty flag is password2Empty; FALSE selects the
    // first.
    ASSERT_EQ(doc->SetPassword(&fourteen, TRUE), S_OK);
    PasswordRecord out = {};
    doc->GetPassword(&out, TRUE);
    EXPECT_EQ(std::string(out.text, 14), "abcdefghijklmn");
    doc->GetPassword(&out, FALSE);
    EXPECT_EQ(std::string(out.text, 14), std::string(14, '\0'));

    DocSetupBlock setup;
    doc->GetDocSetup(&setup);
    EXPECT_EQ(setup.password1Empty, 1);
    EXPECT_EQ(setup.password2Empty, 0);

    const PasswordRecord none = {};
    // A record of zeros removes the password, and its empty flag is set again.
    doc->SetPassword(&none, TRUE);
    doc->GetDocSetup(&setup);
    EXPECT_EQ(setup.password2Empty, 1);
    // Null is refused; it does not clear the password.
    EXPECT_EQ(doc->SetPassword(nullptr, FALSE), E_FAIL);
}

TEST(Password, ScrambleTwiceWithTheSameKeyRestoresTheBytes)
{
    Document doc;
    uint8_t key[120];
    // 37 is odd, so the 120 values differ from one another and a wrong starting byte would show.
    for (size_t i = 0; i < sizeof key; ++i) key[i] = static_cast<uint8_t>(i * 37 + 11);
    // Null selects the built-in table, which has to undo itself in the same way as a key that is
    // passed in.
    for (const void* table : {static_cast<const void*>(key), static_cast<const void*>(nullptr)}) {
        char bytes[14];
        std::memcpy(bytes, "password-12345", 14);
        doc->ScramblePassword(bytes, table);
        EXPECT_NE(std::string(bytes, 14), "password-12345");
        doc->ScramblePassword(bytes, table);
        EXPECT_EQ(std::string(bytes, 14), "password-12345");
    }
    // A key is used from its byte 20 on.
    char zero[14] = {};
    doc->ScramblePassword(zero, key);
    // Zeros come out as the key bytes themselves: the first is key[20], 20 * 37 + 11 = 751, cut to
    // 239.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(static_cast<uint8_t>(zero[i]), key[20 + i]);
}

TEST(Password, TheBuiltInTableIsASetting)
{
    char zero[14] = {};
    ScramblePassword14(zero, nullptr);
    // Scrambling zeros lays bare the table in use, here the default one, as the setting is not
    // there yet.
    EXPECT_EQ(std::memcmp(zero, DefaultPasswordTable().data(), 14), 0);

    const std::vector<uint8_t> site = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, "SOFTWARE\\Karvatek Inc\\Vellumix");
    // The table is looked up again on the next scramble, so a new setting works at once.
    ASSERT_TRUE(key->SetBinary(kPasswordTableValue, site));
    char bytes[14] = {};
    ScramblePassword14(bytes, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 14), site);

    // A value of the wrong size is ignored.
    ASSERT_TRUE(key->SetBinary(kPasswordTableValue, {1, 2, 3}));
    EXPECT_EQ(BuiltInPasswordTable(), DefaultPasswordTable());
    // The setting would outlast the test, so it is removed for whatever uses the built-in table
    // next.
    key->DeleteValue(kPasswordTableValue);
}

TEST(Password, CheckWithoutAPasswordAsksNothing)
{
    Document doc;
    PasswordAnswer answer("anything");
    // With no password stored, the check succeeds before a dialog is opened, whichever of the two
    // passwords is asked for.
    EXPECT_TRUE(doc->CheckPassword(nullptr, FALSE, nullptr));
    EXPECT_TRUE(doc->CheckPassword(nullptr, TRUE, nullptr));
    EXPECT_EQ(answer.runs, 0);
}

TEST(Password, CheckComparesTheEntryCaseSensitively)
{
    struct Case {
        const char* stored;
        std::optional<std::string> entry;
        BOOL result;
        bool warned;
    };
    const Case cases[] = {
        {"Secret", "Secret", TRUE, false},
        {"Secret", "secret", FALSE, true},
        {"Secret", std::nullopt, FALSE, false}, // cancelled
        {"Secret", "", FALSE, true},
        {"abcdefghijklmn", "abcdefghijklmn", TRUE, false}, // 14 bytes, no terminator
        {"abcdefghijklmn", "abcdefghijklm", FALSE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored + std::string(" / ") + c.entry.value_or("<cancel>"));
        Document doc;
        const PasswordRecord record = Record(c.stored);
        doc->SetPassword(&record, TRUE);
        vlxtest::TakeShownMessages();
        // Installed before the check, since the dialog runs inside it, and removed at the end of
        // the round.
        PasswordAnswer answer(c.entry);
        EXPECT_EQ(doc->CheckPassword(nullptr, TRUE, nullptr), c.result);
        // A wrong entry is not asked for again: one dialog, then the result.
        EXPECT_EQ(answer.runs, 1);
        const auto shown = vlxtest::TakeShownMessages();
        // A cancel fails without the warning, while an empty entry counts as a wrong password.
        if (c.warned) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, "Incorrect Password!");
            EXPECT_EQ(shown[0].style, plat::MB_ICONWARNING);
        } else {
            EXPECT_TRUE(shown.empty());
        }
    }
}

TEST(Password, FilesThatCannotBeOpenedAreRefusedQuietly)
{
    Document doc;
    const std::string missing = vlxtest::MakeTempDir() + "/missing.vlx";
    vlxtest::TakeShownMessages();
    // Filled beforehand, so that a failed read can be seen to leave the record alone.
    PasswordRecord out = Record("untouched");
    EXPECT_FALSE(doc->CheckPassword(missing.c_str(), FALSE, nullptr));
    EXPECT_FALSE(doc->ReadFilePassword(missing.c_str(), &out));
    EXPECT_STREQ(out.text, "untouched");
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

TEST(Password, DialogRunsThroughTheHookWithAnEmptyEntry)
{
    CFormPasswordDlg dialog;
    EXPECT_TRUE(dialog.text.empty());
    int runs = 0;
    plat::SetModalHook([&runs](const plat::ModalRequest& request) {
        ++runs;
        EXPECT_EQ(request.kind, "CFormPasswordDlg");
        return plat::IDOK;
    });
    EXPECT_EQ(dialog.DoModal(nullptr), plat::IDOK);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialog.text.empty());
    // The hook refers to the local runs, so it must be replaced before the test returns.
    vlxtest::InstallDefaultAnswers();
}
