#pragma once
// The border line of table cells: style (with "None"), width and colour.

#include "common/AttributeCombos.h"
#include "common/PickerButtons.h"
#include "designer/pages/CQorDialog.h"

class CCellBorderDlg : public CQorDialog {
public:
    explicit CCellBorderDlg(plat::HWND parent = nullptr);

    // Pen style 0..4, 5 none.
    int m_styleIndex = 0;
    // Line-width index 0..27.
    int m_widthIndex = 0;
    COLORREF m_colour = 0;

protected:
    void BuildControls(QDialog* dialog) override;
    bool OnOK() override;

private:
    CLineStyleCombo m_styleCombo;
    CLineWidthCombo m_widthCombo;
    CColorButton m_colourButton;
};
