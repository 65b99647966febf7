#pragma once
// The line position page (page set 2, one line): the two end points in the display unit.

#include "designer/pages/CFormObjectAttrPage.h"

#include "common/api/VlxLists.h"

class CPropertiesDlg;

class CLinePositionPage : public CFormObjectAttrPage {
public:
    CLinePositionPage();

    // Writes the coordinates that differ from the line's own as the page shows them (three
    // decimals of the display unit); the others keep the line's whole units.
    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    int16_t m_unit = 0;
    // Start X, start Y, end X, end Y.
    double m_values[4] = {};
    double m_minX = 0, m_maxX = 0, m_minY = 0, m_maxY = 0;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
};
