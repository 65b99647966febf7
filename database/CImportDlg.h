#pragma once
// Import: links the database's fields to the source's, and chooses the source's record
// range, the import option and, for queries, the field whose changes start record sets.

#include "database/CDBHelpDialog.h"
#include "database/DBDialogData.h"
#include "database/ImportLinkTable.h"

class QCheckBox;
class QComboBox;
class QListWidget;

namespace ledgerly {

class CImportDlg : public CDBHelpDialog {
public:
    static constexpr int kTemplateId = 304;
    static constexpr int kFieldsId = 1023;
    static constexpr int kSourceId = 1024;
    static constexpr int kSourceLabelId = 1026;
    static constexpr int kLinksId = 1028;
    static constexpr int kLinkId = 1008;
    static constexpr int kAutoId = 1009;
    static constexpr int kUnlinkId = 1006;
    static constexpr int kUnlinkAllId = 1007;
    static constexpr int kRangeId = 1005;
    static constexpr int kOptionId = 1010;
    static constexpr int kGroupById = 1029;
    static constexpr int kGroupFieldId = 1030;

    // Edits data in place; its links list must outlive the dialog.
    explicit CImportDlg(ImportDialogData& data, QWidget* parent = nullptr);

    const ImportLinkTable& Links() const { return m_table; }

    void OnLink();
    void OnAuto();
    void OnUnlink();
    void OnUnlinkAll();
    void OnRange();
    void OnOption();

protected:
    bool ExchangeData() override;

private:
    void FillLinks();
    void UpdateButtons();

    ImportDialogData& m_data;
    ImportLinkTable m_table;
    bool m_updatesOn = true;
    QListWidget* m_fields;
    QListWidget* m_sources;
    QListWidget* m_links;
    QCheckBox* m_groupBy;
    QComboBox* m_groupField;
};

} // namespace ledgerly
