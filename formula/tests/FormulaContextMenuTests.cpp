/*
 * Sends synthetic mouse, key and context-menu events to the formula window and the variable tree,
 * then checks which popup menu opens, where it opens and what its commands do. A hook plays the
 * user: it copies the menu as offered, writes the chosen command into it and returns, all inside
 * the call that delivered the event. A test can therefore read both the offered items and the
 * effect of the command as soon as that call is back. Nodes and rows need their layout before a
 * click can be aimed at them.
 */
#include "formula/CFormulaVariableTree.h"
#include "formula/CFormulaWnd.h"
#include "formula/FormulaEditorMessages.h"
#include "formula/FormulaVariable.h"
#include "formula/NodeTransfer.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMimeData>

#include <gtest/gtest.h>

#include <optional>

using namespace formula;
using namespace formula::testing;

namespace {

// Answers every popup menu with a command and keeps the last one shown.
class PopupMenuAnswer {
public:
    // The hook captures this, so the object must stay at one address while menus can open. It
    // reads m_command anew for each menu, which lets Reset change the answer without installing
    // the hook again. The copy in m_shown is taken before chosen is written, so it holds the menu
    // as offered. Requests of other kinds are cancelled.
    explicit PopupMenuAnswer(UINT command = 0) : m_command(command)
    {
        plat::SetModalHook([this](const plat::ModalRequest& request) {
            if (request.kind != "popup-menu") return int(plat::IDCANCEL);
            auto& menu = *static_cast<plat::PopupMenu*>(request.dialog);
            m_shown = menu;
            menu.chosen = m_command;
            return int(plat::IDOK);
        });
    }
    const std::optional<plat::PopupMenu>& Shown() const { return m_shown; }
    // "text" when enabled, "(text)" when greyed.
    std::string State(UINT id) const
    {
        // Covers both cases: no menu was shown, or the one shown lacks this id.
        const plat::PopupMenuItem* item = m_shown ? m_shown->Find(id) : nullptr;
        if (!item) return "missing";
        return item->enabled ? item->text : "(" + item->text + ")";
    }
    void Reset(UINT command)
    {
        m_command = command;
        // Without this, a click that opens nothing would still find the previous menu.
        m_shown.reset();
    }

private:
    UINT m_command;
    std::optional<plat::PopupMenu> m_shown;
};

class FormulaContextMenuTest : public FormulaFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Create("host", plat::WS_OVERLAPPED, {0, 0, 420, 320}, nullptr));
        ASSERT_TRUE(m_window.CreateIn(m_host.GetSafeHwnd(), {0, 0, 400, 300}));
        plat::ShowWindow(m_host.GetSafeHwnd(), plat::SW_SHOW);
        // The clipboard outlives a single test; formula data left on it would enable Paste where
        // the tests expect it greyed.
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        m_window.DestroyWindow();
        m_host.DestroyWindow();
    }
    void RightClick(plat::Point point)
    {
        // x goes into the low word and y into the high one. The 16-bit casts keep the sign bits of
        // a negative x out of y's half.
        const plat::LPARAM at = plat::MAKELPARAM(uint16_t(point.x), uint16_t(point.y));
        m_window.SendMessage(plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, at);
        m_window.SendMessage(plat::WM_RBUTTONUP, 0, at);
    }
    // One pixel inside the top left corner. On a sum this point belongs to the sum itself, not to
    // its first operand. Bounds are usable only after a layout.
    static plat::Point On(const CFormulaBase* node) { return {node->Bounds().left + 1, node->Bounds().top + 1}; }

    vlxtest::HookGuard m_hooks;
    plat::Window m_host;
    CFormulaWnd m_window;
};

} // namespace

TEST_F(FormulaContextMenuTest, FormulaWindowMenuFollowsTheSelectionAndSendsTheChosenCommand)
{
    auto root = Formula("F", Return(Op(kAdd, Num("1"), std::make_unique<CFormulaBase>())));
    m_window.SetFormulaRoot(root.get());
    m_window.SendMessage(FEM_LAYOUT);
    // The root's child is the RETURN and the child of that is the sum, whose second operand is a
    // default-built node, which counts as a placeholder.
    CFormulaBase* sum = root->Child(0)->Child(0);
    root->SetSyntaxChecked(false);

    // On a placeholder: nothing to cut or delete; a value may be entered there.
    PopupMenuAnswer answer;
    RightClick(On(sum->Child(1)));
    ASSERT_TRUE(answer.Shown().has_value());
    EXPECT_EQ(answer.Shown()->name, "&Formula Wnd");
    EXPECT_EQ(answer.State(ID_EDIT_CUT), "(Cu&t\tCtrl+X)");
    EXPECT_EQ(answer.State(ID_FORMULA_DELETE), "(&Delete\tDelete)");
    EXPECT_EQ(answer.State(ID_EDIT_PASTE), "(&Paste\tCtrl+V)");
    EXPECT_EQ(answer.State(ID_FORMULA_SYNTAX_CHECK), "&Syntax Check");
    EXPECT_EQ(answer.State(ID_FORMULA_ENTER_VALUE), "&Enter Value...");
    EXPECT_EQ(answer.State(ID_FORMULA_SWITCH_SETUP), "(Switc&h( ) Setup...)");
    // The menu opens where the click was, on the screen.
    plat::Point screen = On(sum->Child(1));
    plat::ClientToScreen(m_window.GetSafeHwnd(), &screen);
    EXPECT_EQ(answer.Shown()->screenPoint, screen);

    // On an operator: its value cannot be entered; the chosen Copy reaches the window.
    answer.Reset(ID_EDIT_COPY);
    RightClick({sum->Bounds().left + 1, sum->Bounds().top + 1});
    ASSERT_EQ(m_window.CurrentNode(), sum);
    // The item states come from the copy made before Copy ran, while the clipboard is looked at
    // after it.
    EXPECT_EQ(answer.State(ID_FORMULA_ENTER_VALUE), "(&Enter Values...)");
    EXPECT_EQ(answer.State(ID_EDIT_CUT), "Cu&t\tCtrl+X");
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(kFormulaDataFormat));
    EXPECT_TRUE(m_window.Touched());

    // With formula data on the clipboard Paste is offered; a greyed command chosen anyway
    // does nothing.
    answer.Reset(ID_FORMULA_DELETE);
    RightClick(On(sum->Child(1)));
    EXPECT_EQ(answer.State(ID_EDIT_PASTE), "&Paste\tCtrl+V");
    // The hook writes Delete without looking at its enabled state, so the tree stays whole only if
    // the code behind the menu refuses the command.
    EXPECT_TRUE(sum->Child(1)->IsPlaceholder());
    EXPECT_EQ(root->Child(0)->Child(0), sum);

    // A click beside the formula selects nothing and shows no menu.
    answer.Reset(0);
    // Still inside the 400 by 300 window, but clear of the formula, so the placeholder selected
    // before is given up.
    RightClick({390, 290});
    EXPECT_EQ(m_window.CurrentNode(), nullptr);
    EXPECT_FALSE(answer.Shown().has_value());
}

