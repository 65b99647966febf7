#pragma once
// Select Fields: which value slots an export writes, one check box per slot.

#include "database/CDBHelpDialog.h"
#include "database/DBDialogData.h"

#include <string>
#include <vector>

class QListWidget;

namespace ledgerly {

class CSelectFieldsDlg : public CDBHelpDialog {
public:
    static constexpr int kTemplateId = 301;
    static constexpr int kListId = 1015;

    // names: per entry, the representative column's name followed by its group text.
    CSelectFieldsDlg(std::vector<ExportField>& fields, const std::vector<std::string>& names,
                     QWidget* parent = nullptr);

protected:
    bool ExchangeData() override;

private:
    std::vector<ExportField>& m_fields;
    QListWidget* m_list;
};

} // namespace ledgerly
