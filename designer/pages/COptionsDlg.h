#pragma once
// The designer's working options: the view options, the measurement unit, the guide-line
// snap distance (in the document's unit, within the opener's limits) and the guide-line
// colour. The opener fills the members, runs the dialog and reads them back after IDOK.

#include "common/PickerButtons.h"
#include "designer/pages/CQorDialog.h"

namespace plat {
class DataExchange;
}

class COptionsDlg : public CQorDialog {
public:
    static constexpr int kQuickViewCheck = 1033;
    static constexpr int kMeasureLineCheck = 1034;
    static constexpr int kQuickEditCheck = 1035;
    static constexpr int kShowBackgroundCheck = 1036;
    static constexpr int kUnitCombo = 1130;
    static constexpr int kSnapEdit = 1000;
    static constexpr int kUnitName = 1037;
    static constexpr int kColorButton = 1101;

    explicit COptionsDlg(plat::HWND parent = nullptr);

    BOOL m_quickView = FALSE;
    BOOL m_measureLine = FALSE;
    BOOL m_quickEdit = FALSE;
    BOOL m_showBackground = FALSE;
    // 0 inches, 1 centimetres.
    int m_unitIndex = 0;
    // In the document's unit.
    double m_dSnapDistance = 0;
    double m_dMinSnap = 0;
    double m_dMaxSnap = 0;
    COLORREF m_crGuideColor = 0xFFC080;
    // The document's unit: 0 centimetres, 1 inches.
    int16_t m_docUnit = 0;

protected:
    void BuildControls(QDialog* dialog) override;
    bool OnOK() override;

private:
    void DoDataExchange(plat::DataExchange* dx);

    CColorButton m_colorButton;
};
