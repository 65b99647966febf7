// The auto-fill wizard on a real form document: the field page's working copies, the
// buttons and the way through the pages, and the two link pages over a real query file
// and a real database file.
#include "designer/pages/tests/AutoFillTestForm.h"

#include "database/api/IDBRecordSet.h"
#include "designer/pages/DesignerServices.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/DialogKeys.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>

namespace {

using plat::PSWIZB_BACK;
using plat::PSWIZB_FINISH;
using plat::PSWIZB_NEXT;

std::vector<std::string> WizardListTexts(const QListWidget* list)
{
    std::vector<std::string> texts;
    // A null list gives no texts, so a control that was not found fails the comparison in the test
    // and does not crash it.
    for (int row = 0; list && row < list->count(); ++row) texts.push_back(list->item(row)->text().toStdString());
    return texts;
}

std::vector<std::string> WizardRowTexts(const CAutoFillTable& table, int row)
{
    std::vector<std::string> texts;
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        const char* text = table.GetCell(row, column);
        texts.push_back(text ? text : "<none>");
    }
    return texts;
}

// The six words are the link flag, the two halves of the form field's key, the query field's
// identifier and the two halves of the database column's key. A field made here is unlinked.
AutoFillField AutoFillFieldOf(int32_t key1, int32_t key2) { return AutoFillField{0, key1, key2, 0, 0, 0}; }

// An own-table definition "Cities" filling the fields 1 and 2, with an empty table of two columns.
void CitiesTable(CAutoFillBase* definition)
{
    std::strcpy(definition->Header().name, "Cities");
    definition->Header().mode = kAutoFillTable;
    definition->Fields() = {AutoFillFieldOf(1, 0), AutoFillFieldOf(2, 0)};
    // The table carries one column per field in the same order, so the two fields above need two
    // columns.
    definition->Table().AddColumn();
    definition->Table().AddColumn();
}

class AutoFillWizardFixture : public ::testing::Test {
protected:
    vlxtest::HookGuard hooks;
    // The last field has a second key half other than zero, so a page that compared or copied only
    // the first half would be caught.
    AutoFillTestForm form{{{1, 0, "Name"}, {2, 0, "City"}, {5, 0, "Zip"}, {7, 3, "Qty"}}};
};

