// The formula list dialog on the real formula component: the list mirrors the component,
// and every button and name edit is a call on it.
#include "designer/pages/CFormulaListDlg.h"
#include "designer/pages/tests/DialogWork.h"
#include "formula/api/FormulaNameRequest.h"
#include "formula/api/IVlxFormulaCo.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Runtime.h"
#include "platform/com/Variant.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the formula list dialog against a live formula component and checks that list and component
// stay in step. The fixture creates the component and drives it through its dispatch interface, so
// names and counts are read from the component itself, not from the dialog. One modal hook stands
// in for the user: Make installs one that names a new formula, and Answer then installs one that
// works the list dialog and logs the kind of each modal run in modalRuns. A test therefore makes
// its formulas first, calls Answer next, and shows the dialog last.
class FormulaListDialog : public ::testing::Test {
protected:
    FormulaListDialog()
    {
        // ASSERT_EQ cannot be used in a constructor because it returns from the function, so a
        // failed creation is recorded here and the test goes on.
        EXPECT_EQ(plat::com::CreateInstanceByProgId(kFormulaComponentProgId, IID_IDispatch, formulas.PutVoid()), S_OK);
        driver.Attach(formulas.Get());
        driver.Call(DISPID_FML_ENABLERUNNING, {plat::Variant::Bool(false)});
    }

    // A formula named through the component's own New, as a user would make it.
    LONG Make(const std::string& name)
    {
        plat::SetModalHook([&name](const plat::ModalRequest& request) {
            // Any other run, such as the formula editor, is cancelled, and the formula still
            // counts as made.
            if (request.kind != "formula-name") return int(plat::IDCANCEL);
            static_cast<formula::FormulaNameRequest*>(request.dialog)->name = name;
            return int(plat::IDOK);
        });
        plat::Variant id;
        driver.Call(DISPID_FML_NEWFORMULA, {}, &id);
        return id.AsI4();
    }
    std::string NameOf(LONG id)
    {
        // The call does not hand the name back itself; it is fetched afterwards from the return
        // data property, so the two steps must stay together and in this order.
        driver.Call(DISPID_FML_GETFORMULANAMEBYID, {plat::Variant::I4(id)});
        plat::Variant name;
        driver.GetProperty(DISPID_FML_RETURNDATA, &name);
        return name.AsStr();
    }
    LONG Count()
    {
        plat::Variant count;
        driver.Call(DISPID_FML_GETFORMULACOUNT, {}, &count);
        return count.AsI4();
    }
    // Each run of kind: the dialog's work for the list dialog, a fixed answer for the rest.
    void Answer(dlgtest::DialogWork work, std::string newName = {})
    {
        // The hook outlives this call, so work and newName are captured by value. An empty newName
        // answers the name request with Cancel.
        plat::SetModalHook([this, work, newName](const plat::ModalRequest& request) -> int {
            // Logged before the kind is looked at, so runs that are merely cancelled, such as the
            // editor, show up in modalRuns too.
            modalRuns.push_back(request.kind);
            if (request.kind == "formula-name") {
                static_cast<formula::FormulaNameRequest*>(request.dialog)->name = newName;
                return newName.empty() ? plat::IDCANCEL : plat::IDOK;
            }
            if (request.kind != "CFormulaListDlg") return plat::IDCANCEL;
            return work(*static_cast<CQorDialog*>(request.dialog));
        });
    }
    static std::vector<std::string> Rows(QTreeWidget* list)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.push_back(list->topLevelItem(i)->text(0).toStdString());
        return rows;
    }
    static bool Enabled(CQorDialog& d, int id) { return d.Item<QPushButton>(id)->isEnabled(); }

    // Declared first and so destroyed last, after the component and the log that the hooks use.
    vlxtest::HookGuard hooks;
    plat::ComPtr<IDispatch> formulas;
    plat::DispatchDriver driver;
    std::vector<std::string> modalRuns;
};

