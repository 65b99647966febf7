#pragma once
// The polygon position page (page set 3, one polygon or polyline): the vertices, one at a
// time, picked from a list, in thousandths of the display unit.

#include "designer/pages/CFormObjectAttrPage.h"

#include "common/api/VlxLists.h"

#include <utility>
#include <vector>

class CPropertiesDlg;

class CPolyPositionPage : public CFormObjectAttrPage {
public:
    CPolyPositionPage();

    // Writes the coordinates that differ from the object's own as the page holds them
    // (thousandths of the display unit); the others keep the object's whole units.
    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);
    // The vertex shown: the kept index, or the first vertex when the list is shorter.
    int CurrentVertex() const;

    int16_t m_unit = 0;
    // (X, Y) of each vertex in thousandths of the display unit.
    std::vector<std::pair<int32_t, int32_t>> m_vertices;
    // Kept from one sheet to the next.
    int m_current = 0;
    double m_min = 0, m_max = 0;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;

private:
    void ShowVertex();
    void OnVertexSelected();
};
