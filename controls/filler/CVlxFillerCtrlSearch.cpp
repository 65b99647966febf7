// Finding a record set by the value of one column, and sorting the display order.
#include "controls/filler/CSearchRecordSetDlg.h"
#include "controls/filler/CSortRecordSetsDlg.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/Fillpane.h"
#include "controls/filler/RecordSetText.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

using namespace plat;

namespace {

// Row 0 of column in the database's current record set; empty when it cannot be read.
std::string FieldText(IDBRecordSet* rs, LONG column)
{
    std::string text;
    if (FAILED(rs->GetValueText(0, column, &text))) text.clear();
    return text;
}

} // namespace

void CVlxFillerCtrl::Search()
{
    const auto rs = RecordSets();
    if (!rs || m_order.empty()) return;
    if (!m_preview) SendEndEdit();
    CSearchRecordSetDlg dialog(rs.Get());
    dialog.m_value = m_searchValue;
    dialog.m_field = m_searchColumn;
    dialog.m_condition = m_searchCondition;
    dialog.m_matchCase = m_matchCase;
    if (dialog.DoModal(GetMainWindow()) != IDOK) return;
    m_searchValue = dialog.m_value;
    m_searchColumn = dialog.m_field;
    m_searchCondition = dialog.m_condition;
    m_matchCase = dialog.m_matchCase;
    SearchFrom(-1);
}

void CVlxFillerCtrl::SearchNext()
{
    if (m_searchCondition != 12 && m_searchCondition != 13 && m_searchValue.empty()) return;
    SendEndEdit();
    SearchFrom(m_position);
}

void CVlxFillerCtrl::SearchFrom(LONG position)
{
    const auto rs = RecordSets();
    const LONG count = static_cast<LONG>(m_order.size());
    if (!rs || position + 1 >= count) return;
    for (LONG i = position + 1; i < count; ++i) {
        rs->SetCurrentRecordSet(m_order[static_cast<size_t>(i)]);
        if (filler::MatchesCondition(FieldText(rs.Get(), m_searchColumn), m_searchValue, m_searchCondition,
                                     m_matchCase)) {
            m_position = i;
            rs->SetCurrentRecordSet(m_order[static_cast<size_t>(i)]);
            AfterRecordSetChange(false);
            return;
        }
    }
    rs->SetCurrentRecordSet(m_order[static_cast<size_t>(m_position)]);
}

void CVlxFillerCtrl::Sort()
{
    const auto rs = RecordSets();
    if (!rs || m_order.empty()) return;
    if (!m_preview) SendEndEdit();
    CSortRecordSetsDlg dialog(rs.Get());
    dialog.m_field = m_sortColumn;
    dialog.m_order = m_sortOrder;
    if (dialog.DoModal(GetMainWindow()) != IDOK) return;
    m_sortColumn = dialog.m_field;
    m_sortOrder = dialog.m_order;
    m_sorted = m_sortOrder != 2;
    SortDisplayOrder();
    m_position = 0;
    rs->SetCurrentRecordSet(m_order[0]);
    AfterRecordSetChange(false);
}

void CVlxFillerCtrl::SortDisplayOrder()
{
    if (m_sortOrder != 0 && m_sortOrder != 1) {
        std::sort(m_order.begin(), m_order.end());
        return;
    }
    // Each record set's key is read once, then the display order is sorted by it.
    const auto rs = RecordSets();
    std::vector<std::string> keys(m_order.size());
    for (size_t i = 0; i < m_order.size(); ++i) {
        rs->SetCurrentRecordSet(static_cast<LONG>(i));
        keys[i] = FieldText(rs.Get(), m_sortColumn);
    }
    const bool descending = m_sortOrder == 1;
    std::sort(m_order.begin(), m_order.end(), [&keys, descending](int32_t a, int32_t b) {
        const int order = keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]);
        return descending ? order > 0 : order < 0;
    });
}
