// The form password dialogs, the file dialog's type rule and the about box.
#include "designer/pages/CAboutDlg.h"
#include "designer/pages/CPasswordDlg.h"
#include "designer/pages/CQorFileDialog.h"
#include "designer/pages/DesignerServices.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Answers each dialog kind with its own work; unknown kinds are cancelled.
void AnswerDialogs(std::map<std::string, std::function<int(CQorDialog&)>> answers)
{
    // The hook runs after this function has returned, so it keeps its own copy of the map. Work
    // that captures test locals by reference still needs them alive until DoModal returns. The
    // cast is unchecked: a listed kind has to belong to a CQorDialog.
    plat::SetModalHook([answers](const plat::ModalRequest& request) -> int {
        const auto found = answers.find(request.kind);
        if (found == answers.end()) return plat::IDCANCEL;
        return found->second(*static_cast<CQorDialog*>(request.dialog));
    });
}

// Returns what the dialog itself decided: IDOK when PressOk closed it, IDCANCEL when it refused
// and stayed open. For the password dialog PressOk may run the confirmation dialog through the
// same hook before it returns. The check box is looked up and skipped when absent, so both dialogs
// can use this helper.
int TypeAndOk(CQorDialog& dialog, const QString& password, bool none = false)
{
    dialog.Item<QLineEdit>(1031)->setText(password);
    if (auto* check = dialog.Item<QCheckBox>(1032)) check->setChecked(none);
    dialog.PressOk();
    return dialog.Dialog()->result() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
}

class PasswordDialog : public ::testing::Test {
protected:
    // Messages left by earlier tests are drained, so a test that counts them sees just its own.
    void SetUp() override { vlxtest::TakeShownMessages(); }
    vlxtest::HookGuard hooks;
};

TEST_F(PasswordDialog, AnEmptyPasswordOrTheNoPasswordCheckClosesWithoutConfirmation)
{
    int confirmations = 0;
    for (const bool none : {false, true}) {
        // The first round leaves the password empty with the check off; the second types "Secret"
        // with the check on, which must win over the text.
        AnswerDialogs({{"CPasswordDlg", [none](CQorDialog& d) { return TypeAndOk(d, none ? "Secret" : "", none); }},
                       {"CPasswordConfirmDlg", [&](CQorDialog&) { return ++confirmations, plat::IDCANCEL; }}});
        CPasswordDlg dialog;
        ASSERT_EQ(dialog.DoModal(), plat::IDOK);
        const StoredPassword stored = ToStoredPassword(dialog.m_password, dialog.m_noPassword);
        EXPECT_EQ(stored.noPassword, 1);
        // The record is all zero bytes in both rounds, so the typed "Secret" does not reach the
        // stored form.
        EXPECT_EQ(stored.record, (std::array<char, 14>{}));
    }
    // A confirmation would be counted and also cancelled, so it could not slip by unnoticed.
    EXPECT_EQ(confirmations, 0);
}

TEST_F(PasswordDialog, EveryLabelHandsItsMnemonicToItsEdit)
{
    int labelled = 0;
    auto check = [&labelled](CQorDialog& d) {
        for (QLabel* label : d.Dialog()->findChildren<QLabel*>()) {
            if (!label->text().contains(u'&')) continue;
            EXPECT_EQ(label->buddy(), d.Item<QLineEdit>(1031)) << label->text().toStdString();
            ++labelled;
        }
        // Both dialogs get the same "abc", so the confirmation matches and the run ends with IDOK.
        return TypeAndOk(d, "abc");
    };
    AnswerDialogs({{"CPasswordDlg", check}, {"CPasswordConfirmDlg", check}});
    CPasswordDlg dialog;
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    // One label with a mnemonic in each of the two dialogs; the count also proves that both were
    // shown.
    EXPECT_EQ(labelled, 2);
}

TEST_F(PasswordDialog, AFullPasswordIsConfirmedAndKeptWithoutTerminator)
{
    // Fourteen characters fill the 14-byte record exactly, leaving no room for a terminating zero.
    const std::string full = "abcdefghijklmn";
    bool longerRefused = false;
    AnswerDialogs({{"CPasswordDlg",
                    [&](CQorDialog& d) {
                        auto* edit = d.Item<QLineEdit>(1031);
                        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
                        edit->setText(QString::fromStdString(full));
                        // insert respects the field's maximum length as typing does, so a
                        // fifteenth character must leave the text unchanged.
                        edit->insert("o");
                        longerRefused = edit->text().toStdString() == full;
                        return TypeAndOk(d, QString::fromStdString(full));
                    }},
                   {"CPasswordConfirmDlg", [&](CQorDialog& d) { return TypeAndOk(d, QString::fromStdString(full)); }}});
    CPasswordDlg dialog;
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_TRUE(longerRefused);
    const StoredPassword stored = ToStoredPassword(dialog.m_password, dialog.m_noPassword);
    EXPECT_EQ(stored.noPassword, 0);
    // The string is built from the record's full range, because reading it as a C string would run
    // past its end.
    EXPECT_EQ(std::string(stored.record.begin(), stored.record.end()), full);
}

TEST_F(PasswordDialog, AConfirmationDifferingInCaseShowsWhyAndStaysOpen)
{
    bool stayedOpen = false;
    AnswerDialogs({{"CPasswordDlg",
                    [&](CQorDialog& d) {
                        // The refusal is noted first; the work then cancels the dialog, since it
                        // is still open and the run needs an answer.
                        stayedOpen = TypeAndOk(d, "Secret") != plat::IDOK;
                        return plat::IDCANCEL;
                    }},
                   {"CPasswordConfirmDlg", [](CQorDialog& d) { return TypeAndOk(d, "secret"); }}});
    CPasswordDlg dialog;
    EXPECT_EQ(dialog.DoModal(), plat::IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, DesignerString(42003));
    // If the string were missing, both sides of the comparison above could be empty and still
    // agree.
    EXPECT_FALSE(shown[0].text.empty());
}

TEST(FileTypeRule, TheNameFollowsTheFormOrTemplateType)
{
    // Filter 1 gives .vlx and filter 2 .vlt, replacing an extension or adding one and keeping the
    // folder. Filter 3 leaves the name alone, and an empty name stays empty rather than becoming a
    // bare extension.
    const struct {
        std::string name;
        int filter;
        std::string result;
    } cases[] = {
        {"x.vlx", 2, "x.vlt"}, {"x", 2, "x.vlt"}, {"/forms/x.vlt", 1, "/forms/x.vlx"},
        {"x.vlx", 3, "x.vlx"}, {"", 2, ""},       {"notes.txt", 1, "notes.vlx"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameForFileType(c.name, c.filter), c.result) << c.name;
}

TEST(AboutBox, DisablesTheProductLineAndEmptiesTheNote)
{
    vlxtest::HookGuard hooks;
    // Both variables start with values the checks reject, so the test fails if the dialog's work
    // does not run.
    bool productEnabled = true;
    QString note = "unset";
    AnswerDialogs({{"CAboutDlg", [&](CQorDialog& d) {
                        productEnabled = d.Item<QLabel>(1195)->isEnabled();
                        note = d.Item<QLabel>(1198)->text();
                        return plat::IDOK;
                    }}});
    CAboutDlg about;
    EXPECT_EQ(about.DoModal(), plat::IDOK);
    EXPECT_FALSE(productEnabled);
    EXPECT_EQ(note, "");
}

} // namespace
