#pragma once
// The grid of the open form: shown or not, snapping on each axis, spacing on each axis (in
// the document's unit, within the opener's limits: the page size bounds each axis) and
// colour. The opener fills the members and reads them back after IDOK.

#include "common/PickerButtons.h"
#include "designer/pages/CQorDialog.h"

namespace plat {
class DataExchange;
}

class CGridDlg : public CQorDialog {
public:
    static constexpr int kShowCheck = 1002;
    static constexpr int kSnapXCheck = 1008;
    static constexpr int kSnapYCheck = 1009;
    static constexpr int kSpacingXEdit = 1000;
    static constexpr int kSpacingYEdit = 1001;
    static constexpr int kUnitNameX = 1037;
    static constexpr int kUnitNameY = 1038;
    static constexpr int kColorButton = 1101;

    explicit CGridDlg(plat::HWND parent = nullptr);

    BOOL m_showGrid = FALSE;
    BOOL m_snapX = FALSE;
    BOOL m_snapY = FALSE;
    // Spacing and its limits in the document's unit.
    double m_dSpacingX = 0;
    double m_dSpacingY = 0;
    double m_dMinX = 0;
    double m_dMinY = 0;
    double m_dMaxX = 0;
    double m_dMaxY = 0;
    COLORREF m_crGridColor = 0;
    // The document's unit: 0 centimetres, 1 inches.
    int16_t m_docUnit = 0;

protected:
    void BuildControls(QDialog* dialog) override;
    bool OnOK() override;

private:
    void DoDataExchange(plat::DataExchange* dx);

    CColorButton m_colorButton;
};