TEST_F(AutoFillWizardFixture, TheFieldPageLeavesOutDeletedFieldsWithTheirColumnsAndAddsTheSource)
{
    // Fields 9 and 8 are gone from the form; the table has one column per field.
    CAutoFillBase definition;
    // Columns belong to fields by position: w to field 9, x to 2, y to 8 and z to 5. Dropping 9
    // and 8 must therefore take w and y along.
    definition.Fields() = {AutoFillFieldOf(9, 0), AutoFillFieldOf(2, 0), AutoFillFieldOf(8, 0), AutoFillFieldOf(5, 0)};
    definition.Fields()[1].linked = 1;
    std::strcpy(definition.Header().name, "Cities");
    for (const char* text : {"w", "x", "y", "z"}) {
        definition.Table().AddColumn();
        definition.Table().SetColumnName(definition.Table().GetColumnCount() - 1, text);
    }
    // Each cell of the single row repeats its column's name, so reading the row later tells which
    // columns were kept and in what order.
    definition.Table().AddRow();
    for (int column = 0; column < 4; ++column)
        definition.Table().SetCell(0, column, definition.Table().GetColumnName(column));

    RunAutoFillWizard(form.Get(), definition, {1, 0}, [&](CAutoFillWizard& wizard) -> int {
        wizard.PressButton(plat::PSBTN_NEXT); // the name page has a name: Next is offered
        EXPECT_EQ(wizard.GetActiveIndex(), 1);
        CAFSelectFieldsPage& page = wizard.m_selectFieldsPage;
        auto* selected = page.Item<QListWidget>(CAFSelectFieldsPage::kSelectedList);
        auto* available = page.Item<QListWidget>(CAFSelectFieldsPage::kAvailableList);
        // The two fields still on the form keep their order, and "Name", the source field {1, 0}
        // that the definition lacked, is appended after them.
        EXPECT_EQ(WizardListTexts(selected), (std::vector<std::string>{"City", "Zip", "Name"}));
        EXPECT_EQ(WizardListTexts(available), (std::vector<std::string>{"Qty"}));
        // The key list runs parallel to the available list, row for row, so both must change
        // together.
        EXPECT_EQ(page.m_availableKeys, (std::vector<std::array<int32_t, 2>>{{7, 3}}));
        EXPECT_EQ(page.m_fields.size(), 3u);
        // An ASSERT macro returns without a value and cannot be used in a lambda that returns int.
        // The size is tested again so that the index accesses below stay in range.
        if (page.m_fields.size() != 3u) return plat::IDCANCEL;
        EXPECT_EQ(page.m_fields[0].linked, 1); // copies keep their link words
        EXPECT_EQ(page.m_fields[2].key1, 1);
        EXPECT_EQ(page.m_fields[2].linked, 0);
        // x and z stayed with their fields, and the added source field brought an empty column of
        // its own.
        EXPECT_EQ(WizardRowTexts(page.m_table, 0), (std::vector<std::string>{"x", "z", ""}));
        EXPECT_EQ(wizard.GetWizardButtons(), DWORD(PSWIZB_BACK | PSWIZB_NEXT));

        // The first entry stays; another one goes with its table column.
        selected->setCurrentRow(0);
        // Row 0 is protected, so this call leaves all three entries in place.
        page.RemoveSelected();
        EXPECT_EQ(selected->count(), 3);
        selected->setCurrentRow(1);
        // Removes "Zip" and its column z. The field goes to the end of the available list and is
        // marked there, while the mark in the selected list stays on row 1, which is now "Name".
        page.RemoveSelected();
        EXPECT_EQ(WizardListTexts(selected), (std::vector<std::string>{"City", "Name"}));
        EXPECT_EQ(WizardRowTexts(page.m_table, 0), (std::vector<std::string>{"x", ""}));
        EXPECT_EQ(WizardListTexts(available), (std::vector<std::string>{"Qty", "Zip"}));
        EXPECT_EQ(available->currentRow(), 1);
        EXPECT_EQ(selected->currentRow(), 1);

        available->setCurrentRow(0);
        // The reverse way: "Qty" is appended with its full key (7, 3), the table grows from two
        // columns back to three, and the new entry is marked. In the available list "Zip" moves up
        // to row 0 and takes the mark.
        page.AddSelected();
        EXPECT_EQ(WizardListTexts(selected), (std::vector<std::string>{"City", "Name", "Qty"}));
        EXPECT_EQ(page.m_fields.back().key2, 3);
        EXPECT_EQ(page.m_table.GetColumnCount(), 3);
        EXPECT_EQ(selected->currentRow(), 2);
        EXPECT_EQ(WizardListTexts(available), (std::vector<std::string>{"Zip"}));
        EXPECT_EQ(available->currentRow(), 0);
        return plat::IDCANCEL;
    });
    EXPECT_EQ(definition.Fields().size(), 4u); // the wizard never writes the definition
}

