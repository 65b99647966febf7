#pragma once
// The rectangle position page (page set 6): left and top edges, width and height of one or
// more rectangle-shaped objects in the display unit. A value that differs between the
// objects shows an empty edit and stays as each object has it unless something is typed.

#include "designer/pages/CFormObjectAttrPage.h"

#include "common/api/VlxLists.h"

class CPropertiesDlg;

class CRectPositionPage : public CFormObjectAttrPage {
public:
    CRectPositionPage();

    // Reads the four values and their determined flags from the objects (the first one
    // that has a rectangle decides; objects without one are skipped). False when the first
    // object has none.
    bool Recompute(const VlxObjectList& objects);
    // Writes the values that differ from the object's own as the page shows them (three
    // decimals of the display unit); a value left alone keeps the object's whole units.
    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    int16_t m_unit = 0;
    // X, Y, width, height and whether each is the same for all objects.
    double m_values[4] = {};
    BOOL m_determined[4] = {};
    double m_min[4] = {};
    double m_max[4] = {};

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
};
