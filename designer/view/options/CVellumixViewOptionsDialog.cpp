// The designer options dialog and the formula list, opened from the view.
#include "designer/view/CVellumixView.h"

#include "designer/pages/COptionsDlg.h"
#include "designer/pages/CFormulaListDlg.h"
#include "designer/model/CFormulaDriver.h"
#include "designer/model/DesignerHost.h"
#include "designer/model/StoredFormulas.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"

#include <cstdint>

namespace {

// The document's units: 1 inches, 0 centimetres; the dialog lists inches first.
constexpr int16_t kDocumentInches = 1;
constexpr int16_t kDocumentCentimetres = 0;
// The guide snap distance the dialog accepts, in document units.
constexpr LONG kSmallestGuideSnap = 10;
constexpr LONG kLargestGuideSnap = 500;

// Gives a document length as the number shown in the form's current unit, so results taken before
// and after a unit change do not compare. It stays 0 if the conversion writes nothing.
double ShownSnapLength(IFileComponent* form, LONG units)
{
    double shown = 0;
    form->ToDisplayUnits(units, &shown, 3);
    return shown;
}

} // namespace

// Fills the dialog from the form and the host, and writes nothing back until OK. Text editing is
// ended first, even when the working mode or a missing form then stops the command.
void CVellumixView::OnViewOptions()
{
    EndEditing();
    if (m_workingMode != 0 || !m_component) return;
    DesignerHost* host = GetDesignerHost();
    int16_t unit = kDocumentCentimetres;
    m_component->GetUnit(&unit);

    COptionsDlg dialog(GetSafeHwnd());
    dialog.m_docUnit = unit;
    // The list order is the reverse of the stored values: unit 1 is entry 0 and unit 0 is entry 1.
    // The choice is mapped back the same way after OK.
    dialog.m_unitIndex = unit == kDocumentInches ? 0 : 1;
    dialog.m_measureLine = m_component->GetMeasureLine();
    dialog.m_quickView = m_component->GetQuickView();
    dialog.m_quickEdit = m_component->GetQuickEdit();
    dialog.m_showBackground = m_component->GetShowBackground();
    dialog.m_dMinSnap = ShownSnapLength(m_component, kSmallestGuideSnap);
    dialog.m_dMaxSnap = ShownSnapLength(m_component, kLargestGuideSnap);
    // Kept to tell whether the user changed the distance. An untouched value is not written back,
    // so converting to the shown number and back cannot alter the stored distance.
    const double startSnap = ShownSnapLength(m_component, m_component->GetGuideSnapDistance());
    dialog.m_dSnapDistance = startSnap;
    if (host) dialog.m_crGuideColor = host->GuideLineColour();
    if (dialog.DoModal() != plat::IDOK) return;

    m_component->SetMeasureLine(dialog.m_measureLine);
    m_component->SetQuickView(dialog.m_quickView);
    m_component->SetQuickEdit(dialog.m_quickEdit);
    m_component->SetShowBackground(dialog.m_showBackground);

    const int16_t chosenUnit = dialog.m_unitIndex == 0 ? kDocumentInches : kDocumentCentimetres;
    if (chosenUnit != unit) {
        // The grid keeps its numbers in the new unit: 0.5 cm becomes 0.5 in.
        double spacingX = 0;
        double spacingY = 0;
        // Both spacings must be read before SetUnit, while the old unit still applies; read later,
        // they would come out converted and the grid would not keep its numbers.
        m_component->ToDisplayUnitsD(m_gridX, &spacingX, 3);
        m_component->ToDisplayUnitsD(m_gridY, &spacingY, 3);
        m_component->SetUnit(chosenUnit);
        m_component->SetGridSettings(spacingX, spacingY, m_snapX, m_snapY, m_gridColour, m_showGrid);
        // The view holds its own copy of the grid settings, which has to be renewed before the
        // view is rebuilt with them.
        ReadGridSettings();
        ResetView(true, true);
        UpdateFrameExtent(0);
        SetModified(TRUE);
    }
    if (dialog.m_dSnapDistance != startSnap) {
        LONG distance = 0;
        m_component->FromDisplayUnits(dialog.m_dSnapDistance, &distance);
        m_component->SetGuideSnapDistance(distance);
    }
    if (host) host->SetGuideLineColour(dialog.m_crGuideColor);
    RedrawAllViews();
}

// Takes the stored formulas before and after the list is shown and compares the two, since the
// dialog's result is not used to tell whether anything changed.
void CVellumixView::OnFormulas()
{
    EndEditing();
    if (!m_component) return;
    IDispatch* formulas = m_component->GetFormulaDispatch();
    if (!formulas) return;
    IDBRecordSet* records = nullptr;
    m_component->GetDBRecordSet(&records);
    CFormulaDriver formula(formulas);
    BOOL initialised = FALSE;
    formula.InitFormula(static_cast<IUnknown*>(records), &initialised);
    formula.EnableRunning(FALSE);
    // Taken after InitFormula, so that anything the initialising does to the formulas does not
    // count as the user's change.
    const auto before = StoredFormulas(formula);
    ShowFormulaListDialog(nullptr, formulas);
    // Only a change marks the form: closing the list after a look must not ask to save.
    if (FormulasChanged(before, StoredFormulas(formula))) SetModified(TRUE);
}