TEST_F(AutoFillWizardFixture, ButtonsAndStepsFollowTheNameModeAndPaths)
{
    CAutoFillBase definition;
    CAutoFillBase result;
    const int answer = RunAutoFillWizard(
        form.Get(), definition, {1, 0},
        [&](CAutoFillWizard& wizard) -> int {
            EXPECT_EQ(wizard.GetWizardButtons(), DWORD(0)); // no name yet
            // PressButton refuses a button that is not offered and returns false, and the sheet
            // stays on its page.
            EXPECT_FALSE(wizard.PressButton(plat::PSBTN_NEXT));
            EXPECT_EQ(wizard.GetActiveIndex(), 0);
            wizard.m_wellComePage.Item<QLineEdit>(CAFWellComePage::kNameEdit)->setText("Cities");
            // The buttons follow the text as it changes; no page change is needed for Next to
            // appear.
            EXPECT_EQ(wizard.GetWizardButtons(), DWORD(PSWIZB_NEXT));
            wizard.PressButton(plat::PSBTN_NEXT);

            // A new definition from a field with a column starts with that field, for good.
            auto* selected = wizard.m_selectFieldsPage.Item<QListWidget>(CAFSelectFieldsPage::kSelectedList);
            EXPECT_EQ(WizardListTexts(selected), (std::vector<std::string>{"Name"}));
            // The only entry is also the first one, so removing it does nothing and the definition
            // cannot end up without a field.
            wizard.m_selectFieldsPage.RemoveSelected();
            EXPECT_EQ(selected->count(), 1);
            wizard.PressButton(plat::PSBTN_NEXT);

            CAFFillModePage& mode = wizard.m_fillModePage;
            EXPECT_EQ(wizard.GetActiveIndex(), 2);
            // In the mode a new definition starts with, this page is the last one, so Finish takes
            // the place of Next. Neither path is needed, which is why both edits are disabled.
            EXPECT_EQ(wizard.GetWizardButtons(), DWORD(PSWIZB_BACK | PSWIZB_FINISH));
            EXPECT_FALSE(mode.Item<QLineEdit>(CAFFillModePage::kQueryPathEdit)->isEnabled());
            EXPECT_FALSE(mode.Item<QLineEdit>(CAFFillModePage::kDatabasePathEdit)->isEnabled());

            // Each row is one state of the mode page, with the buttons it must give and the page
            // Next must lead to.
            struct Step {
                int radio;
                const char* queryPath;
                const char* databasePath;
                DWORD buttons;
                int nextPage; // index reached by Next, -1 when Next is not offered
            };
            // Only the path of the chosen mode counts. In the third row a query path is there but
            // database mode has no path yet, so Next is withheld; the table mode in the last row
            // needs no path at all.
            const Step steps[] = {
                {CAFFillModePage::kModeQuery, "", "", PSWIZB_BACK, -1},
                {CAFFillModePage::kModeQuery, "people.vqf", "", PSWIZB_BACK | PSWIZB_NEXT, 4},
                {CAFFillModePage::kModeDatabase, "people.vqf", "", PSWIZB_BACK, -1},
                {CAFFillModePage::kModeDatabase, "people.vqf", "data.kvd", PSWIZB_BACK | PSWIZB_NEXT, 5},
                {CAFFillModePage::kModeTable, "people.vqf", "data.kvd", PSWIZB_BACK | PSWIZB_NEXT, 3},
            };
            for (const Step& step : steps) {
                // A real click is used because setChecked would not emit the clicked signal. The
                // paths are set after it, and the buttons are read once all three controls have
                // their values.
                mode.Item<QRadioButton>(step.radio)->click();
                mode.Item<QLineEdit>(CAFFillModePage::kQueryPathEdit)->setText(step.queryPath);
                mode.Item<QLineEdit>(CAFFillModePage::kDatabasePathEdit)->setText(step.databasePath);
                EXPECT_EQ(wizard.GetWizardButtons(), step.buttons) << step.radio << step.databasePath;
                EXPECT_EQ(mode.Item<QLineEdit>(CAFFillModePage::kQueryPathEdit)->isEnabled(),
                          step.radio == CAFFillModePage::kModeQuery);
                if (step.nextPage < 0) continue;
                wizard.PressButton(plat::PSBTN_NEXT);
                // Next skips the source pages of the other modes: the table page is 3, the query
                // links are 4 and the database links are 5.
                EXPECT_EQ(wizard.GetActiveIndex(), step.nextPage);
                EXPECT_EQ(wizard.GetWizardButtons(), DWORD(PSWIZB_BACK | PSWIZB_FINISH));
                wizard.PressButton(plat::PSBTN_BACK); // every source page goes back to the mode page
                EXPECT_EQ(wizard.GetActiveIndex(), 2);
            }
            // The last step left the table mode chosen and the sheet on the mode page, so this
            // goes on to page 3. Opening that page matters for the column title checked after the
            // run.
            wizard.PressButton(plat::PSBTN_NEXT);
            EXPECT_EQ(wizard.GetActiveIndex(), 3);
            return wizard.PressButton(plat::PSBTN_FINISH) ? plat::ID_WIZFINISH : plat::IDCANCEL;
        },
        &result);
    ASSERT_EQ(answer, plat::ID_WIZFINISH);
    EXPECT_STREQ(result.Header().name, "Cities");
    EXPECT_EQ(result.Header().mode, kAutoFillTable);
    // Both paths are stored although the table mode uses neither of them, so changing the mode
    // does not lose a path entered earlier.
    EXPECT_STREQ(result.Header().queryPath, "people.vqf");
    EXPECT_STREQ(result.Header().databasePath, "data.kvd");
    ASSERT_EQ(result.Fields().size(), 1u);
    EXPECT_EQ(result.Fields()[0].key1, 1);
    EXPECT_EQ(result.Table().GetColumnCount(), 1);
    EXPECT_STREQ(result.Table().GetColumnName(0), "Name"); // titled from the field list on the table page
}

