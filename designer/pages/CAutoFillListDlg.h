#pragma once
// The list of a form's auto-fill definitions: New and Edit run the auto-fill wizard and
// store its result into the definition, Delete removes the selected one from the document.
// The field the dialog was opened from is the source field of every wizard run.

#include "designer/pages/CQorDialog.h"

#include <array>
#include <cstdint>

class CAutoFillBase;
class CAutoFillWizard;
class QTreeWidget;
struct IFileComponent;

class CAutoFillListDlg : public CQorDialog {
public:
    static constexpr int kNewButton = 1112;
    static constexpr int kEditButton = 1113;
    static constexpr int kDeleteButton = 1111;
    static constexpr int kList = 1158;

    CAutoFillListDlg();

    // Set by the caller before the run.
    IFileComponent* m_document = nullptr;
    // (table id, cell id) for a field in a table cell, else (object id, 0).
    std::array<int32_t, 2> m_sourceKey{};

    void OnNew();
    void OnEdit();
    void OnDelete();
    QTreeWidget* List() const;

protected:
    void BuildControls(QDialog* dialog) override;

private:
    void UpdateButtons();
};

// Fills the wizard's pages from definition, with the document and the source field key.
void LoadAutoFillWizard(CAutoFillWizard& wizard, const CAutoFillBase& definition, IFileComponent* document,
                        const std::array<int32_t, 2>& sourceKey);
// Copies a finished wizard's result into definition: texts cut to their 128-byte fields,
// the fill mode, record set, field records and table.
void StoreAutoFillWizardResult(const CAutoFillWizard& wizard, CAutoFillBase& definition);
