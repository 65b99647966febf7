#pragma once
// The Search Record Set dialog (233): a field, a condition and a value, and match case.
// Run modally through the dialog hook under the kind "CSearchRecordSetDlg"; a hook answers
// it by setting the members and returning IDOK.

#include "platform/ui/Handles.h"

#include <string>

struct IDBRecordSet;

class CSearchRecordSetDlg {
public:
    static constexpr int kDialogId = 233;

    explicit CSearchRecordSetDlg(IDBRecordSet* recordSets) : m_recordSets(recordSets) {}

    int DoModal(plat::HWND owner);
    // The value edit takes input for conditions 0 to 11 only.
    static bool ValueEnabled(int condition) { return condition >= 0 && condition <= 11; }

    int m_condition = -1;
    int m_field = -1;
    std::string m_value;
    bool m_matchCase = false;
    IDBRecordSet* m_recordSets;
};