TEST_F(AutoFillWizardFixture, QueryLinksPairByNamePrefixAndReplaceAPairInPlace)
{
    // A form of its own with just the two fields, so that the lists on the link page hold nothing
    // besides what the pairs need.
    AutoFillTestForm people({{1, 0, "Name"}, {2, 0, "City"}});
    CAutoFillBase definition;
    definition.Header().mode = kAutoFillQueryFile;
    const std::string query = vlxtest::TestDataPath("autofill_people.vqf");
    std::strcpy(definition.Header().queryPath, query.c_str());
    definition.Fields() = {AutoFillFieldOf(1, 0), AutoFillFieldOf(2, 0)};
    definition.Table().AddColumn();
    definition.Table().AddColumn();

    CAutoFillBase result;
    RunAutoFillWizard(
        people.Get(), definition, {1, 0},
        [&](CAutoFillWizard& wizard) -> int {
            // The link pages work on the field copies that the field page holds, so that page has
            // to be active once before a link page is opened directly.
            wizard.SetActivePage(1); // the field page is always passed on the way
            wizard.SetActivePage(4);
            CAFLinkFieldsPage& page = wizard.m_linkFieldsPage;
            auto* forms = page.Item<QListWidget>(CAFLinkPageBase::kFormFieldList);
            auto* data = page.Item<QListWidget>(CAFLinkPageBase::kDataFieldList);
            auto* pairs = page.Item<QListWidget>(CAFLinkPageBase::kPairsList);
            EXPECT_EQ(WizardListTexts(forms), (std::vector<std::string>{"Name", "City"}));
            EXPECT_EQ(WizardListTexts(data), (std::vector<std::string>{"NAME_FIRST", "Name", "CITY"}));
            EXPECT_TRUE(WizardListTexts(pairs).empty());

            // The comparison ignores case and takes a prefix as a match. "Name" therefore pairs
            // with "NAME_FIRST" in row 0 before the exact "Name" in row 1 is reached, and "City"
            // pairs with "CITY" in row 2.
            page.LinkByName(); // the first data field from the top that begins with the name
            EXPECT_EQ(WizardListTexts(pairs), (std::vector<std::string>{"Name<-->NAME_FIRST", "City<-->CITY"}));
            // A reference to the page's own copies, so the checks further down see what Link and
            // Unlink changed.
            const auto& fields = wizard.m_selectFieldsPage.m_fields;
            // The flag is what makes a link: 0 is a valid query field identifier, and an unlinked
            // field holds 0 there too.
            EXPECT_EQ(fields[0].linked, 1);
            EXPECT_EQ(fields[0].queryFieldId, 0);
            EXPECT_EQ(fields[1].queryFieldId, 2);

            forms->setCurrentRow(0);
            data->setCurrentRow(1);
            // "Name" already has a pair, so linking it again replaces that pair in its row and
            // marks it. Both field lists then move on one row, from 0 to 1 and from 1 to 2, ready
            // for the next pair.
            page.Link();
            EXPECT_EQ(WizardListTexts(pairs), (std::vector<std::string>{"Name<-->Name", "City<-->CITY"}));
            EXPECT_EQ(pairs->currentRow(), 0);
            EXPECT_EQ(forms->currentRow(), 1);
            EXPECT_EQ(data->currentRow(), 2);

            pairs->setCurrentRow(1);
            // Clears the flag of "City" in the working copy. The removed pair was the last one, so
            // the mark goes to the pair before it.
            page.Unlink();
            EXPECT_EQ(fields[1].linked, 0);
            EXPECT_EQ(pairs->currentRow(), 0);
            return wizard.PressButton(plat::PSBTN_FINISH) ? plat::ID_WIZFINISH : plat::IDCANCEL;
        },
        &result);
    ASSERT_EQ(result.Fields().size(), 2u);
    EXPECT_EQ(result.Fields()[0].linked, 1);
    // Identifier 1 is the "Name" linked by hand; the 0 that linking by name had set is gone.
    EXPECT_EQ(result.Fields()[0].queryFieldId, 1);
    EXPECT_EQ(result.Fields()[1].linked, 0);

    // A query file that cannot be opened shows no data fields and no pairs; the links stay.
    std::strcpy(result.Header().queryPath, "/nonexistent/people.vqf");
    CAutoFillBase after;
    RunAutoFillWizard(
        people.Get(), result, {1, 0},
        [&](CAutoFillWizard& wizard) -> int {
            wizard.SetActivePage(1);
            // Opening the page with an unreadable file must only leave the lists empty. If it also
            // cleared the flags, a file that is missing for a while would cost the user all links.
            wizard.SetActivePage(4);
            EXPECT_EQ(wizard.m_linkFieldsPage.Item<QListWidget>(CAFLinkPageBase::kDataFieldList)->count(), 0);
            EXPECT_EQ(wizard.m_linkFieldsPage.Item<QListWidget>(CAFLinkPageBase::kPairsList)->count(), 0);
            return wizard.PressButton(plat::PSBTN_FINISH) ? plat::ID_WIZFINISH : plat::IDCANCEL;
        },
        &after);
    // The link from the first run came through opening the page and finishing unchanged.
    EXPECT_EQ(after.Fields()[0].linked, 1);
    EXPECT_EQ(after.Fields()[0].queryFieldId, 1);
}

