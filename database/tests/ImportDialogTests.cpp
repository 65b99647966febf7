/*
 * Checks how source fields get linked to database fields, first in the plain link table and then
 * through the import dialogs. A fixture supplies the link entries and the dialog data that points
 * at them; the dialog tests work the controls by id and read the entries back, which take their
 * new values on acceptance and stay untouched on Cancel. Hooks answer message boxes and nested
 * dialogs, so a HookGuard is created before anything else in these tests. The last test removes
 * the modal hook and drives a real modal dialog from a timer.
 */
#include "database/CImportDlg.h"
#include "database/CImportOptionDlg.h"
#include "database/DBDialogs.h"
#include "database/ImportLinkTable.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ledgerly;

namespace {

// Database fields Name and Total (whose group holds Sum), as the import flow hands them over.
struct ImportFixture {
    // The last value is the linked source index. It starts at -1, since 0 is a valid source and
    // could not mean "not linked".
    std::vector<ImportLink> links = {{0, 0, "", -1}, {1, 1, "(Sum)", -1}};
    ImportDialogData data;

    // The dialog data points at this object's own links, so a copied fixture would still write
    // into the original. Use it where it was built.
    explicit ImportFixture(std::vector<std::string> sources, bool query = false)
    {
        data.fileName = "orders.kvd";
        data.fieldNames = {"Name", "Total(Sum)"};
        data.links = &links;
        data.sourceNames = std::move(sources);
        data.queryFlag = query;
        data.count = data.total = 4;
    }
};

bool Enabled(const CImportDlg& dialog, int id) { return dialog.Control(id)->isEnabled(); }

// The cast is not checked, so the id must belong to a push button. Qt ignores click() on a
// disabled button, so a click also depends on the button being enabled.
void Click(const CDBHelpDialog& dialog, int id) { static_cast<QPushButton*>(dialog.Control(id))->click(); }

} // namespace

TEST(ImportLinks, AutoLinksByNameOrByANameInsideTheGroupText)
{
    // Case is ignored. "SUM" and even "UM" link to Total because they occur in its group text
    // "(Sum)", but "Nam" does not link to Name, as field names must match in full. When both
    // "total" and "Sum" fit, source 0 gets the field.
    const struct {
        std::vector<std::string> sources;
        int32_t name, total; // the source linked to Name and to Total, -1 none
    } cases[] = {
        {{"SUM", "name"}, 1, 0},   {{"x", "UM"}, -1, 1},
        {{"total", "Sum"}, -1, 0}, {{"", "NAME"}, 1, -1}, // an empty source name is in every text, yet links nothing
        {{"Nam"}, -1, -1},
    };
    for (const auto& c : cases) {
        ImportLinkTable table({"Name", "Total"}, {"", "(Sum)"}, c.sources);
        table.AutoLink();
        std::vector<ImportLink> entries(2);
        table.Apply(entries);
        EXPECT_EQ(entries[0].sourceIndex, c.name) << c.sources[0];
        EXPECT_EQ(entries[1].sourceIndex, c.total) << c.sources[0];
    }
}

TEST(ImportLinks, AFieldTakesOneLinkUntilUnlinked)
{
    ImportLinkTable table({"Name", "Total"}, {"", ""}, {"a", "b"});
    EXPECT_TRUE(table.Link(1, 0));
    // A second link for the same field is refused rather than replacing the first, even though the
    // source differs.
    EXPECT_FALSE(table.Link(1, 1));
    table.AutoLink(); // Total is skipped; Name matches nothing
    EXPECT_EQ(table.Links().size(), 1u);
    EXPECT_FALSE(table.ButtonStates(1, 1, -1).link);
    EXPECT_TRUE(table.ButtonStates(0, 1, -1).link);
    // Unlink takes the position in the list of links, not the field number: entry 0 is the link of
    // field 1, Total, the only one there.
    table.Unlink(0);
    EXPECT_TRUE(table.Link(1, 1));
    // A source field may serve several database fields.
    EXPECT_TRUE(table.Link(0, 1));
}

