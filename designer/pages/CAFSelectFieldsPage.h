#pragma once
// The auto-fill wizard's field page: the form fields the definition fills. It keeps the
// wizard's working copies of the definition's field records and table, which the later
// pages edit: record i belongs to the i-th selected field and to column i of the table.
// The first selected field (the one the wizard was opened from) cannot be removed.

#include "common/AutoFillBase.h"
#include "designer/pages/CQorPropertyPage.h"

#include <array>
#include <string>
#include <vector>

struct IFileComponent;

class CAFSelectFieldsPage : public CQorPropertyPage {
public:
    static constexpr int kSelectedList = 1157;
    static constexpr int kAvailableList = 1156;
    static constexpr int kRemoveButton = 1111;
    static constexpr int kAddButton = 1112;

    CAFSelectFieldsPage();

    // Set by the caller before the run.
    IFileComponent* m_document = nullptr;
    const CAutoFillBase* m_definition = nullptr;
    // The database column key of the field the wizard was opened from; (0, 0) for none.
    std::array<int32_t, 2> m_sourceKey{};

    // The working records and table (valid once the page has been shown).
    std::vector<AutoFillField> m_fields;
    CAutoFillTable m_table;
    // Keys of the available-fields entries, in list order.
    std::vector<std::array<int32_t, 2>> m_availableKeys;

    // The selected fields' names, in list order.
    std::vector<std::string> SelectedNames() const;
    void AddSelected();
    void RemoveSelected();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

protected:
    void BuildControls(QWidget* page) override;

private:
    void LoadFields();
    void UpdateButtons();
};
