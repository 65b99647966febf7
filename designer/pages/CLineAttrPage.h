#pragma once
// The line attributes page (page set 4: lines, polylines, add-in kinds with lines): style,
// width and colour of the line.

#include "common/AttributeCombos.h"
#include "common/PickerButtons.h"
#include "common/api/VlxLists.h"
#include "designer/pages/CFormObjectAttrPage.h"
#include "designer/pages/LineControls.h"

class CPropertiesDlg;

class CLineAttrPage : public CFormObjectAttrPage {
public:
    CLineAttrPage();

    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    LineValues m_line;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;

private:
    CLineWidthCombo m_widthCombo;
    CLineStyleCombo m_styleCombo;
    CColorButton m_colorButton;
};