TEST_F(AutoFillWizardFixture, BrowsingSetsThePathWithTheFileTypeAndKeepsTheCurrentFolder)
{
    CAutoFillBase definition;
    std::strcpy(definition.Header().name, "Cities");
    definition.Header().mode = kAutoFillQueryFile;
    // The current folder belongs to the whole process, so it is noted before the dialogs run and
    // compared at the end.
    const QString current = QDir::currentPath();
    std::vector<std::string> filters;
    CAutoFillBase result;
    RunAutoFillWizard(
        form.Get(), definition, {1, 0},
        [&](CAutoFillWizard& wizard) -> int {
            wizard.SetActivePage(2);
            // The click runs the file dialog through the hook. The chosen path lands in the edit
            // and Next is offered at once, without any typing.
            wizard.m_fillModePage.Item<QPushButton>(CAFFillModePage::kQueryBrowse)->click();
            EXPECT_EQ(wizard.GetWizardButtons(), DWORD(PSWIZB_BACK | PSWIZB_NEXT));
            wizard.m_fillModePage.Item<QRadioButton>(CAFFillModePage::kModeDatabase)->click();
            // Calls the browse handler directly for the database path; the argument selects
            // between the two paths, and true would mean the query file.
            wizard.m_fillModePage.Browse(false);
            wizard.PressButton(plat::PSBTN_NEXT);
            return wizard.PressButton(plat::PSBTN_FINISH) ? plat::ID_WIZFINISH : plat::IDCANCEL;
        },
        &result,
        [&](plat::FileDialog& dialog) {
            // The filter is recorded before the path is chosen, so the count is 1 in the first
            // dialog, which gets the query file, and 2 in the second, which gets the database
            // file.
            filters.push_back(dialog.filter);
            EXPECT_EQ(dialog.mode, plat::FileDialog::Mode::Open);
            EXPECT_TRUE(dialog.defaultExtension.empty());
            EXPECT_TRUE(dialog.path.empty());
            QDir::setCurrent(QDir::tempPath()); // as the dialog may do
            dialog.path = filters.size() == 1 ? "/forms/people.vqf" : "/forms/data.kvd";
            return plat::IDOK;
        });
    // The order shows that the query browse asked with the first filter and the database browse
    // with the second.
    EXPECT_EQ(filters, (std::vector<std::string>{DesignerString(40068), DesignerString(40069)}));
    // Had the folder the dialog switched to been kept, relative paths used later would resolve
    // against it.
    EXPECT_EQ(QDir::currentPath(), current);
    EXPECT_STREQ(result.Header().queryPath, "/forms/people.vqf");
    EXPECT_STREQ(result.Header().databasePath, "/forms/data.kvd");
    EXPECT_EQ(result.Header().mode, kAutoFillDatabaseFile);
}

