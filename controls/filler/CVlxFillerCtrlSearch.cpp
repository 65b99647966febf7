// Finding a record set by the value of one column, and sorting the display order; the
// criteria and the work on the record sets are the finder's.
#include "controls/filler/CVlxFillerCtrl.h"
#include "database/api/IDBRecordSet.h"

void CVlxFillerCtrl::Search()
{
    const auto rs = RecordSets();
    if (!rs || m_order.empty()) return;
    if (!m_preview) SendEndEdit();
    if (m_finder.AskSearch(rs.Get())) SearchFrom(-1);
}

void CVlxFillerCtrl::SearchNext()
{
    if (!m_finder.CanSearchAgain()) return;
    SendEndEdit();
    SearchFrom(m_position);
}

void CVlxFillerCtrl::SearchFrom(LONG position)
{
    const auto rs = RecordSets();
    if (!rs) return;
    if (const auto found = m_finder.FindAfter(rs.Get(), m_order, position, m_position)) {
        m_position = *found;
        rs->SetCurrentRecordSet(m_order[static_cast<size_t>(*found)]);
        AfterRecordSetChange(false);
    }
}

void CVlxFillerCtrl::Sort()
{
    const auto rs = RecordSets();
    if (!rs || m_order.empty()) return;
    if (!m_preview) SendEndEdit();
    if (!m_finder.AskSort(rs.Get())) return;
    m_finder.SortDisplayOrder(rs.Get(), m_order);
    m_position = 0;
    rs->SetCurrentRecordSet(m_order[0]);
    AfterRecordSetChange(false);
}
