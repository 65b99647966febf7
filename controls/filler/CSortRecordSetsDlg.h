#pragma once
// The Sort Record Sets dialog (232): a field and an order (0 ascending, 1 descending,
// 2 original order). Run modally through the dialog hook under the kind
// "CSortRecordSetsDlg"; a hook answers it by setting the members and returning IDOK.

#include "platform/ui/Handles.h"

struct IDBRecordSet;

class CSortRecordSetsDlg {
public:
    static constexpr int kDialogId = 232;

    explicit CSortRecordSetsDlg(IDBRecordSet* recordSets) : m_recordSets(recordSets) {}

    int DoModal(plat::HWND owner);

    int m_field = -1;
    int m_order = -1;
    IDBRecordSet* m_recordSets;
};
