/*
 * Works the export setup, field selection and record range dialogs through their controls, found
 * by id, and checks what they write back to the caller's data. Choices reach that data only on
 * confirmation. Where one dialog would run another, a modal hook receives the request, fills in
 * the controls and returns the answer in place of the user. One test clears the hook and lets the
 * real modal loop run instead.
 */
#include "database/CExportSetupDlg.h"
#include "database/CRecordRangeDlg.h"
#include "database/CSelectFieldsDlg.h"
#include "database/DBDialogs.h"
#include "database/DBLibrary.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ledgerly;

namespace {

// Twelve record sets, two fields, the first one current.
ExportSetupData TwelveRecordSets(std::vector<ExportField>& fields)
{
    fields = {{0, "", 1}, {1, "(Sum)", 1}};
    ExportSetupData data;
    data.fieldNames = {"Name", "Total(Sum)"};
    // The data only points at the caller's vector, which therefore has to outlive it.
    data.fields = &fields;
    data.total = 12;
    data.count = 12;
    data.current = 0;
    return data;
}

// The cast is not checked, so T must be the real class of the control with that id.
template <class T>
T* ControlOf(const CDBHelpDialog& dialog, int id)
{
    return static_cast<T*>(dialog.Control(id));
}

} // namespace

TEST(ExportDialog, KindChoosesWhichTextControlsShowAndOkTakesThem)
{
    vlxtest::HookGuard hooks;
    std::vector<ExportField> fields;
    ExportSetupData data = TwelveRecordSets(fields);
    CExportSetupDlg dialog(data);
    // A child of a window that is not shown reports isVisible() as false, so the dialog has to be
    // shown before the checks below mean anything.
    dialog.show();
    auto* kind = ControlOf<QComboBox>(dialog, CExportSetupDlg::kKindId);
    auto* separator = ControlOf<QComboBox>(dialog, CExportSetupDlg::kSeparatorId);
    ASSERT_EQ(kind->count(), 2);
    EXPECT_EQ(kind->itemText(0), "Delimited text");
    EXPECT_EQ(kind->itemText(1), "Karvatekware Database");
    EXPECT_EQ(kind->currentIndex(), 0);
    EXPECT_EQ(separator->itemText(0), "{Tab}");
    EXPECT_EQ(separator->itemText(1), "{Space}");
    const int textControls[] = {CExportSetupDlg::kDelimiterLabelId, CExportSetupDlg::kDelimiterId,
                                CExportSetupDlg::kSeparatorLabelId, CExportSetupDlg::kSeparatorId};
    for (int id : textControls) EXPECT_TRUE(dialog.Control(id)->isVisible()) << id;

    // Sets free text that is not one of the list's entries; it must come back unchanged in the
    // data.
    separator->setEditText(";");
    ControlOf<QLineEdit>(dialog, CExportSetupDlg::kDelimiterId)->setText("'");
    kind->setCurrentIndex(1);
    for (int id : textControls) EXPECT_FALSE(dialog.Control(id)->isVisible()) << id;

    ControlOf<QPushButton>(dialog, plat::IDOK)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(data.kind, 1);
    // Hidden, yet still taken.
    EXPECT_EQ(data.separator, ";");
    EXPECT_EQ(data.delimiter, "'");
}

TEST(ExportDialog, RangeTakesTheRecordRangeDialogsChoiceOnlyWhenConfirmed)
{
    vlxtest::HookGuard hooks;
    std::vector<ExportField> fields;
    ExportSetupData data = TwelveRecordSets(fields);
    CExportSetupDlg dialog(data);
    // The hook captures this by reference, so changing it between the two calls of OnRange turns
    // the same input from a cancelled choice into a confirmed one.
    int answer = plat::IDOK;
    plat::SetModalHook([&answer](const plat::ModalRequest& r) {
        EXPECT_EQ(r.kind, "CRecordRangeDlg");
        auto* range = static_cast<CRecordRangeDlg*>(r.dialog);
        EXPECT_TRUE(range->Control(CRecordRangeDlg::kCurrentId)->isEnabled());
        // "&To:" leads to the last number's box, so it shows T underlined, not an ampersand.
        const QLabel* to = nullptr;
        for (const QLabel* label : range->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("&To:")) to = label;
        EXPECT_TRUE(to && to->buddy() == range->Control(CRecordRangeDlg::kToId));
        static_cast<QLineEdit*>(range->Control(CRecordRangeDlg::kFromId))->setText("3");
        static_cast<QLineEdit*>(range->Control(CRecordRangeDlg::kToId))->setText("5");
        static_cast<QAbstractButton*>(range->Control(CRecordRangeDlg::kFromToId))->setChecked(true);
        range->accept();
        return answer;
    });
    // The hook has filled in 3 to 5 and called accept() here too, yet the returned IDCANCEL
    // decides: the mode stays 0 and the count 12.
    answer = plat::IDCANCEL;
    dialog.OnRange();
    EXPECT_EQ(data.rangeMode, 0);
    EXPECT_EQ(data.count, 12);
    answer = plat::IDOK;
    dialog.OnRange();
    EXPECT_EQ(data.rangeMode, 2);
    // The box counts from 1 and the data from 0, so 3 becomes 2; the range 3 to 5 includes both
    // ends, which makes 5 - 3 + 1 = 3 record sets.
    EXPECT_EQ(data.first, 2);
    EXPECT_EQ(data.count, 3);
}

