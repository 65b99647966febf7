#pragma once
// The text page (page set 11): alignment, two text options and the four margins in the
// display unit.

#include "common/PickerButtons.h"
#include "common/api/VlxLists.h"
#include "designer/pages/CFormObjectAttrPage.h"

class CPropertiesDlg;

class CTextGeneralPage : public CFormObjectAttrPage {
public:
    CTextGeneralPage();

    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    // The multi-line option and the character-format option: 0, 1, or 2 for several values.
    int m_firstOption = 0;
    int m_secondOption = 0;
    // Left, top, right, bottom and whether each is the same for all objects.
    double m_margins[4] = {};
    BOOL m_marginGiven[4] = {};
    double m_marginMin = 0;
    double m_marginMax = 0;
    int16_t m_unit = 0;
    int16_t m_hAlign = 0;
    int16_t m_vAlign = 0;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;

private:
    CPickerButton m_alignPicker;
};
