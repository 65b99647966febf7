// The missing add-in page splits its list's columns over the width the list really gets.
#include "designer/pages/CThrowAddInInfoPage.h"
#include "designer/pages/PropertySheetRun.h"
#include "designer/pages/tests/SheetTestDocument.h"
#include "objects/api/IExternalObject.h"
#include "platform/ui/SystemInfo.h"

#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Shows the sheet for one external object and compares the real column widths of its list with
// those MissingAddInColumnWidths computes for the same viewport. The widths are read inside the
// sheet hook while the dialog is up, and the comparison follows once the sheet has closed.
TEST(MissingAddInColumnsFit, TheColumnsShareTheWidthTheShownListHas)
{
    vlxtest::HookGuard hooks;
    SharedPagesFixture shared;
    SheetTestDocument document;
    LastPropertyPage() = nullptr;
    CVlxObjectBase* object = document.Make(kKindExternal);
    object->Core()->SetTitle("Code1");
    QueryObjectInterface<IExternalObject>(object, IID_IExternalObject)->SetLibraryName("Barcodes");
    int viewport = 0, first = 0, second = 0;
    OnSheetShown([&](CPropertiesDlg& sheet) {
        QWidget* dialog = sheet.GetWidget();
        dialog->show();
        // Lets the pending layout run, so the widths read below are those of the shown list.
        QApplication::processEvents();
        auto* list = sheet.GetActivePage()->GetWidget()->findChild<QTreeWidget*>("1030");
        // Leaving early keeps viewport at 0, which the check for more than 100 then reports.
        if (!list) return plat::IDCANCEL;
        viewport = list->viewport()->width();
        first = list->columnWidth(0);
        second = list->columnWidth(1);
        return plat::IDCANCEL;
    });
    VlxObjectList objects{object};
    ShowPropertySheet(objects);
    const auto [title, library] = MissingAddInColumnWidths(viewport, plat::GetSystemMetrics(plat::SM_CXVSCROLL));
    ASSERT_GT(viewport, 100);
    EXPECT_EQ(first, title);
    EXPECT_GE(second, library); // the last column stretches to the edge
}
