#pragma once
// What the fill-in control's Search, Search Next and Sort remember between runs: the
// search criteria (a column, a condition, a value, match case) and the sort criteria (a
// column and an order), with the dialogs that change them, the search through the
// display order and the sort of the display order.

#include "platform/com/ComBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct IDBRecordSet;

class RecordSetFinder {
public:
    // Shows the search dialog over the last criteria; false, criteria unchanged, when cancelled.
    bool AskSearch(IDBRecordSet* rs);
    // Search Next has something to look for: a value, or a condition that needs none.
    bool CanSearchAgain() const;
    // The first display position after position whose record set matches the criteria,
    // left current in rs. Without a match, the record set at display position stay is
    // made current again (when any was looked at) and nullopt returned.
    std::optional<LONG> FindAfter(IDBRecordSet* rs, const std::vector<int32_t>& order, LONG position, LONG stay) const;

    // Shows the sort dialog over the last criteria; false, criteria unchanged, when cancelled.
    bool AskSort(IDBRecordSet* rs);
    // Orders the record sets by the sort column (read once per record set), or back in
    // their own order when the order is neither ascending nor descending.
    void SortDisplayOrder(IDBRecordSet* rs, std::vector<int32_t>& order) const;
    bool Sorted() const { return m_sorted; }

private:
    std::string m_searchValue;
    LONG m_searchColumn = 0;
    LONG m_searchCondition = 0;
    bool m_matchCase = false;
    LONG m_sortColumn = 0;
    LONG m_sortOrder = 2;
    bool m_sorted = false;
};
