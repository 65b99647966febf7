// The running designer's menus, keys and bars as a user meets them: mnemonics, the Window
// menu's forms, Select All, the focus after a form opens, the design bars on a fresh profile
// and after leaving design mode, About and F1.
#include "designer/model/FrameMessages.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/CScrapbookBar.h"
#include "designer/shell/DefaultBarLayout.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CSelection.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <map>
#include <string>

namespace {

// Exercises the running main window through its own menus, actions and bars, working on the
// objects directly instead of sending key presses. A test finds a menu by its title with the
// ampersand removed, finds an item in it by the command number held in the action's data, triggers
// it, then reads the result from the active form, its selection or the bars. Both lookups give
// null when nothing matches.
class EndToEndMenuAndBar : public DesignerAppFixture {
protected:
    static QMenu* TopMenu(const QString& title)
    {
        for (QAction* top : Main()->menuBar()->actions())
            if (top->menu() && top->text().remove('&') == title) return top->menu();
        return nullptr;
    }
    // Looks only at the menu's direct items, not inside submenus. An item without data reads as 0,
    // so 0 cannot be used to look up a command.
    static QAction* ItemOf(QMenu* menu, unsigned command)
    {
        for (QAction* item : menu->actions())
            if (item->data().toUInt() == command) return item;
        return nullptr;
    }
    static QWidget* ScrapbookDock()
    {
        return Main()->ScrapbookBar() ? Main()->ScrapbookBar()->GetWidget()->parentWidget() : nullptr;
    }
};

TEST_F(EndToEndMenuAndBar, EveryShownMenuHasUniqueMnemonicsAndAltIOInsertsAnOleObject)
{
    // The menu bar and each of its menus as built, with each menu's own texts.
    std::map<QChar, QString> top;
    for (QAction* item : Main()->menuBar()->actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
        if (mnemonic.isEmpty()) continue;
        // Lower case makes "&File" and "&format" collide on f, as they do for a user pressing
        // Alt+F.
        const QChar letter = item->text().at(item->text().indexOf('&') + 1).toLower();
        EXPECT_TRUE(top.emplace(letter, item->text()).second) << item->text().toStdString();
        // A new map for each menu, because two menus may use the same letter but one menu may not.
        std::map<QChar, QString> inside;
        for (QAction* sub : item->menu()->actions()) {
            const int at = sub->text().indexOf('&');
            if (at < 0 || sub->isSeparator()) continue;
            // On a duplicate letter emplace keeps the first entry and returns it, so the failure
            // message can name both texts.
            const auto [was, added] = inside.emplace(sub->text().at(at + 1).toLower(), sub->text());
            EXPECT_TRUE(added) << item->text().toStdString() << ": " << was->second.toStdString() << " and "
                               << sub->text().toStdString();
        }
    }
    QMenu* insert = TopMenu(QStringLiteral("Insert"));
    ASSERT_NE(insert, nullptr);
    QAction* ole = ItemOf(insert, 57856);
    ASSERT_NE(ole, nullptr);
    EXPECT_EQ(QKeySequence::mnemonic(ole->text()), QKeySequence(Qt::ALT | Qt::Key_O));
    // The combo box tool is the only other item of the menu with a letter near it.
    EXPECT_EQ(ItemOf(insert, 32846)->text(), QStringLiteral("Com&bo Box"));
}

TEST_F(EndToEndMenuAndBar, TheWindowMenuListsTheOpenFormsAndBringsOneForward)
{
    CChildFrame* first = m_child;
    s_app->OnFileNew();
    Settle();
    CChildFrame* second = Main()->ActiveChildFrame();
    ASSERT_NE(second, first);
    QMenu* window = TopMenu(QStringLiteral("Window"));
    ASSERT_NE(window, nullptr);
    // Sends the signal by hand, so whatever fills the menu on opening runs without a popup
    // appearing.
    Q_EMIT window->aboutToShow();
    QStringList listed;
    QAction* firstItem = nullptr;
    for (QAction* item : window->actions()) {
        // Items with data are commands; the entries for open forms carry none, which is how they
        // are told apart here.
        if (item->isSeparator() || item->data().isValid()) continue;
        listed << item->text();
        if (item->text().endsWith(QString::fromStdString(first->Document()->Title()))) firstItem = item;
        // The second form was opened last and is active, so its entry alone must be checked.
        EXPECT_EQ(item->isChecked(), item->text().endsWith(QString::fromStdString(second->Document()->Title())));
    }
    EXPECT_EQ(listed.size(), 2) << listed.join(',').toStdString();
    ASSERT_NE(firstItem, nullptr);
    firstItem->trigger();
    Settle();
    EXPECT_EQ(Main()->ActiveChildFrame(), first);
}

TEST_F(EndToEndMenuAndBar, SelectAllSelectsEveryObjectOfTheShownLayers)
{
    QMenu* edit = TopMenu(QStringLiteral("Edit"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(ItemOf(edit, ID_EDIT_SELECT_ALL), nullptr);
    View()->CreateEditObject(500, 500, 3500, 1000);
    View()->CreateEditObject(4000, 500, 7000, 1000);
    Settle();
    // Starts from an empty selection, so the count of 2 at the end can come only from the command.
    View()->Selection().RemoveAll(TRUE);
    Main()->UpdateCommandUI();
    QAction* selectAll = Main()->Action(ID_EDIT_SELECT_ALL);
    ASSERT_TRUE(selectAll->isEnabled());
    EXPECT_EQ(selectAll->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    selectAll->trigger();
    Settle();
    EXPECT_EQ(View()->Selection().GetCount(), 2);
}

TEST_F(EndToEndMenuAndBar, TheNewFormsViewHasTheFocusNotTheZoomBox)
{
    Main()->activateWindow();
    // Gives the zoom box the focus first; otherwise the check below could pass without the new
    // form having taken it.
    Main()->ZoomBox()->lineEdit()->setFocus();
    s_app->OnFileNew();
    Settle();
    QWidget* focus = QApplication::focusWidget();
    CChildFrame* child = Main()->ActiveChildFrame();
    ASSERT_NE(child, nullptr);
    EXPECT_NE(focus, Main()->ZoomBox()->lineEdit());
    // isAncestorOf does not count the widget itself, so the view and its children are tested
    // separately.
    EXPECT_TRUE(focus && (focus == child->View()->GetWidget() || child->View()->GetWidget()->isAncestorOf(focus)));
}

TEST_F(EndToEndMenuAndBar, DesignBarsShowTheAddInBarAndLeavingDesignHidesItAndTheScrapbook)
{
    // The suite started on a fresh profile: the form opened with the default design layout.
    QToolBar* addIns = Main()->ToolBar(CImportObjectBar::kBarId);
    ASSERT_NE(addIns, nullptr);
    // isVisibleTo ignores whether the main window itself is on screen and reports only the bar's
    // own state within it.
    EXPECT_TRUE(addIns->isVisibleTo(Main()));
    QWidget* scrapbook = ScrapbookDock();
    ASSERT_NE(scrapbook, nullptr);
    EXPECT_FALSE(scrapbook->isVisibleTo(Main()));
    // Shown by hand, since it starts hidden and the later check would otherwise prove nothing
    // about the mode change.
    scrapbook->show();
    Main()->SetWorkMode(kModeFill);
    EXPECT_FALSE(addIns->isVisibleTo(Main()));
    EXPECT_FALSE(scrapbook->isVisibleTo(Main()));
    Main()->SetWorkMode(kModeDesign);
    EXPECT_TRUE(addIns->isVisibleTo(Main()));
}

TEST_F(EndToEndMenuAndBar, AboutOpensTheAboutBoxAndF1SaysThereIsNoHelp)
{
    const vlxtest::HookGuard restore;
    std::vector<std::string> dialogs;
    // Records the kind of each dialog requested and answers OK in its place, so nothing waits for
    // a user.
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        dialogs.push_back(request.kind);
        return plat::IDOK;
    });
    Main()->UpdateCommandUI();
    ASSERT_TRUE(Main()->Action(ID_APP_ABOUT)->isEnabled());
    Main()->Action(ID_APP_ABOUT)->trigger();
    EXPECT_EQ(dialogs, std::vector<std::string>{"CAboutDlg"});

    // Discards earlier messages, so the one expected below belongs to the routed command.
    vlxtest::TakeShownMessages();
    Main()->RouteCommand(57667);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("No help pages"), std::string::npos) << shown[0].text;
}

} // namespace
