#pragma once
// Dialog 602, "Export Scrapbook": the scrapbooks in list order, each with a check box; the
// scrapbooks checked when the user presses Export are the ones to export. Run modally
// through the dialog hook under the kind "CExportLibDlg".

#include "platform/ui/Handles.h"

#include <memory>
#include <string>
#include <vector>

class QDialog;

class CExportLibDlg {
public:
    static constexpr int kDialogId = 602;
    static constexpr int kListId = 1010;
    static constexpr int kSelectAllId = 1000;
    static constexpr int kClearId = 1001;

    explicit CExportLibDlg(std::vector<std::string> names) : m_names(std::move(names)), m_marked(m_names.size(), false)
    {
    }

    // IDOK when at least one scrapbook was marked for export, else IDCANCEL.
    int DoModal(plat::HWND owner);
    // The dialog's window, not yet shown; controls are named after their ids.
    std::unique_ptr<QDialog> CreateWindow(plat::HWND owner);

    std::vector<std::string> m_names;
    // Per scrapbook: checked when Export was pressed.
    std::vector<bool> m_marked;
};
