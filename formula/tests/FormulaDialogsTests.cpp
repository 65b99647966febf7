/*
 * Runs the formula dialogs without a user and checks which input they accept, how they normalise
 * it and what they report when they refuse it. Some tests show a dialog directly and press its OK
 * button; others let the code under test open it and answer from a modal hook. Refusals are seen
 * through the queue of shown messages, which has to be emptied before each attempt. The last test
 * follows the results on into the variable set and its tree.
 */
#include "formula/CEditVariableDlg.h"
#include "formula/CEnterValueDlg.h"
#include "formula/CFormulaNameDlg.h"
#include "formula/CFormulaVariableTree.h"
#include "formula/FormulaVariable.h"
#include "formula/tests/FormulaFixture.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace formula;

namespace {

class FormulaDialogsTest : public formula::testing::FormulaFixture {
protected:
    // Types into the edit and presses OK; true when the dialog closed with OK.
    static bool TypeAndConfirm(CHelpDialog& dialog, int editId, const QString& text)
    {
        // The dialog must be visible first, since the return value takes a hidden dialog with an
        // Accepted result as success. A refused OK leaves it open and gives false.
        dialog.show();
        auto* edit = static_cast<QLineEdit*>(dialog.Control(editId));
        edit->setText(text);
        // QLineEdit emits textEdited for typing but not for setText, so it is raised by hand for
        // dialogs that react to it. A disabled button ignores click(), so an OK button still
        // waiting for input would do nothing.
        Q_EMIT edit->textEdited(text);
        static_cast<QPushButton*>(dialog.Control(plat::IDOK))->click();
        return !dialog.isVisible() && dialog.result() == QDialog::Accepted;
    }

    vlxtest::HookGuard m_hooks;
};

} // namespace

TEST_F(FormulaDialogsTest, VariableNamesAreAsciiWordsUniqueInTheList)
{
    auto existing = std::make_unique<CFormulaVariable>();
    existing->SetName("X1");
    ASSERT_TRUE(set.AddVariable(std::move(existing)));

    // One broken rule each: a hyphen, an inner blank, a letter outside ASCII, a name already
    // taken, and nothing but blanks.
    for (const char* refused : {"A-B", "A B", "\xC3\x84", "X1", "   "}) {
        CEditVariableDlg dialog(set, nullptr, "", true, 2, true);
        // Drops messages left from before, so that exactly one can be expected after OK.
        vlxtest::TakeShownMessages();
        EXPECT_FALSE(TypeAndConfirm(dialog, CEditVariableDlg::kNameId, QString::fromUtf8(refused))) << refused;
        const auto shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u) << refused;
        EXPECT_EQ(shown[0].text, "Invalid variable name or variable name already exist.");
    }

    CEditVariableDlg dialog(set, nullptr, "", true, 2, true);
    ASSERT_TRUE(TypeAndConfirm(dialog, CEditVariableDlg::kNameId, "  total  "));
    // Outer blanks are cut and the letters raised, so "  total  " is stored as TOTAL. The type and
    // decimals come back as they were passed in.
    EXPECT_EQ(dialog.Name(), "TOTAL");
    EXPECT_TRUE(dialog.IsNumber());
    EXPECT_EQ(dialog.Decimals(), 2);

    // Editing keeps its own name; a fixed type cannot be changed.
    CFormulaVariable* x1 = set.Variables().front().get();
    // "X1" was refused above for a new variable. Here x1 itself is passed as the variable being
    // edited, and its own entry does not count as a duplicate.
    CEditVariableDlg edit(set, x1, "X1", false, 0, false);
    EXPECT_FALSE(edit.Control(CEditVariableDlg::kNumberId)->isEnabled());
    EXPECT_FALSE(edit.Control(CEditVariableDlg::kDecimalsId)->isEnabled());
    EXPECT_TRUE(TypeAndConfirm(edit, CEditVariableDlg::kNameId, "X1"));
}

TEST_F(FormulaDialogsTest, DecimalsRangeFromZeroToThirtyTwoOnTheUpDown)
{
    // The limit works on each keystroke: in "33" the second 3 would make 33, above 32, and is
    // dropped, leaving 3. In the same way "99999" stops at 9. An empty box can only be caught at
    // OK.
    const struct {
        const char* typed;
        int decimals; // -1: refused at OK with the range
    } cases[] = {{"0", 0}, {"32", 32}, {"33", 3}, {"99999", 9}, {"", -1}};
    for (const auto& c : cases) {
        CEditVariableDlg dialog(set, nullptr, "TOTAL", true, 2, true);
        dialog.show();
        auto* box = static_cast<QSpinBox*>(dialog.Control(CEditVariableDlg::kDecimalsId));
        EXPECT_EQ(box->minimum(), 0);
        EXPECT_EQ(box->maximum(), 32);
        box->selectAll();
        // Removes the initial 2, so the typed digits start from an empty box. Real key events are
        // needed, because setValue would bypass the check on each key.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, c.typed);
        vlxtest::TakeShownMessages();
        static_cast<QPushButton*>(dialog.Control(plat::IDOK))->click();
        const auto shown = vlxtest::TakeShownMessages();
        if (c.decimals < 0) {
            EXPECT_TRUE(dialog.isVisible()) << c.typed;
            ASSERT_EQ(shown.size(), 1u) << c.typed;
            EXPECT_EQ(shown[0].text, "Please enter an integer between 0 and 32.");
            continue;
        }
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(dialog.Decimals(), c.decimals) << c.typed;
        EXPECT_TRUE(shown.empty()) << c.typed;
    }
}

