#pragma once
// What the field page tests share: every shared page the sheet may show, and a run of the
// sheet on one page that lets a test work its controls, then presses OK (Cancel when OK
// was refused) and hands back the messages shown.

#include "designer/pages/PropertySheetRun.h"
#include "designer/pages/tests/SheetTestDocument.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

struct FieldPagesFixture {
    FieldPagesFixture()
    {
        for (const char* name :
             {"CCommonAttrPage", "CRectPositionPage", "CLinePositionPage", "CPolyPositionPage", "CLineAttrPage",
              "CBackgroundPage", "CBorderPatternPage", "CFontAttrPage", "CTextGeneralPage", "CThrowAddInInfoPage",
              "CPatternAttrPage", "CImagePage", "CTableGeneralPage", "CDataFormatPage", "CComboBoxPage",
              "CFieldDataPage", "CVlxCheckBoxPage", "CImageFieldPage"})
            if (auto page = CreateAttributePage(name)) pages.push_back(std::move(page));
    }
    std::vector<std::unique_ptr<plat::CPropertyPage>> pages;
};

struct FieldPageRun {
    // Whether the sheet held the page at all.
    bool shown = false;
    // Whether OK closed the sheet (false: a value was refused).
    bool accepted = false;
    std::vector<vlxtest::ShownMessage> messages;
};

// Runs the sheet on objects at the page of templateId; work gets the page's window and the
// sheet. A page the sheet lacks gets no work.
inline FieldPageRun RunFieldPage(VlxObjectList objects, UINT templateId,
                                 const std::function<void(QWidget*, CPropertiesDlg&)>& work)
{
    FieldPageRun run;
    vlxtest::TakeShownMessages();
    OnSheetShown([&](CPropertiesDlg& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            if (sheet.GetPage(i)->GetTemplateId() != templateId) continue;
            sheet.SetActivePage(i);
            run.shown = true;
        }
        if (run.shown) work(sheet.GetActivePage()->GetWidget(), sheet);
        run.accepted = sheet.PressButton(plat::PSBTN_OK);
        if (!run.accepted) sheet.PressButton(plat::PSBTN_CANCEL);
        return run.accepted ? plat::IDOK : plat::IDCANCEL;
    });
    ShowPropertySheet(objects);
    run.messages = vlxtest::TakeShownMessages();
    return run;
}

template <class T>
T* FieldControl(QWidget* page, int id)
{
    return page->findChild<T*>(QString::number(id));
}
