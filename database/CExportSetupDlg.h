#pragma once
// Export Setup: the kind of export, the text delimiter and field separator of delimited
// text, and the ways to the Select Fields and Record Range dialogs.

#include "database/CDBHelpDialog.h"
#include "database/DBDialogData.h"

class QComboBox;
class QLineEdit;

namespace ledgerly {

class CExportSetupDlg : public CDBHelpDialog {
public:
    static constexpr int kTemplateId = 300;
    static constexpr int kKindId = 1011;
    static constexpr int kSeparatorId = 1012;
    static constexpr int kDelimiterLabelId = 1013;
    static constexpr int kSeparatorLabelId = 1014;
    static constexpr int kDelimiterId = 1021;
    static constexpr int kRangeId = 1005;
    static constexpr int kSelectFieldsId = 1004;

    // Edits data in place; its fields list must outlive the dialog.
    explicit CExportSetupDlg(ExportSetupData& data, QWidget* parent = nullptr);

    void OnRange();
    void OnSelectFields();

protected:
    bool ExchangeData() override;

private:
    // Delimited text shows its delimiter and separator controls; other kinds hide them.
    void UpdateVisibility();

    ExportSetupData& m_data;
    QComboBox* m_kind;
    QComboBox* m_separator;
    QLineEdit* m_delimiter;
};

} // namespace ledgerly
