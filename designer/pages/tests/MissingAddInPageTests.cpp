// The page that lists selected add-in objects whose add-in library is missing.
#include "designer/pages/CThrowAddInInfoPage.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/PropertySheetRun.h"
#include "designer/pages/tests/SheetTestDocument.h"
#include "objects/api/IExternalObject.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Checks the sheet page that lists external objects together with the library each one needs,
// along with the sheet's caption and the split of the list's columns. MissingAddIn makes an object
// with a title and a library name, and the sheet hook collects page templates and list rows before
// cancelling, so the objects stay unchanged.
class MissingAddInPage : public ::testing::Test {
protected:
    void SetUp() override { LastPropertyPage() = nullptr; }

    CVlxObjectBase* MissingAddIn(const char* title, const char* library)
    {
        CVlxObjectBase* object = document.Make(kKindExternal);
        object->Core()->SetTitle(title);
        QueryObjectInterface<IExternalObject>(object, IID_IExternalObject)->SetLibraryName(library);
        return object;
    }

    vlxtest::HookGuard hooks;
    SharedPagesFixture shared;
    SheetTestDocument document;
};

TEST_F(MissingAddInPage, ListsEachObjectWithTheLibraryItNeeds)
{
    VlxObjectList objects{MissingAddIn("Code1", "Barcodes"), MissingAddIn("Comb1", "Combs")};
    std::vector<UINT> templates;
    std::vector<std::pair<std::string, std::string>> rows;
    OnSheetShown([&](CPropertiesDlg& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i) templates.push_back(sheet.GetPage(i)->GetTemplateId());
        auto* list = sheet.GetActivePage()->GetWidget()->findChild<QTreeWidget*>("1030");
        // Without the list no rows are collected, and the comparison below fails instead of a null
        // pointer being read.
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
            rows.emplace_back(list->topLevelItem(i)->text(0).toStdString(),
                              list->topLevelItem(i)->text(1).toStdString());
        return plat::IDCANCEL;
    });
    ShowPropertySheet(objects);
    EXPECT_EQ(templates, (std::vector<UINT>{190, 174}));
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{{"Code1", "Barcodes"}, {"Comb1", "Combs"}}));

    // The hook appends, so the templates of the first run must go before the second.
    templates.clear();
    OnSheetShown([&](CPropertiesDlg& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i) templates.push_back(sheet.GetPage(i)->GetTemplateId());
        return plat::IDCANCEL;
    });
    // One rectangle in the selection is enough to drop page 190, leaving only 174.
    VlxObjectList mixed{objects[0], document.MakeRect(kKindRect, {10, 10, 200, 100})};
    ShowPropertySheet(mixed);
    EXPECT_EQ(templates, (std::vector<UINT>{174}));
}

TEST_F(MissingAddInPage, TheCaptionNamesTheObjectWithoutEmptyParentheses)
{
    EXPECT_EQ(SheetCaption({MissingAddIn("Bar Code", "Barcodes")}), DesignerString(40078) + " \"Bar Code\"");
}

TEST(MissingAddInColumns, SplitTheUsableWidthTwoFifthsToTheTitle)
{
    // The scroll bar's 16 leaves 284 of 300. A whole fifth of that is 56, so the title gets 112
    // and the library the remaining 172.
    EXPECT_EQ(MissingAddInColumnWidths(300, 16), std::make_pair(112, 172));
}

} // namespace
