// The property sheet of a placed edit field in the running designer: its tabs ask for
// different heights, yet the sheet keeps one size and its buttons stay put from tab to tab.
#include "designer/shell/CMainFrame.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <set>

namespace end_to_end_sheet_size {

// Drives the real property sheet from inside the modal hook. The test places a field, selects it
// with a click and routes the properties command; the hook then catches the sheet, shows it and
// clicks through its tabs. What it sees goes into locals that the test checks once the command has
// returned, so the hook has to be installed before the command is routed.
constexpr unsigned kPropertiesCommand = 32907;

using EndToEndSheetSize = DesignerAppFixture;

TEST_F(EndToEndSheetSize, AFieldsSheetKeepsItsSizeAndButtonsFromTabToTab)
{
    View()->CreateEditObject(500, 500, 3500, 1000);
    Settle();
    // The middle of the field just placed: (500 + 3500) / 2 = 2000 and (500 + 1000) / 2 = 750.
    DocClick(2000, 750);
    ASSERT_EQ(View()->Selection().GetCount(), 1);

    int tabsVisited = 0;
    std::set<int> pageHeights;
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind != "CPropertiesDlg") return plat::IDCANCEL;
        auto* sheet = static_cast<plat::CPropertySheet*>(request.dialog);
        auto* dialog = static_cast<QDialog*>(plat::WidgetFromHandle(sheet->GetSafeHwnd()));
        // Shown rather than run with exec, so the hook keeps control; the events processed next
        // let the layout settle before anything is measured.
        dialog->show();
        QApplication::processEvents();
        auto* tabs = dialog->findChild<QTabBar*>();
        QPushButton* ok = nullptr;
        for (QPushButton* push : dialog->findChildren<QPushButton*>())
            if (push->text() == QLatin1String("OK")) ok = push;
        // Leaving here keeps tabsVisited at 0, so the check after the command fails.
        if (!tabs || !ok) return plat::IDCANCEL;
        const QSize size = dialog->size();
        const QPoint okAt = ok->mapTo(dialog, QPoint());
        // Backwards, so that a sheet opening on its first tab changes page with the first click
        // already.
        for (int index = tabs->count() - 1; index >= 0; --index) {
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
            QApplication::processEvents();
            EXPECT_EQ(sheet->GetActiveIndex(), index);
            EXPECT_EQ(dialog->size(), size) << "tab " << index;
            EXPECT_EQ(ok->mapTo(dialog, QPoint()), okAt) << "tab " << index;
            QWidget* page = sheet->GetActivePage()->GetWidget();
            if (page->layout()) pageHeights.insert(page->layout()->sizeHint().height());
            // The page lies above the buttons, and every control shown lies whole inside it.
            const QRect pageAt(page->mapTo(dialog, QPoint()), page->size());
            // QRect::bottom() is top + height - 1: a page at 10 with height 90 ends at 99 and may
            // touch buttons at 100.
            EXPECT_LE(pageAt.bottom(), okAt.y()) << "tab " << index;
            for (const QWidget* control : page->findChildren<QWidget*>()) {
                // Asks about the page only, so controls the page itself hides are skipped.
                if (!control->isVisibleTo(page)) continue;
                EXPECT_TRUE(pageAt.contains(QRect(control->mapTo(dialog, QPoint()), control->size())))
                    << "tab " << index << " control " << control->objectName().toStdString();
            }
            ++tabsVisited;
        }
        sheet->PressButton(plat::PSBTN_CANCEL);
        return plat::IDCANCEL;
    });
    Main()->RouteCommand(kPropertiesCommand);
    Settle();
    EXPECT_GE(tabsVisited, 3);
    // The tabs really ask for different heights.
    EXPECT_GT(pageHeights.size(), 1u);
}

} // namespace end_to_end_sheet_size