TEST_F(FormulaListDialog, AnEmptyComponentOffersOnlyNewAndACancelledNewAddsNothing)
{
    std::vector<bool> states;
    // Seeded with a row so that the later check for an empty list also proves that the work ran.
    std::vector<std::string> rows{"unset"};
    Answer([&](CQorDialog& d) {
        states = {Enabled(d, CFormulaListDlg::kNewButton), Enabled(d, CFormulaListDlg::kDeleteButton),
                  Enabled(d, CFormulaListDlg::kOpenButton)};
        d.Item<QPushButton>(CFormulaListDlg::kNewButton)->click();
        rows = Rows(d.Item<QTreeWidget>(CFormulaListDlg::kFormulaList));
        return plat::IDOK;
    });
    ShowFormulaListDialog(nullptr, formulas.Get());
    EXPECT_EQ(states, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(modalRuns, (std::vector<std::string>{"CFormulaListDlg", "formula-name"}));
    EXPECT_EQ(Count(), 0);
}

TEST_F(FormulaListDialog, ReturnPressesOkWhereverTheFocusIs)
{
    Make("Total");
    bool closedWithOk = false;
    Answer([&](CQorDialog& d) {
        d.Dialog()->show();
        auto* list = d.Item<QTreeWidget>(CFormulaListDlg::kFormulaList);
        list->setCurrentItem(list->topLevelItem(0));
        // The list gets Return first, and the New button gets it only while the dialog is still
        // up, so no key is sent to a closed dialog.
        for (QWidget* target :
             {static_cast<QWidget*>(list), static_cast<QWidget*>(d.Item<QPushButton>(CFormulaListDlg::kNewButton))}) {
            if (!d.Dialog()->isVisible()) break;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            // sendEvent delivers the key before it returns, so the dialog's visibility can be read
            // straight away.
            QApplication::sendEvent(target, &press);
        }
        closedWithOk = !d.Dialog()->isVisible() && d.Dialog()->result() == QDialog::Accepted;
        return closedWithOk ? plat::IDOK : plat::IDCANCEL;
    });
    ShowFormulaListDialog(nullptr, formulas.Get());
    EXPECT_TRUE(closedWithOk);
    // Had Return clicked New, a formula-name run would follow in the log.
    EXPECT_EQ(modalRuns, (std::vector<std::string>{"CFormulaListDlg"})) << "Return asked for a new formula";
    EXPECT_EQ(Count(), 1);
}

TEST_F(FormulaListDialog, TheListMirrorsTheComponentThroughNewRenameOpenAndDelete)
{
    const LONG total = Make("Total");
    const LONG tax = Make("Tax");
    std::vector<std::string> shown, afterNew, afterDelete;
    QString header;
    std::vector<bool> afterDeleteStates;
    std::vector<std::string> renamed;
    Answer(
        [&](CQorDialog& d) {
            d.Dialog()->show();
            auto* list = d.Item<QTreeWidget>(CFormulaListDlg::kFormulaList);
            header = list->headerItem()->text(0);
            shown = Rows(list);
            d.Item<QPushButton>(CFormulaListDlg::kNewButton)->click();
            afterNew = Rows(list);
            list->setCurrentItem(list->topLevelItem(0));
            list->editItem(list->topLevelItem(0));
            dlgtest::EndEdit(list, "Sum", Qt::Key_Return);
            EXPECT_TRUE(d.Dialog()->isVisible()) << "Return ended the edit, not the dialog";
            // The second edit ends with Escape, so "Dropped" must reach neither the row nor the
            // component, and Tax keeps its name.
            list->setCurrentItem(list->topLevelItem(1));
            list->editItem(list->topLevelItem(1));
            dlgtest::EndEdit(list, "Dropped", Qt::Key_Escape);
            // Names come from the component and then from the rows, so a rename that reached only
            // one side would show.
            renamed = {NameOf(total), NameOf(tax), Rows(list)[0], Rows(list)[1]};
            d.Item<QPushButton>(CFormulaListDlg::kOpenButton)->click();
            while (list->topLevelItemCount() > 0) {
                // Works from the last row up, and the loop ends only because each Delete takes a
                // row away.
                list->setCurrentItem(list->topLevelItem(list->topLevelItemCount() - 1));
                d.Item<QPushButton>(CFormulaListDlg::kDeleteButton)->click();
            }
            afterDelete = Rows(list);
            afterDeleteStates = {Enabled(d, CFormulaListDlg::kDeleteButton), Enabled(d, CFormulaListDlg::kOpenButton)};
            return plat::IDOK;
        },
        "Net");
    ShowFormulaListDialog(nullptr, formulas.Get());
    EXPECT_EQ(header, "Formula");
    EXPECT_EQ(shown, (std::vector<std::string>{"Total", "Tax"}));
    EXPECT_EQ(afterNew, (std::vector<std::string>{"Total", "Tax", "Net"}));
    EXPECT_EQ(renamed, (std::vector<std::string>{"Sum", "Tax", "Sum", "Tax"}));
    EXPECT_TRUE(afterDelete.empty());
    EXPECT_EQ(afterDeleteStates, (std::vector<bool>{false, false}));
    // New asks for the name and then opens the editor; the second editor run comes from the Open
    // button. The deletes add no run.
    EXPECT_EQ(modalRuns,
              (std::vector<std::string>{"CFormulaListDlg", "formula-name", "formula-editor", "formula-editor"}));
    EXPECT_EQ(Count(), 0);
}

} // namespace
