#pragma once
// The field data page (page set 12, one selected field): whether the field's value is typed,
// computed by a formula of the document's formula component or filled by one of the
// document's auto-fill definitions, and the field's two database options.

#include "common/api/VlxLists.h"
#include "designer/pages/CFormObjectAttrPage.h"
#include "designer/pages/CPictureButton.h"
#include "designer/model/CFormulaDriver.h"

#include <string>

class CPropertiesDlg;
struct IFileComponent;

// The two list dialogs the page opens, run on the modal hook under their class names: the
// formula list on the document's formula component, and the auto-fill list of the document
// for the field's key. Without a hook the real dialogs run.
struct FormulaListRequest {
    plat::CPropertyPage* page = nullptr;
    IDispatch* formula = nullptr;
};
struct AutoFillListRequest {
    IFileComponent* document = nullptr;
    LONG key1 = 0;
    LONG key2 = 0;
};

class CFieldDataPage : public CFormObjectAttrPage {
public:
    CFieldDataPage();

    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    // 0 typed, 1 formula, 2 auto-fill; -1 none.
    int m_mode = -1;
    LONG m_formulaId = 0;
    LONG m_autoFillId = 0;
    int m_databaseLink = 0;
    int m_attachedValue = 0;
    // The field, its document and the document's formula component: the sheet's, valid
    // while it runs.
    CVlxObjectBase* m_object = nullptr;
    IFileComponent* m_document = nullptr;
    IDispatch* m_formula = nullptr;

    // The database column key of m_object: (table, field) in a table cell, else (field, 0).
    static std::pair<LONG, LONG> FieldKey(CVlxObjectBase* object);

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void FillFormulaList();
    void FillAutoFillList();
    void EnableByMode();
    void OnFormulaList();
    void OnAutoFillList();

    CPictureButton m_formulaButton;
    CPictureButton m_autoFillButton;
};