TEST_F(AutoFillWizardFixture, TheTablePageEditsTheWorkingTableWithTabAndItsButtons)
{
    CAutoFillBase definition;
    CitiesTable(&definition);
    CAutoFillBase result;
    RunAutoFillWizard(
        form.Get(), definition, {1, 0},
        [&](CAutoFillWizard& wizard) -> int {
            wizard.SetActivePage(1);
            wizard.SetActivePage(3);
            CAFManualFillPage& page = wizard.m_manualFillPage;
            CManualFillGrid& grid = page.m_grid;
            // The grid edits the field page's table through a pointer and has no copy, so typed
            // cells are in the working table without a transfer step.
            EXPECT_EQ(grid.Table(), &wizard.m_selectFieldsPage.m_table);
            page.Item<QPushButton>(CAFManualFillPage::kAddRowButton)->click();
            // The second press adds row 1 and moves the open editor there, to its first cell.
            page.Item<QPushButton>(CAFManualFillPage::kAddRowButton)->click();
            // Add Row opens the new row's first cell.
            EXPECT_TRUE(grid.IsEditing());
            EXPECT_EQ(grid.CurrentRow(), 1);
            EXPECT_EQ(grid.CurrentColumn(), 0);
            grid.CellEditor()->setText("Oslo");
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            // Tab in the open editor commits "Oslo" to row 1, column 0, and opens the cell to its
            // right.
            QCoreApplication::sendEvent(grid.CellEditor(), &tab);
            EXPECT_EQ(grid.CurrentColumn(), 1);
            // Stores the text in row 1, column 1 and closes the editor, so the Tab that follows
            // arrives at the grid itself.
            grid.CommitCellText("Norway");
            QCoreApplication::sendEvent(grid.GetWidget(), &tab); // Tab in the grid edits, it does not leave
            EXPECT_TRUE(grid.IsEditing());
            // The Tab reopened the cell it was on, so row 1, column 1 is still current. Its
            // "Norway" changes places with the empty text above it, while "Oslo" in the other
            // column stays in row 1.
            page.OnSpin(-1); // the cell's text moves up a row
            return wizard.PressButton(plat::PSBTN_FINISH) ? plat::ID_WIZFINISH : plat::IDCANCEL;
        },
        &result);
    ASSERT_EQ(result.Table().GetRowCount(), 2);
    EXPECT_EQ(WizardRowTexts(result.Table(), 0), (std::vector<std::string>{"", "Norway"}));
    EXPECT_EQ(WizardRowTexts(result.Table(), 1), (std::vector<std::string>{"Oslo", ""}));
    EXPECT_STREQ(result.Table().GetColumnName(1), "City");
}