TEST_F(FormulaDialogsTest, FormulaNameOkWaitsForAName)
{
    CFormulaNameDlg dialog;
    dialog.show();
    // With no name yet OK is disabled; the textEdited signal from TypeAndConfirm has to enable it
    // before the click.
    EXPECT_FALSE(dialog.Control(plat::IDOK)->isEnabled());
    ASSERT_TRUE(TypeAndConfirm(dialog, CFormulaNameDlg::kNameId, "Total"));
    EXPECT_EQ(dialog.Name(), "Total");
}

TEST_F(FormulaDialogsTest, LabelsHandTheirMnemonicToTheirEditAndShowTheirWholeText)
{
    // Without this flag the test would also pass if the hook never ran or no label had a mnemonic.
    bool checked = false;
    plat::SetModalHook([&checked](const plat::ModalRequest& request) -> int {
        auto* dialog = static_cast<CHelpDialog*>(request.dialog);
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->text().contains(u'&')) continue;
            // QLabel treats the ampersand as a mnemonic only when it has a buddy; otherwise it is
            // drawn as plain text.
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            if (label->buddy()) {
                EXPECT_LE(label->geometry().right(), label->buddy()->geometry().left());
            }
            checked = true;
        }
        return plat::IDCANCEL;
    });
    CFormulaNameDlg dialog;
    dialog.DoModal("CFormulaNameDlg");
    EXPECT_TRUE(checked);
}

TEST_F(FormulaDialogsTest, EnterValueWritesNumbersInTheirShortForm)
{
    // As a number, input is trimmed and rewritten, so " 12.50 " becomes 12.5 and 1e3 becomes 1000,
    // while text that is no number gives 0 and is not refused. As text, the same " 12.50 " keeps
    // its blanks and its last zero.
    const struct {
        const char* typed;
        bool number;
        const char* stored;
    } cases[] = {{" 12.50 ", true, "12.5"}, {"1e3", true, "1000"}, {"abc", true, "0"}, {" 12.50 ", false, " 12.50 "}};
    for (const auto& c : cases) {
        CEnterValueDlg dialog("", c.number);
        ASSERT_TRUE(TypeAndConfirm(dialog, CEnterValueDlg::kValueId, c.typed));
        EXPECT_EQ(dialog.Value(), c.stored) << c.typed;
    }
}

TEST_F(FormulaDialogsTest, TheVariablePaletteAddsBesideSimilarNamesAndAsksBeforeRemoving)
{
    auto existing = std::make_unique<CFormulaVariable>();
    existing->SetName("X1");
    existing->SetNumber(true);
    ASSERT_TRUE(set.AddVariable(std::move(existing)));
    CFormulaVariableTree tree(set);
    tree.Build();
    ASSERT_EQ(tree.NumberFolder()->childCount(), 1);

    // Adding from the Number folder: a Number variable named X becomes X2.
    plat::SetModalHook([](const plat::ModalRequest& request) {
        // Runs inside AddOrEditVariable and plays the user. The returned id follows the dialog's
        // own result, so a refused name would come back as a cancel and add nothing.
        if (request.kind != "CEditVariableDlg") return int(plat::IDCANCEL);
        auto& dialog = *static_cast<CEditVariableDlg*>(request.dialog);
        dialog.show();
        // The folder already decides the type, so the dialog must not let it be changed.
        EXPECT_FALSE(dialog.Control(CEditVariableDlg::kNumberId)->isEnabled());
        static_cast<QLineEdit*>(dialog.Control(CEditVariableDlg::kNameId))->setText("X");
        static_cast<QPushButton*>(dialog.Control(plat::IDOK))->click();
        return dialog.result() == QDialog::Accepted ? int(plat::IDOK) : int(plat::IDCANCEL);
    });
    tree.setCurrentItem(tree.NumberFolder());
    tree.AddOrEditVariable();
    ASSERT_EQ(set.Variables().size(), 2u);
    EXPECT_EQ(set.Variables().back()->Name(), "X2");
    EXPECT_TRUE(set.Variables().back()->IsNumber());
    ASSERT_EQ(tree.NumberFolder()->childCount(), 2);
    QTreeWidgetItem* added = tree.NumberFolder()->child(1);
    EXPECT_EQ(added->text(0), "X2");

    std::vector<std::string> asked;
    int answer = plat::IDNO;
    // answer is captured by reference, so changing it later turns the same hook from No to Yes.
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& request) {
        asked.push_back(request.text);
        return answer;
    });
    tree.setCurrentItem(added);
    tree.RemoveVariable();
    EXPECT_EQ(set.Variables().size(), 2u);
    answer = plat::IDYES;
    // The refused removal left X2 as the current item, so the same call can be repeated.
    tree.RemoveVariable();
    EXPECT_EQ(set.Variables().size(), 1u);
    EXPECT_EQ(tree.NumberFolder()->childCount(), 1);
    // Two equal entries show that the question came up both times, and with the name of the
    // selected variable.
    EXPECT_EQ(asked, (std::vector<std::string>(2, "Are you sure to delete this variable X2")));
}
