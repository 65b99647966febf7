#pragma once
// Record Range: all record sets, the current one, or From-To, for exports and imports.

#include "database/CDBHelpDialog.h"
#include "database/RecordRange.h"

class QLineEdit;
class QRadioButton;

namespace ledgerly {

class CRecordRangeDlg : public CDBHelpDialog {
public:
    static constexpr int kTemplateId = 302;
    static constexpr int kAllId = 1016;
    static constexpr int kCurrentId = 1017;
    static constexpr int kFromToId = 1018;
    static constexpr int kFromId = 1019;
    static constexpr int kToId = 1020;

    // mode -1 selects no button; current is the current record set (0-based).
    CRecordRangeDlg(int32_t mode, RecordRange range, int32_t total, int32_t current, bool currentAllowed,
                    QWidget* parent = nullptr);
    int DoModal();

    int32_t Mode() const { return m_mode; }
    const RecordRange& Range() const { return m_range; }

private:
    bool ExchangeData() override;

    int32_t m_mode;
    RecordRange m_range;
    int32_t m_total;
    int32_t m_current;
    QRadioButton* m_buttons[3];
    QLineEdit* m_from;
    QLineEdit* m_to;
};

} // namespace ledgerly