// Into an empty table: one click on a cell and typing keeps what was typed, and Return in
// the open cell commits the cell without finishing the wizard; Finish then stores the row.
TEST_F(AutoFillWizardFixture, OneClickIntoAnEmptyTableKeepsTheTypedTextAndReturnOnlyCommits)
{
    CAutoFillBase definition;
    CitiesTable(&definition);
    CAutoFillBase result;
    const int answer = RunAutoFillWizard(
        form.Get(), definition, {1, 0},
        [&](CAutoFillWizard& wizard) -> int {
            wizard.SetActivePage(1);
            wizard.SetActivePage(3);
            CManualFillGrid& grid = wizard.m_manualFillPage.m_grid;
            QWidget* surface = grid.GetWidget();
            // The hook answers in place of the modal run: show the sheet as that run does, with
            // the keys a dialog gives Return.
            auto* window = qobject_cast<QDialog*>(surface->window());
            // ADD_FAILURE records the failure but does not leave the function, so the return is
            // needed before window is used.
            if (!window) {
                ADD_FAILURE() << "the wizard is no dialog";
                return plat::IDCANCEL;
            }
            // The sheet has to be shown because a child of a hidden window is never visible, and
            // the checks below depend on isVisible for both the sheet and the cell editor.
            window->show();
            plat::InstallDialogKeys(window);
            // The row markers take 30 pixels, a column 80 and the title row 18. With 5 pixels to
            // get inside the cell, the point is (115, 23).
            const QPointF cell(30 + 80 + 5, 18 + 5); // row 0 of the second column
            QMouseEvent press(QEvent::MouseButtonPress, cell, surface->mapToGlobal(cell), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            // A release event names the button that changed but lists the buttons still down,
            // which are none.
            QMouseEvent release(QEvent::MouseButtonRelease, cell, surface->mapToGlobal(cell), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(surface, &press);
            QCoreApplication::sendEvent(surface, &release);
            for (const QChar typed : QStringLiteral("Oslo")) {
                // The key code is 0 and the letter travels only as the event's text, so the
                // receiver has to work from the text.
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed));
                // The focus is asked for again for every letter, because opening the cell editor
                // moves it. The grid surface is used only while nothing in the sheet has the
                // focus.
                QWidget* focus = window->focusWidget();
                QCoreApplication::sendEvent(focus ? focus : surface, &key);
            }
            EXPECT_EQ(grid.CellEditor()->text().toStdString(), "Oslo");
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // Qt hands a key event that a widget ignores on to its parents, so Return must be used
            // up by the editor or it would reach the sheet and its dialog keys.
            QCoreApplication::sendEvent(grid.CellEditor(), &enter);
            EXPECT_TRUE(window->isVisible()) << "Return finished the wizard";
            EXPECT_FALSE(grid.CellEditor()->isVisible());
            // The table had no rows; committing the text created row 0, with the untouched first
            // column empty.
            EXPECT_EQ(WizardRowTexts(wizard.m_selectFieldsPage.m_table, 0), (std::vector<std::string>{"", "Oslo"}));
            // Finish is pressed only if the sheet is still open. If Return closed it, the run
            // answers as cancelled and the check of the answer fails too.
            return window->isVisible() && wizard.PressButton(plat::PSBTN_FINISH) ? plat::ID_WIZFINISH : plat::IDCANCEL;
        },
        &result);
    EXPECT_EQ(answer, plat::ID_WIZFINISH);
    ASSERT_EQ(result.Table().GetRowCount(), 1);
    EXPECT_EQ(WizardRowTexts(result.Table(), 0), (std::vector<std::string>{"", "Oslo"}));
}

// A database file of the columns C1, C2, C3 keyed (7, 1..3) with recordSets record sets.
std::string AutoFillDatabaseFile(int recordSets)
{
    // Structure and records are two interfaces of the same component, so the columns added through
    // one are there for the record sets inserted through the other.
    plat::ComPtr<IUnknown> component;
    EXPECT_EQ(CreateInternalDBComponent(component.Put()), S_OK);
    plat::ComPtr<IDBStructure> structure;
    plat::ComPtr<IDBRecordSet> records;
    component->QueryInterface(IID_IDBStructure, structure.PutVoid());
    component->QueryInterface(IID_IDBRecordSet, records.PutVoid());
    structure->Open(kDBStateClosed);
    for (LONG column = 1; column <= 3; ++column)
        EXPECT_EQ(structure->AddColumn(0, 7, column, ("C" + std::to_string(column)).c_str()), S_OK);
    // The record sets are opened after the last column is added, so each one is inserted into the
    // complete structure.
    records->Open(kDBStateOpen);
    for (int set = 0; set < recordSets; ++set) records->InsertRecordSet(-1);
    const std::string path = vlxtest::MakeTempDir() + "/source.kvd";
    EXPECT_EQ(records->SaveFile(path.c_str()), S_OK);
    return path;
}

