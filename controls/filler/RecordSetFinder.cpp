/*
 * Runs the search and sort dialogs, keeps the criteria last accepted in them and applies these to
 * the display order, a list that gives the record-set number at each display position. AskSearch
 * has to precede FindAfter, and AskSort SortDisplayOrder, for the user's choice to count. A field
 * is read by first making its record set current in the database, so searching and sorting by a
 * column both move the current record set.
 */
#include "controls/filler/RecordSetFinder.h"

#include "controls/filler/CSearchRecordSetDlg.h"
#include "controls/filler/CSortRecordSetsDlg.h"
#include "controls/filler/RecordSetText.h"
#include "database/api/IDBRecordSet.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

namespace {

// Row 0 of column in the database's current record set; empty when it cannot be read.
std::string FieldText(IDBRecordSet* rs, LONG column)
{
    std::string text;
    if (FAILED(rs->GetValueText(0, column, &text))) text.clear();
    return text;
}

} // namespace

bool RecordSetFinder::AskSearch(IDBRecordSet* rs)
{
    CSearchRecordSetDlg dialog(rs);
    dialog.m_value = m_searchValue;
    dialog.m_field = m_searchColumn;
    dialog.m_condition = m_searchCondition;
    dialog.m_matchCase = m_matchCase;
    if (dialog.DoModal(plat::GetMainWindow()) != plat::IDOK) return false;
    m_searchValue = dialog.m_value;
    m_searchColumn = dialog.m_field;
    m_searchCondition = dialog.m_condition;
    m_matchCase = dialog.m_matchCase;
    return true;
}

bool RecordSetFinder::CanSearchAgain() const
{
    // Conditions 12 and 13 test for an empty and a non-empty field and ignore the value.
    return m_searchCondition == 12 || m_searchCondition == 13 || !m_searchValue.empty();
}

std::optional<LONG> RecordSetFinder::FindAfter(IDBRecordSet* rs, const std::vector<int32_t>& order, LONG position,
                                               LONG stay) const
{
    const LONG count = static_cast<LONG>(order.size());
    // This return comes before any record set is made current, so stay is not used. A position of
    // -1 starts the search at the first display position.
    if (position + 1 >= count) return std::nullopt;
    for (LONG i = position + 1; i < count; ++i) {
        rs->SetCurrentRecordSet(order[static_cast<size_t>(i)]);
        if (filler::MatchesCondition(FieldText(rs, m_searchColumn), m_searchValue, m_searchCondition, m_matchCase))
            return i;
    }
    rs->SetCurrentRecordSet(order[static_cast<size_t>(stay)]);
    return std::nullopt;
}

bool RecordSetFinder::AskSort(IDBRecordSet* rs)
{
    CSortRecordSetsDlg dialog(rs);
    dialog.m_field = m_sortColumn;
    dialog.m_order = m_sortOrder;
    if (dialog.DoModal(plat::GetMainWindow()) != plat::IDOK) return false;
    m_sortColumn = dialog.m_field;
    m_sortOrder = dialog.m_order;
    m_sorted = m_sortOrder != 2;
    return true;
}

void RecordSetFinder::SortDisplayOrder(IDBRecordSet* rs, std::vector<int32_t>& order) const
{
    if (m_sortOrder != 0 && m_sortOrder != 1) {
        std::sort(order.begin(), order.end());
        return;
    }
    // Keys are indexed by record-set number, not by display position, so order must hold each
    // number from 0 to its size minus 1 once. Keys b, a, c sorted ascending give the order 1, 0,
    // 2. Reading them leaves the last record set current.
    std::vector<std::string> keys(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        rs->SetCurrentRecordSet(static_cast<LONG>(i));
        keys[i] = FieldText(rs, m_sortColumn);
    }
    const bool descending = m_sortOrder == 1;
    std::sort(order.begin(), order.end(), [&keys, descending](int32_t a, int32_t b) {
        // Both directions compare strictly, as std::sort requires; record sets with equal keys may
        // end up in either order.
        const int compared = keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]);
        return descending ? compared > 0 : compared < 0;
    });
}
