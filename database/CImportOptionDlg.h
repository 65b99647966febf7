#pragma once
// Import Option: how imported record sets join the existing ones.

#include "database/CDBHelpDialog.h"

class QRadioButton;

namespace ledgerly {

class CImportOptionDlg : public CDBHelpDialog {
public:
    static constexpr int kTemplateId = 305;
    static constexpr int kAppendId = 1033;
    static constexpr int kInsertId = 1032;
    static constexpr int kClearId = 1031;

    // option: 0 append, 1 insert before the current record set, 2 clear all first.
    explicit CImportOptionDlg(int32_t option, QWidget* parent = nullptr);
    int32_t Option() const { return m_option; }

protected:
    // Clearing every record set is confirmed first; any answer but OK keeps the dialog open.
    bool ExchangeData() override;

private:
    int32_t m_option;
    QRadioButton* m_buttons[3];
};

} // namespace ledgerly
