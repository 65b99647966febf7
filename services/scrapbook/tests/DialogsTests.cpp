// The name dialogs and the export dialog, worked as a user works them.
#include "services/scrapbook/CExportLibDlg.h"
#include "services/scrapbook/api/testing/ScrapbookFixture.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace fs = std::filesystem;

namespace {

// Finds a control by its numeric id, which the dialog window stores as the Qt object name. A
// missing control is reported with its id.
template <class T>
T* Control(QDialog* dialog, int id)
{
    T* control = dialog->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Sends each character as a key press of its own, so it passes through the edit's key handling,
// which setText bypasses. The key code is 0, so a filter has to judge the text of the event.
void Type(QWidget* edit, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
}

} // namespace

using NameDialogs = ScrapbookTest;

TEST_F(NameDialogs, TypedSeparatorsAndWildcardsInsertNothing)
{
    CScrapLibNameDlg books("", root);
    CScrapNameDlg scraps("", root);
    for (CNameDlg* dialog : {static_cast<CNameDlg*>(&books), static_cast<CNameDlg*>(&scraps)}) {
        const auto window = dialog->CreateWindow(nullptr);
        auto* edit = Control<QLineEdit>(window.get(), dialog == &books ? 1008 : 1009);
        auto* ok = Control<QPushButton>(window.get(), plat::IDOK);
        EXPECT_FALSE(ok->isEnabled());
        Type(edit, "a\\b:c\"*/<>?|d");
        EXPECT_EQ(edit->text(), "abcd");
        EXPECT_TRUE(ok->isEnabled());
    }
}

TEST_F(NameDialogs, OkIsEnabledOnlyForANewName)
{
    CScrapNameDlg dialog("old", root);
    const auto window = dialog.CreateWindow(nullptr);
    auto* edit = Control<QLineEdit>(window.get(), 1009);
    auto* ok = Control<QPushButton>(window.get(), plat::IDOK);
    EXPECT_EQ(edit->text(), "old");
    EXPECT_FALSE(ok->isEnabled());
    // The comparison with the starting name respects case, so Old counts as a new name.
    edit->setText("Old");
    EXPECT_TRUE(ok->isEnabled());
    edit->clear();
    EXPECT_FALSE(ok->isEnabled());
}

TEST_F(NameDialogs, APastedNameThatCouldLeaveTheFolderIsRefused)
{
    CScrapNameDlg dialog("", root);
    const auto window = dialog.CreateWindow(nullptr);
    // setText stands in for a paste: the slash gets past the key filter, and the name is refused
    // when OK is clicked.
    Control<QLineEdit>(window.get(), 1009)->setText("../x");
    Control<QPushButton>(window.get(), plat::IDOK)->click();
    // A dialog that is still open has result 0, as does a rejected one, so this shows that OK did
    // not accept.
    EXPECT_EQ(window->result(), 0);
    EXPECT_EQ(
        vlxtest::TakeShownMessages().at(0).text,
        "\"../x\" cannot be used as a name.\nA name may not be \".\" or \"..\", nor contain control characters or "
        "any of \" * / : < > ? \\ |.");
    // The tree is taken from the folder above root, where ../x would have landed.
    EXPECT_EQ(Tree(base), (std::vector<std::string>{"root"}));
}

TEST_F(NameDialogs, ATakenScrapNameAsksWhetherToReplaceIt)
{
    WriteBytes(root + "x.vls", {1, 2, 3, 4, 5});
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::IDNO; });
    CScrapNameDlg dialog("", root);
    const auto window = dialog.CreateWindow(nullptr);
    auto* edit = Control<QLineEdit>(window.get(), 1009);
    edit->setText("x");
    Control<QPushButton>(window.get(), plat::IDOK)->click();
    // Answering No leaves the dialog open with its text, so the same window can be clicked again
    // below.
    EXPECT_EQ(window->result(), 0);
    EXPECT_EQ(edit->text(), "x");
    EXPECT_EQ(ReadBytes(root + "x.vls"), Bytes({1, 2, 3, 4, 5}));

    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::IDYES; });
    Control<QPushButton>(window.get(), plat::IDOK)->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.m_overwrite);
    EXPECT_EQ(dialog.m_name, "x");
    // Accepting has already replaced the five old bytes with a four-byte file; the dialog does
    // this itself, before a scrap is added.
    EXPECT_EQ(ReadBytes(root + "x.vls"), Bytes({0, 0, 1, 0}));

    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::IDCANCEL; });
    CScrapNameDlg again("", root);
    EXPECT_EQ(again.Confirm("x", nullptr), CNameDlg::Outcome::Cancel);
}

TEST_F(NameDialogs, RenamingAndDeletingScraps)
{
    MakeLibs({"lib"});
    CMagpieLib* lib = collection->ScrapLib(0);
    AddShapesScrap(lib, "a");
    AddShapesScrap(lib, "b");
    AnswerNameDialogs("b");
    LONG index = 0;
    // Renaming onto a taken name fails without an offer to replace it, unlike naming a new scrap.
    // index has to stay 0, since the next rename uses it again.
    EXPECT_EQ(lib->RenameScrap(&index), E_FAIL);
    EXPECT_EQ(vlxtest::TakeShownMessages().at(0).text, "The scrap \"b\" already exists.\nPlease enter another name.");
    AnswerNameDialogs("c");
    ASSERT_EQ(lib->RenameScrap(&index), S_OK);
    // The renamed scrap keeps its place; by sorting, c would come after b.
    EXPECT_EQ(ScrapNames(lib), (std::vector<std::string>{"c", "b"}));
    EXPECT_TRUE(fs::exists(root + "lib/c.vls"));

    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::IDNO; });
    EXPECT_EQ(lib->DeleteScrap(0), E_FAIL);
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::IDYES; });
    ASSERT_EQ(lib->DeleteScrap(0), S_OK);
    EXPECT_EQ(ScrapNames(lib), std::vector<std::string>{"b"});
    EXPECT_FALSE(fs::exists(root + "lib/c.vls"));
    EXPECT_EQ(lib->DeleteScrap(1), E_FAIL);
}

TEST(ExportDialog, ButtonsFollowTheChecks)
{
    CExportLibDlg dialog({"A", "B", "C"});
    const auto window = dialog.CreateWindow(nullptr);
    auto* list = Control<QListWidget>(window.get(), 1010);
    auto* selectAll = Control<QPushButton>(window.get(), 1000);
    auto* clear = Control<QPushButton>(window.get(), 1001);
    auto* exportButton = Control<QPushButton>(window.get(), plat::IDOK);
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(selectAll->isEnabled());
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_FALSE(exportButton->isEnabled());

    // Setting the state from code emits the list's change signal as a click would, so the buttons
    // follow here too. Select all stays enabled while a row is unchecked, clear and export while
    // one is checked.
    list->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(selectAll->isEnabled());
    EXPECT_TRUE(clear->isEnabled());
    EXPECT_TRUE(exportButton->isEnabled());
    list->item(0)->setCheckState(Qt::Checked);
    list->item(2)->setCheckState(Qt::Checked);
    EXPECT_FALSE(selectAll->isEnabled());

    clear->click();
    EXPECT_FALSE(exportButton->isEnabled());
    selectAll->click();
    EXPECT_FALSE(selectAll->isEnabled());
    list->item(0)->setCheckState(Qt::Unchecked);
    exportButton->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_marked, (std::vector<bool>{false, true, true}));
}