TEST(ExportDialog, SelectFieldsRefusesAnEmptyChoiceAndCancelKeepsTheEntries)
{
    vlxtest::HookGuard hooks;
    std::vector<ExportField> fields = {{0, "", 1}, {1, "(Sum)", 0}, {2, "", 1}};
    const std::vector<std::string> names = {"Name", "Total(Sum)", "City"};
    {
        CSelectFieldsDlg dialog(fields, names);
        dialog.show();
        auto* list = ControlOf<QListWidget>(dialog, CSelectFieldsDlg::kListId);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(1)->text(), "Total(Sum)");
        EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
        // Only the list's check marks change here. The entries behind them are written on a
        // successful OK, which is why they still hold 1 and 0 after the refusal and the cancel
        // below.
        for (int i = 0; i < 3; ++i) list->item(i)->setCheckState(Qt::Unchecked);
        // Drops messages shown earlier, so that the count below covers only this click.
        vlxtest::TakeShownMessages();
        ControlOf<QPushButton>(dialog, plat::IDOK)->click();
        // The refused OK leaves the dialog open for another choice.
        EXPECT_TRUE(dialog.isVisible());
        const auto shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "You must select at least one field.");
        EXPECT_EQ(shown[0].style, unsigned(plat::MB_ICONEXCLAMATION));
        dialog.reject();
    }
    EXPECT_EQ(fields[0].selected, 1);
    EXPECT_EQ(fields[1].selected, 0);

    // A new dialog starts from the untouched entries 1, 0, 1. Clearing the first and setting the
    // second gives 0, 1, 1; the third is kept as it was.
    CSelectFieldsDlg dialog(fields, names);
    auto* list = ControlOf<QListWidget>(dialog, CSelectFieldsDlg::kListId);
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(1)->setCheckState(Qt::Checked);
    ControlOf<QPushButton>(dialog, plat::IDOK)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(fields[0].selected, 0);
    EXPECT_EQ(fields[1].selected, 1);
    EXPECT_EQ(fields[2].selected, 1);
}

TEST(ExportDialog, WithoutAHookTheRequestRunsTheRealDialog)
{
    vlxtest::HookGuard hooks;
    // With an empty hook nothing answers in the user's place, and the request opens the dialog
    // itself.
    plat::SetModalHook({});
    std::vector<ExportField> fields;
    ExportSetupData data = TwelveRecordSets(fields);
    // Has to be queued before RunExportSetup, which blocks until the dialog closes. The timer
    // fires inside the dialog's own event loop, when it is already the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CExportSetupDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        static_cast<QComboBox*>(dialog->Control(CExportSetupDlg::kSeparatorId))->setCurrentIndex(1);
        dialog->accept();
    });
    EXPECT_EQ(DBDialogs::RunExportSetup(data), plat::IDOK);
    EXPECT_EQ(data.kind, 0);
    // Entry 1 of the separator list is stored as its display text, braces included.
    EXPECT_EQ(data.separator, "{Space}");
}

// Each of the three export dialogs has a Help button that opens its own page.
TEST(ExportDialog, EveryDialogsHelpButtonOpensItsTemplatesPage)
{
    vlxtest::HookGuard hooks;
    const std::string folder = vlxtest::MakeTempDir();
    // Gives each of the three expected pages a file in the fallback folder.
    for (const char* page : {"300", "301", "302"})
        vlxtest::WriteFileBytes(folder + "/" + page + ".html", std::string_view("help"));
    dblib::SetFallbackHelpPath(folder.c_str());
    std::vector<std::string> opened;
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        // For this kind the request's dialog pointer carries the path as a std::string, not a
        // dialog, so the kind must be checked before the cast.
        if (request.kind == "help-topic") opened.push_back(*static_cast<const std::string*>(request.dialog));
        return int(plat::IDOK);
    });
    std::vector<ExportField> fields;
    ExportSetupData data = TwelveRecordSets(fields);
    CExportSetupDlg setup(data);
    CSelectFieldsDlg select(fields, data.fieldNames);
    CRecordRangeDlg range(kRangeAll, {0, 12}, 12, 0, true);
    const CDBHelpDialog* dialogs[] = {&setup, &select, &range};
    // The pages are compared in click order, so this list must stay in the order setup, select,
    // range to match 300, 301, 302.
    for (const CDBHelpDialog* dialog : dialogs) {
        auto* help = ControlOf<QPushButton>(*dialog, CDBHelpDialog::kHelpButtonId);
        ASSERT_NE(help, nullptr) << dialog->windowTitle().toStdString();
        EXPECT_EQ(help->text(), "Help");
        help->click();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{folder + "/300.html", folder + "/301.html", folder + "/302.html"}));
    // The path belongs to no object and would stay set for later tests.
    dblib::SetFallbackHelpPath("");
}
