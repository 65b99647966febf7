#pragma once
// The auto-fill wizard's typed-in table page: the data-entry grid over the field page's
// working table, with buttons to add and delete rows and a spin button that moves the
// selected row or cell. Tab in the grid moves to the next cell.

#include "designer/pages/CManualFillGrid.h"
#include "designer/pages/CQorPropertyPage.h"

class CAFManualFillPage : public CQorPropertyPage {
public:
    static constexpr int kGridPlace = 1016;
    static constexpr int kAddRowButton = 1112;
    static constexpr int kDeleteButton = 1111;
    static constexpr int kSpinButton = 1133;
    static constexpr int kGridId = 1202;

    CAFManualFillPage();

    CManualFillGrid m_grid;

    // The spin button moved by delta (negative: up).
    void OnSpin(int delta);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

protected:
    void BuildControls(QWidget* page) override;
};
