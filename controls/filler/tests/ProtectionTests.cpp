// A protected form: what stays possible, unlocking and changing its password.
#include "controls/filler/CProtectionDlg.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerToolBar.h"
#include "controls/filler/tests/FillerHost.h"
#include "document/PasswordDialog.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/WindowApi.h"

#include <cstring>

using namespace plat;
using namespace fillertest;

// Runs the filler control on a form opened with the password "secret" and checks which of its
// calls and buttons are refused until that password is given. Password dialogs never wait for a
// user: each test puts a callback in m_answers under the dialog's class name, and the callback
// fills in or operates the dialog and returns its result. The outcome is then read back through
// the control's properties, the recorded messages and events, or the document's stored password.
// The middle test needs no form and calls the dialog's check directly.
class Protection : public FillerHostTest {
protected:
    void OpenProtected()
    {
        FormSpec spec;
        spec.recordSets = {{"a"}, {"b"}, {"c"}};
        spec.password = "secret";
        ASSERT_TRUE(Open(spec));
        TakeEvents();
    }
    void AnswerPassword(const std::string& text)
    {
        // The callback gets an untyped pointer, so the class in the key and the class in the cast
        // must agree. Answering again replaces the earlier text, which lets one test try a wrong
        // password and then the right one.
        m_answers["CFormPasswordDlg"] = [text](void* dialog) {
            static_cast<CFormPasswordDlg*>(dialog)->text = text;
            return static_cast<int>(IDOK);
        };
    }
};

TEST_F(Protection, AProtectedFormCanBeBrowsedButNotFilledUntilUnlocked)
{
    OpenProtected();
    EXPECT_TRUE(CallBool(DISPID_FILLER_ISLOCKED));
    EXPECT_FALSE(CallBool(DISPID_FILLER_ISFILLABLE));
    for (const UINT command : {34021u, 32775u, 34022u, 34023u, 34024u, 32776u, 32781u})
        EXPECT_FALSE(Bar(false).IsButtonEnabled(command)) << command;
    for (const UINT command : {34025u, 34027u, 34031u}) EXPECT_TRUE(Bar(false).IsButtonEnabled(command)) << command;
    // Called directly, past the disabled button: the count stays 3, so the method itself refuses
    // as well.
    Call(DISPID_FILLER_APPENDRECORDSET);
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 3);

    AnswerPassword("wrong");
    Call(DISPID_FILLER_UNLOCK);
    EXPECT_FALSE(CallBool(DISPID_FILLER_ISFILLABLE));
    EXPECT_EQ(m_messages.size(), 1u);
    AnswerPassword("secret");
    Call(DISPID_FILLER_UNLOCK);
    EXPECT_TRUE(CallBool(DISPID_FILLER_ISFILLABLE));
    // Unlocking flips only ISFILLABLE; ISLOCKED goes on telling that the form has a password.
    EXPECT_TRUE(CallBool(DISPID_FILLER_ISLOCKED));
    EXPECT_TRUE(Bar(false).IsButtonEnabled(34021));
}

TEST_F(Protection, TheDialogChecksTheOldPasswordAndTheConfirmation)
{
    CProtectionDlg dialog("old");
    // Both comparisons respect case: "olD" fails against "old" and "neW" against "new", each
    // adding one message.
    EXPECT_FALSE(dialog.Accept("olD", "new", "new"));
    EXPECT_FALSE(dialog.Accept("old", "new", "neW"));
    EXPECT_EQ(m_messages,
              (std::vector<std::string>{"The old password you typed is incorrect.",
                                        "The new and confirmed passwords do not match. Please try them again."}));
    // An empty new password is accepted. Success does not change what the dialog compares with, so
    // the next call must still give "old".
    EXPECT_TRUE(dialog.Accept("old", "", ""));
    EXPECT_EQ(m_messages.back(), "The password has been successfully changed.");
    // A cut never splits a character: 13 bytes of "a" and a two-byte letter keep 13.
    EXPECT_TRUE(dialog.Accept("old", "aaaaaaaaaaaaaé", "aaaaaaaaaaaaaé"));
    // In UTF-8 the text is 13 + 2 = 15 bytes; a cut at 14 would halve the last letter, so all of
    // it goes.
    EXPECT_EQ(dialog.m_new, "aaaaaaaaaaaaa");
}

TEST_F(Protection, SetupProtectionStoresAFourteenCharacterPasswordAndUnlocks)
{
    OpenProtected();
    m_answers["CProtectionDlg"] = [](void* dialog) {
        auto* protection = static_cast<CProtectionDlg*>(dialog);
        return protection->Accept("secret", "fourteen chars", "fourteen chars") ? static_cast<int>(IDOK)
                                                                                : static_cast<int>(IDCANCEL);
    };
    Call(DISPID_FILLER_SETUPPROTECTION);
    EXPECT_TRUE(CallBool(DISPID_FILLER_ISFILLABLE));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"dialog:CProtectionDlg", "DataChanged"}));
    PasswordRecord stored;
    Control().Document()->GetPassword(&stored, TRUE);
    // The text fills its array to the last byte, so the length comes from sizeof and no
    // terminating zero may be expected.
    EXPECT_EQ(std::string(stored.text, sizeof(stored.text)), "fourteen chars");
}