TEST_F(AutoFillWizardFixture, DatabaseLinksOfferTheRecordSetsAndKeepOnlyAKnownOne)
{
    CAutoFillBase definition;
    definition.Header().mode = kAutoFillDatabaseFile;
    // The file gets three record sets, so the valid indexes are 0 to 2 and this one must not be
    // kept.
    definition.Header().recordSetIndex = 5;
    std::strcpy(definition.Header().databasePath, AutoFillDatabaseFile(3).c_str());
    definition.Fields() = {AutoFillFieldOf(1, 0), AutoFillFieldOf(2, 0)};
    // Linked to the data key (7, 2), which is column C2 of the file.
    definition.Fields()[0] = {1, 1, 0, 0, 7, 2};
    definition.Fields()[1] = {1, 2, 0, 4, 9, 9}; // linked to a column the file lacks
    definition.Table().AddColumn();
    definition.Table().AddColumn();

    CAutoFillBase result;
    RunAutoFillWizard(
        form.Get(), definition, {1, 0},
        [&](CAutoFillWizard& wizard) -> int {
            wizard.SetActivePage(1);
            wizard.SetActivePage(5);
            CAFLinkFieldsExPage& page = wizard.m_linkFieldsExPage;
            auto* combo = page.Item<QComboBox>(CAFLinkFieldsExPage::kRecordSetCombo);
            std::vector<std::string> entries;
            for (int i = 0; i < combo->count(); ++i) entries.push_back(combo->itemText(i).toStdString());
            // Row 0 stands for the index -1 and every other row for the index one below it, so the
            // entry "1" is record set 0.
            EXPECT_EQ(entries, (std::vector<std::string>{DesignerString(40084), "1", "2", "3"}));
            EXPECT_EQ(combo->currentIndex(), 0);
            // The unknown index 5 was replaced by -1 and not by the nearest record set.
            EXPECT_EQ(page.m_recordSetIndex, -1);
            EXPECT_EQ(WizardListTexts(page.Item<QListWidget>(CAFLinkPageBase::kDataFieldList)),
                      (std::vector<std::string>{"C1", "C2", "C3"}));
            // The second field is flagged as linked, but its key (9, 9) matches no column, so it
            // gets no row here.
            EXPECT_EQ(WizardListTexts(page.Item<QListWidget>(CAFLinkPageBase::kPairsList)),
                      (std::vector<std::string>{"Name<-->C2"}));

            page.Item<QListWidget>(CAFLinkPageBase::kFormFieldList)->setCurrentRow(1);
            page.Item<QListWidget>(CAFLinkPageBase::kDataFieldList)->setCurrentRow(2);
            // Links "City" to C3, overwriting the stale key (9, 9) with (7, 3).
            page.Link();
            combo->setCurrentIndex(2);
            // Setting the index from code does not emit activated, which Qt sends only for a
            // choice by the user, so the signal is emitted by hand for the page to take the new
            // record set.
            Q_EMIT combo->activated(2);
            return wizard.PressButton(plat::PSBTN_FINISH) ? plat::ID_WIZFINISH : plat::IDCANCEL;
        },
        &result);
    // Combo row 2 is the entry "2", which is record set index 1.
    EXPECT_EQ(result.Header().recordSetIndex, 1);
    EXPECT_EQ(result.Fields()[1].dataKey1, 7);
    EXPECT_EQ(result.Fields()[1].dataKey2, 3);
    EXPECT_EQ(result.Fields()[1].queryFieldId, 4); // a database link leaves the query word alone

    // Unlink all clears every shown pair's flag.
    RunAutoFillWizard(form.Get(), result, {1, 0}, [&](CAutoFillWizard& wizard) -> int {
        wizard.SetActivePage(1);
        wizard.SetActivePage(5);
        // Both fields of the stored result now link to columns the file has, so both pairs are
        // shown and both flags have to be cleared in the working copies.
        wizard.m_linkFieldsExPage.UnlinkAll();
        EXPECT_EQ(wizard.m_linkFieldsExPage.Item<QListWidget>(CAFLinkPageBase::kPairsList)->count(), 0);
        EXPECT_EQ(wizard.m_selectFieldsPage.m_fields[0].linked, 0);
        EXPECT_EQ(wizard.m_selectFieldsPage.m_fields[1].linked, 0);
        return plat::IDCANCEL;
    });
}

} // namespace
