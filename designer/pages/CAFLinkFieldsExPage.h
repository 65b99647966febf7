#pragma once
// The auto-fill wizard's database link page: pairs form fields with the columns of a
// database or form file, read through a fresh internal database component, and chooses
// the record set the fill searches (-1 for all). A link keeps the column's key.

#include "designer/pages/CAFLinkPageBase.h"

#include <array>
#include <vector>

class CAFLinkFieldsExPage : public CAFLinkPageBase {
public:
    static constexpr int kRecordSetCombo = 1155;

    CAFLinkFieldsExPage();

    // Loaded from and returned to the definition by the caller.
    int32_t m_recordSetIndex = -1;
    // Keys of the data-field entries, in list order.
    std::vector<std::array<int32_t, 2>> m_dataKeys;

protected:
    void BuildSourceControls(QWidget* page, QVBoxLayout* layout) override;
    std::string DataPathFromModePage() const override;
    void LoadDataFields() override;
    bool LinksTo(const AutoFillField& field, int entry) const override;
    void WriteLink(AutoFillField& field, int entry) const override;
};
