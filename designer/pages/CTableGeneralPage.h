#pragma once
// The table page (page set 14: tables): whether the label row shows, its height, the number
// of data rows and the lines under the labels and between the rows.

#include "common/AttributeCombos.h"
#include "common/PickerButtons.h"
#include "common/api/VlxLists.h"
#include "designer/pages/CFormObjectAttrPage.h"
#include "designer/pages/LineControls.h"

class CPropertiesDlg;
class CSpinButton;

class CTableGeneralPage : public CFormObjectAttrPage {
public:
    CTableGeneralPage();

    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    // The inverse of the labels-on flag: 0, 1, or 2 where the tables differ.
    int m_noLabels = 0;
    // The label row's height in the display unit, and its limits.
    double m_labelLength = 0;
    BOOL m_labelLengthGiven = FALSE;
    double m_lengthMin = 0;
    double m_lengthMax = 0;
    int m_count = 10;
    BOOL m_countGiven = FALSE;
    LineValues m_labelLine;
    LineValues m_fieldLine;
    int16_t m_unit = 0;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void EnableLabelControls();

    CLineStyleCombo m_labelStyleCombo;
    CLineWidthCombo m_labelWidthCombo;
    CColorButton m_labelColorButton;
    CLineStyleCombo m_fieldStyleCombo;
    CLineWidthCombo m_fieldWidthCombo;
    CColorButton m_fieldColorButton;
    CSpinButton* m_countSpin = nullptr;
};
