/*
 * Opens the formula editor dialog on small formulas built in memory and checks its first geometry,
 * the showing and hiding of palettes, and what closing asks and stores. The fixture clears the
 * per-user settings key before a test body runs, so the dialog has no stored layout to start from.
 * Closing writes the layout under that same key, where Stored reads it back. Message boxes are
 * either collected for inspection or answered by a hook.
 */
#include "formula/CFormulaEditorDlg.h"
#include "formula/CFormulaTree.h"
#include "formula/FormulaEditorLayout.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace formula;
using namespace formula::testing;

namespace {

class FormulaEditorTest : public FormulaFixture {
protected:
    // Must run before a dialog is built, or the layout saved by an earlier run would replace the
    // default sizes the tests expect.
    FormulaEditorTest() { plat::RegistryKey::DeleteTree(plat::Hive::CurrentUser, FormulaEditorLayout::kSettingsKey); }
    static std::optional<std::string> Stored(const char* name)
    {
        auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, FormulaEditorLayout::kSettingsKey);
        return key ? key->GetString(name) : std::nullopt;
    }

    vlxtest::HookGuard m_hooks;
};

} // namespace

TEST_F(FormulaEditorTest, AFreshProfileOpensAt640By480WithFourEqualPalettes)
{
    // Declared before the editor, so the formula outlives the dialog that works on it.
    auto root = Formula("Total", Return(Num("1")));
    CFormulaEditorDlg editor(set, *root);
    editor.show();
    EXPECT_EQ(editor.size(), QSize(640, 480));
    EXPECT_EQ(editor.windowTitle(), "Calcora - Total");
    // 640 pixels split in four give 160 each; the inner edges sit 2 pixels short of 160, 320 and
    // 480, and the last pane reaches the full width.
    const int rights[] = {158, 318, 478, 640};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(editor.Layout().m_panes[size_t(FormulaEditorLayout::kFieldPane + i)].right, rights[i]);
    EXPECT_EQ(editor.Palette(FormulaEditorLayout::kOperatorPane)->topLevelItem(0)->text(0), "Operators");

    for (int pane = FormulaEditorLayout::kFieldPane; pane < FormulaEditorLayout::kPaneCount; ++pane) editor.ShowPane(pane, false);
    // With the four palettes hidden, the formula pane takes over the whole pane area.
    EXPECT_EQ(editor.Layout().m_panes[FormulaEditorLayout::kFormulaPane], editor.PaneArea());
    EXPECT_FALSE(editor.ToolBarAction(32818)->isEnabled());
    EXPECT_FALSE(editor.ToolBarAction(32777)->isChecked());
    // The tool bar button shows a palette again.
    editor.ToolBarAction(32777)->trigger();
    EXPECT_TRUE(editor.ToolBarAction(32818)->isEnabled());
    EXPECT_TRUE(editor.ToolBarAction(32777)->isChecked());
    EXPECT_TRUE(editor.Palette(FormulaEditorLayout::kOperatorPane)->isVisible());
    editor.ToolBarAction(32777)->trigger();

    // Closing an untouched formula asks nothing and stores the layout.
    vlxtest::TakeShownMessages();
    editor.reject();
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    ASSERT_TRUE(Stored("Formula").has_value());
    // The value is one visibility character followed by the pane's rectangle; the hidden field
    // palette below starts with '0'.
    EXPECT_EQ(Stored("Formula")->size(), 17u);
    EXPECT_EQ(Stored("Field")->front(), '0');
}

TEST_F(FormulaEditorTest, ClosingAFormulaWithAnEmptyPlaceAsksAboutSyntaxErrors)
{
    auto root = Formula("Total", Return(std::make_unique<CFormulaBase>()));
    CFormulaEditorDlg editor(set, *root);
    editor.show();
    // Touch the formula: a syntax check marks it.
    editor.FormulaWindow().SendMessage(plat::WM_COMMAND, 32781);
    vlxtest::TakeShownMessages();

    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return int(plat::IDCANCEL); });
    // Cancelling the question keeps the editor open.
    EXPECT_FALSE(editor.CloseEditor());
    EXPECT_TRUE(editor.isVisible());

    std::vector<std::string> asked;
    plat::SetMessageBoxHook([&asked](const plat::MessageBoxRequest& request) {
        asked.push_back(request.text);
        return int(plat::IDOK);
    });
    EXPECT_TRUE(editor.CloseEditor());
    EXPECT_EQ(asked, (std::vector<std::string>{"There are syntax errors in this formula, save it anyway?"}));
    // Saving anyway does not mark the formula as checked.
    EXPECT_FALSE(root->SyntaxChecked());
}
