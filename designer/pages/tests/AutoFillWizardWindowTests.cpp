// The auto-fill wizard as the user meets it on screen: its window's title, and the typed-in
// table worked with the mouse and the keyboard, every key going where the focus is.
#include "designer/pages/tests/AutoFillTestForm.h"

#include "platform/tests/TestSupport.h"
#include "platform/ui/DialogKeys.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows TableRows(const CAutoFillTable& table)
{
    Rows rows;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (int column = 0; column < table.GetColumnCount(); ++column) {
            const char* text = table.GetCell(row, column);
            cells.push_back(text ? text : "<none>");
        }
    }
    return rows;
}

// The form's columns carry the numbers 1 and 2, which the field entries of the typing test refer
// to; {1, 0} is the source key both tests open the form with.
class AutoFillWizardWindow : public ::testing::Test {
protected:
    vlxtest::HookGuard hooks;
    AutoFillTestForm form{{{1, 0, "Name"}, {2, 0, "City"}}};
};

TEST_F(AutoFillWizardWindow, TheWizardHasATitleOfItsOwn)
{
    // Starts as a text no window has, so a wizard that never runs fails the comparison below with
    // a telling value.
    std::string title = "<not shown>";
    // Two answers for two nested dialogs: OnNew is called while the list is still open, and the
    // second answer works the wizard. The title has to be copied there, while the window exists.
    AnswerAutoFillDialogs({[](CAutoFillListDlg& list) {
                               list.OnNew();
                               return plat::IDOK;
                           },
                           [&title](CAutoFillWizard& wizard) {
                               title = wizard.GetWidget()->window()->windowTitle().toStdString();
                               return plat::IDCANCEL;
                           }});
    CAutoFillListDlg list;
    list.m_document = form.Get();
    list.m_sourceKey = {1, 0};
    list.DoModal();
    EXPECT_EQ(title, "Auto-Fill Wizard");
}

// A table page with the columns Name and City and the given rows, shown as the modal run
// shows it; act works it as the user does, then Return closes the open cell.
struct TypingCase {
    const char* what;
    // What the table holds before act runs; {} means two columns and no row.
    Rows rows;
    std::function<void(CAFManualFillPage&)> act;
    Rows expected;
};

// The point at (x, y) of the grid's client area, clicked with the left button.
void ClickGrid(CAFManualFillPage& page, int x, int y)
{
    QTest::mouseClick(page.m_grid.GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

// Each case acts on the page, types "Alice" into whatever has the focus, presses Return and
// compares the whole table, so a row too many fails as surely as text in the wrong cell.
TEST_F(AutoFillWizardWindow, AClickOrAddRowPutsTheCaretWhereTypingLands)
{
    constexpr int kBelowTheRows = 120; // well under the title row and any row of these tables
    // The sums are client coordinates: 30 + 80 + 5 = 115 falls in the second column, 30 + 5 = 35
    // in the first, and 18 + 5 = 23 in the first row. A click at x = 115 below the rows still
    // starts a new row at its first column, hence {"Alice", ""}. A filled cell opens with the
    // caret at its end, so "Oslo" becomes "OsloAlice".
    const TypingCase cases[] = {
        {"a click on an empty table's first row, second column", {},
         [](CAFManualFillPage& page) { ClickGrid(page, 30 + 80 + 5, 18 + 5); }, {{"", "Alice"}}},
        {"a click anywhere below an empty table's title row", {},
         [](CAFManualFillPage& page) { ClickGrid(page, 30 + 80 + 5, kBelowTheRows); }, {{"Alice", ""}}},
        {"a click below the last row", {{"Bob", "Oslo"}},
         [](CAFManualFillPage& page) { ClickGrid(page, 30 + 5, kBelowTheRows); }, {{"Bob", "Oslo"}, {"Alice", ""}}},
        {"a click on a filled cell", {{"Bob", "Oslo"}},
         [](CAFManualFillPage& page) { ClickGrid(page, 30 + 80 + 5, 18 + 5); }, {{"Bob", "OsloAlice"}}},
        {"Add Row", {{"Bob", "Oslo"}},
         [](CAFManualFillPage& page) {
             QTest::mouseClick(page.Item<QPushButton>(CAFManualFillPage::kAddRowButton), Qt::LeftButton);
         },
         {{"Bob", "Oslo"}, {"Alice", ""}}},
    };
    for (const TypingCase& c : cases) {
        CAutoFillBase definition;
        std::strcpy(definition.Header().name, "People");
        definition.Header().mode = kAutoFillTable;
        // The second value of each entry, 1 and 2, matches the numbers of Name and City in the
        // form. Two fields go with the two columns added next.
        definition.Fields() = {AutoFillField{0, 1, 0, 0, 0, 0}, AutoFillField{0, 2, 0, 0, 0, 0}};
        definition.Table().AddColumn();
        definition.Table().AddColumn();
        for (const auto& row : c.rows) {
            // The new row is the last one, so GetRowCount() - 1 is its index for the cells that
            // follow.
            definition.Table().AddRow();
            for (size_t column = 0; column < row.size(); ++column)
                definition.Table().SetCell(definition.Table().GetRowCount() - 1, int(column), row[column]);
        }
        Rows typed;
        RunAutoFillWizard(form.Get(), definition, {1, 0}, [&](CAutoFillWizard& wizard) -> int {
            wizard.SetActivePage(1);
            wizard.SetActivePage(3);
            CAFManualFillPage& page = wizard.m_manualFillPage;
            // ASSERT_ macros return nothing and cannot be used in a lambda that returns int, so
            // the failure is added by hand and the run is cancelled.
            auto* window = qobject_cast<QDialog*>(page.m_grid.GetWidget()->window());
            if (!window) {
                ADD_FAILURE() << "the wizard is no dialog";
                return plat::IDCANCEL;
            }
            // isVisible() is true only when every parent is shown too, so without this the caret
            // check below would fail whatever act did.
            window->show();
            plat::InstallDialogKeys(window);
            c.act(page);
            // Asked for after act, since it is the click or the button that opens the cell.
            QLineEdit* editor = page.m_grid.CellEditor();
            EXPECT_TRUE(editor->isVisible()) << c.what << ": no caret";
            EXPECT_EQ(window->focusWidget(), editor) << c.what << ": the keys go elsewhere";
            // The keys go to the focused widget and not straight to the editor; sending them to
            // the editor would hide a focus that is somewhere else.
            if (QWidget* focus = window->focusWidget()) {
                QTest::keyClicks(focus, "Alice");
                QTest::keyClick(focus, Qt::Key_Return);
            }
            // Read from the table of the select-fields page, not from the grid, so the text must
            // have left the open cell and reached the wizard's data. It is read before the cancel
            // ends the run.
            typed = TableRows(wizard.m_selectFieldsPage.m_table);
            return plat::IDCANCEL;
        });
        EXPECT_EQ(typed, c.expected) << c.what;
    }
}

} // namespace
