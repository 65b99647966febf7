#pragma once
// The combo box page (page set 15, one selected combo box): the items the field offers
// when the form is filled in, and the first word of its combo block.

#include "common/api/VlxLists.h"
#include "designer/pages/CFormObjectAttrPage.h"

#include <string>
#include <vector>

class CPropertiesDlg;

class CComboBoxPage : public CFormObjectAttrPage {
public:
    CComboBoxPage();

    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    std::vector<std::string> m_items;
    int m_firstSetting = 0;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;

private:
    void OnAdd();
    void OnDelete();
    // Swaps the selected item with its neighbour at offset (-1 up, 1 down).
    void OnMove(int offset);
    void OnSelectionChanged();
    void UpdateButtons();
};