TEST_F(FormulaContextMenuTest, MenuKeyOpensTheMenuAtTheTopLeftCornerOnlyWithASelection)
{
    auto root = Formula("F", Return(Num("2")));
    m_window.SetFormulaRoot(root.get());
    m_window.SendMessage(FEM_LAYOUT);
    root->SetSyntaxChecked(true);
    PopupMenuAnswer answer(ID_FORMULA_DELETE);
    // Nothing is selected yet, so the key must not bring up a menu.
    m_window.SendMessage(plat::WM_KEYDOWN, plat::VK_APPS);
    EXPECT_FALSE(answer.Shown().has_value());

    m_window.SetCurrentNode(root->Child(0)->Child(0));
    m_window.SendMessage(plat::WM_KEYDOWN, plat::VK_APPS);
    ASSERT_TRUE(answer.Shown().has_value());
    // A key press has no click point; the client origin, turned into screen coordinates, takes its
    // place.
    plat::Point corner{0, 0};
    plat::ClientToScreen(m_window.GetSafeHwnd(), &corner);
    EXPECT_EQ(answer.Shown()->screenPoint, corner);
    // A checked formula greys the check; a constant takes a new value.
    EXPECT_EQ(answer.State(ID_FORMULA_SYNTAX_CHECK), "(&Syntax Check)");
    EXPECT_EQ(answer.State(ID_FORMULA_ENTER_VALUE), "&Enter Value...");
    // Delete was enabled here and has run. It puts another node in place of the constant, so the
    // node is looked up again through its parents.
    EXPECT_TRUE(root->Child(0)->Child(0)->IsPlaceholder());
}

TEST_F(FormulaContextMenuTest, VariableMenuOpensOnLabelsAndRunsItsCommands)
{
    auto variable = std::make_unique<CFormulaVariable>();
    variable->SetName("RATE");
    variable->SetNumber(true);
    ASSERT_TRUE(set.AddVariable(std::move(variable)));
    CFormulaVariableTree tree(set);
    tree.Build();
    // Rows under a collapsed folder have no rectangle, and labelOf needs one for the variable.
    tree.NumberFolder()->setExpanded(true);
    tree.resize(300, 200);
    tree.show();
    auto clickAt = [&tree](QPoint at) {
        // Item views receive context-menu events on their viewport, in viewport coordinates.
        // sendEvent returns only after the handler, and so the menu, is done.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree.viewport(), &event);
    };
    auto labelOf = [&tree](QTreeWidgetItem* item) { return tree.visualItemRect(item).topLeft() + QPoint(24, 3); };

    PopupMenuAnswer answer;
    // The empty part of a row and the empty pane show nothing.
    clickAt({290, tree.visualItemRect(tree.NumberFolder()).center().y()});
    clickAt({150, 190});
    EXPECT_FALSE(answer.Shown().has_value());

    clickAt(labelOf(tree.NumberFolder()));
    ASSERT_TRUE(answer.Shown().has_value());
    EXPECT_EQ(answer.Shown()->name, "&Variable View");
    EXPECT_EQ(answer.State(ID_ADD_VARIABLE), "&Add Variable...");
    EXPECT_EQ(answer.State(ID_REMOVE_VARIABLE), "(&Remove Variable)");

    // On a variable: edit it or remove it, after the question.
    answer.Reset(ID_REMOVE_VARIABLE);
    QTreeWidgetItem* rate = tree.NumberFolder()->child(0);
    // Must be in place before the click, because the question comes up while the menu command
    // runs.
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return int(plat::IDYES); });
    clickAt(labelOf(rate));
    EXPECT_EQ(tree.NumberFolder()->childCount(), 0);
    // One command id serves both uses; only its text changes from Add on the folder to Edit on a
    // variable.
    EXPECT_EQ(answer.State(ID_ADD_VARIABLE), "&Edit Variable...");
    EXPECT_EQ(answer.State(ID_REMOVE_VARIABLE), "&Remove Variable");
    EXPECT_TRUE(set.Variables().empty());
}
