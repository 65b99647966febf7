#pragma once
// The image field page (page set 18: image fields): the fit of the picture a field receives
// and the field's option.

#include "common/api/VlxLists.h"
#include "designer/pages/CFormObjectAttrPage.h"

class CPropertiesDlg;

class CImageFieldPage : public CFormObjectAttrPage {
public:
    CImageFieldPage();

    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    // -1 where the fields differ.
    int m_style = -1;
    int m_option = -1;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
};