TEST(ImportLinks, SourceIndexesBeyond65535StayApartFromTheEntry)
{
    // With 70001 sources the index 70000 is the last valid one. Kept in 16 bits, 70000 would come
    // back as 4464 and 65536 as 0.
    std::vector<std::string> sources(70001, "s");
    ImportLinkTable table({"Name", "Total"}, {"", ""}, sources);
    ASSERT_TRUE(table.Link(0, 70000));
    ASSERT_TRUE(table.Link(1, 65536));
    std::vector<ImportLink> entries(2);
    table.Apply(entries);
    EXPECT_EQ(entries[0].sourceIndex, 70000);
    EXPECT_EQ(entries[1].sourceIndex, 65536);
}

TEST(ImportDialog, OkWaitsForALinkAndWritesTheLinkedSources)
{
    vlxtest::HookGuard hooks;
    ImportFixture fixture({"ID", "SUM", "Extra"});
    CImportDlg dialog(fixture.data);
    dialog.show();
    EXPECT_EQ(static_cast<QLabel*>(dialog.Control(CImportDlg::kSourceLabelId))->text(), "Fiel&ds: (orders.kvd)");
    EXPECT_FALSE(Enabled(dialog, plat::IDOK));
    EXPECT_TRUE(Enabled(dialog, CImportDlg::kLinkId));
    EXPECT_FALSE(Enabled(dialog, CImportDlg::kUnlinkAllId));
    // Grouping applies to query sources only, and this fixture is not one.
    EXPECT_FALSE(dialog.Control(CImportDlg::kGroupById)->isEnabled());

    Click(dialog, CImportDlg::kLinkId); // Name <--- ID, both lists move on
    auto* links = static_cast<QListWidget*>(dialog.Control(CImportDlg::kLinksId));
    ASSERT_EQ(links->count(), 1);
    EXPECT_EQ(links->item(0)->text(), "Name <--- ID");
    EXPECT_EQ(static_cast<QListWidget*>(dialog.Control(CImportDlg::kFieldsId))->currentRow(), 1);
    EXPECT_EQ(static_cast<QListWidget*>(dialog.Control(CImportDlg::kSourceId))->currentRow(), 1);
    EXPECT_TRUE(Enabled(dialog, plat::IDOK));

    Click(dialog, CImportDlg::kUnlinkAllId);
    EXPECT_FALSE(Enabled(dialog, plat::IDOK));
    Click(dialog, CImportDlg::kAutoId); // only Total finds SUM
    ASSERT_EQ(links->count(), 1);
    EXPECT_EQ(links->item(0)->text(), "Total(Sum) <--- SUM");
    // Linking automatically selects no row in the list of links, so there is nothing for Unlink to
    // act on yet.
    EXPECT_FALSE(Enabled(dialog, CImportDlg::kUnlinkId));

    Click(dialog, plat::IDOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The link made for Name was removed by Unlink All, and automatic linking found no source for
    // it, so its entry keeps -1.
    EXPECT_EQ(fixture.links[0].sourceIndex, -1);
    EXPECT_EQ(fixture.links[1].sourceIndex, 1);
    EXPECT_FALSE(fixture.data.groupBy);
}

TEST(ImportDialog, UnlinkSelectsTheLinkNowInItsPlace)
{
    vlxtest::HookGuard hooks;
    ImportFixture fixture({"Name", "Total"});
    CImportDlg dialog(fixture.data);
    Click(dialog, CImportDlg::kAutoId);
    auto* links = static_cast<QListWidget*>(dialog.Control(CImportDlg::kLinksId));
    ASSERT_EQ(links->count(), 2);
    // Both fields are linked now and each takes only one link, so automatic linking has nothing
    // left to do.
    EXPECT_FALSE(Enabled(dialog, CImportDlg::kAutoId));
    links->setCurrentRow(0);
    EXPECT_TRUE(Enabled(dialog, CImportDlg::kUnlinkId));
    // Removing row 0 moves the link of Total up into its place, and the selection stays on that
    // row, so repeated clicks can remove one link after another.
    Click(dialog, CImportDlg::kUnlinkId);
    ASSERT_EQ(links->count(), 1);
    EXPECT_EQ(links->currentRow(), 0);
    EXPECT_EQ(links->item(0)->text(), "Total(Sum) <--- Total");
    Click(dialog, plat::IDCANCEL);
    EXPECT_EQ(fixture.links[1].sourceIndex, -1); // Cancel changes no entry
}

TEST(ImportDialog, QueryGroupingFollowsTheBoxAndNeedsASourceField)
{
    vlxtest::HookGuard hooks;
    for (const bool withSources : {true, false}) {
        ImportFixture fixture(withSources ? std::vector<std::string>{"Name", "Region"} : std::vector<std::string>{},
                              true);
        CImportDlg dialog(fixture.data);
        auto* box = static_cast<QCheckBox*>(dialog.Control(CImportDlg::kGroupById));
        auto* field = static_cast<QComboBox*>(dialog.Control(CImportDlg::kGroupFieldId));
        EXPECT_TRUE(box->isEnabled());
        EXPECT_FALSE(field->isEnabled());
        box->click();
        EXPECT_TRUE(field->isEnabled());
        if (withSources) {
            EXPECT_EQ(field->currentIndex(), 0);
            field->setCurrentIndex(1);
            Click(dialog, CImportDlg::kAutoId);
        }
        // Calls accept() directly because without source fields no link can exist, and OK would
        // stay disabled.
        dialog.accept();
        // A ticked box alone is not enough: without a source field there is nothing to group by,
        // so the flag is dropped.
        EXPECT_EQ(bool(fixture.data.groupBy), withSources);
        if (withSources) {
            EXPECT_EQ(fixture.data.groupField, 1);
        }
    }
}

TEST(ImportDialog, OptionRunsTheOptionDialogAndClearingAllAsksFirst)
{
    vlxtest::HookGuard hooks;
    int answer = plat::IDCANCEL;
    // The answer is captured by reference, so changing the variable later changes what the same
    // hook returns.
    plat::SetMessageBoxHook([&answer](const plat::MessageBoxRequest& r) {
        EXPECT_EQ(r.text, "This will clear all existing data. Are you sure?");
        EXPECT_EQ(r.style, unsigned(plat::MB_OKCANCEL | plat::MB_ICONEXCLAMATION));
        return answer;
    });
    CImportOptionDlg option(0);
    option.show();
    EXPECT_TRUE(static_cast<QRadioButton*>(option.Control(CImportOptionDlg::kAppendId))->isChecked());
    static_cast<QRadioButton*>(option.Control(CImportOptionDlg::kClearId))->setChecked(true);
    Click(option, plat::IDOK);
    // Refusing the warning closes only the message box; the option dialog stays open with the
    // chosen button still set.
    EXPECT_TRUE(option.isVisible());
    EXPECT_TRUE(static_cast<QRadioButton*>(option.Control(CImportOptionDlg::kClearId))->isChecked());
    answer = plat::IDOK;
    Click(option, plat::IDOK);
    EXPECT_FALSE(option.isVisible());
    // The options are numbered 0 for append, 1 for insert and 2 for clear all.
    EXPECT_EQ(option.Option(), 2);

    ImportFixture fixture({"Name"});
    CImportDlg dialog(fixture.data);
    // The hook takes the place of the modal loop: it makes the choice, accepts the dialog and
    // returns the result that the caller would get from running it.
    plat::SetModalHook([](const plat::ModalRequest& r) {
        EXPECT_EQ(r.kind, "CImportOptionDlg");
        auto* d = static_cast<CImportOptionDlg*>(r.dialog);
        static_cast<QRadioButton*>(d->Control(CImportOptionDlg::kInsertId))->setChecked(true);
        d->accept();
        return int{plat::IDOK};
    });
    dialog.OnOption();
    EXPECT_EQ(fixture.data.option, 1);
}

TEST(ImportDialog, WithoutAHookTheRequestRunsTheRealDialog)
{
    vlxtest::HookGuard hooks;
    plat::SetModalHook({});
    ImportFixture fixture({"x", "NAME"});
    // RunImport blocks until the dialog closes, so the timer has to be set beforehand. It fires
    // inside the dialog's own event loop, when the active modal widget can be found.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CImportDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->OnAuto();
        dialog->accept();
    });
    EXPECT_EQ(DBDialogs::RunImport(fixture.data), plat::IDOK);
    EXPECT_EQ(fixture.links[0].sourceIndex, 1);
    EXPECT_EQ(fixture.links[1].sourceIndex, -1);
}
