#pragma once
// The modal question of batch operations (template 202 of its user): a text over a row of
// "Yes", "No", "Yes to all", "No to all" and "Cancel". It opens with the focus on "No",
// takes the mouse from any window holding it, and ends with the control id of the button
// pressed (Cancel and Escape give IDCANCEL). Each user names its own template's ids. Run
// through the dialog hook under the kind "CYesNoAllDlg"; a hook answers with a button id.

#include "platform/ui/Handles.h"

#include <memory>
#include <string>

class QDialog;

struct YesNoAllTemplate {
    const char* caption;
    int textId;
    int yesId;
    int noId;
    int yesToAllId;
    int noToAllId;
};

class CYesNoAllDlg {
public:
    explicit CYesNoAllDlg(YesNoAllTemplate ids) : m_ids(ids) {}

    // The pressed button's id. Set m_text first; one instance may be run again.
    int DoModal(plat::HWND owner);
    // The dialog's window, not yet shown; its controls are named after their ids.
    std::unique_ptr<QDialog> CreateWindow(plat::HWND owner);

    const YesNoAllTemplate& Ids() const { return m_ids; }

    std::string m_text;

private:
    YesNoAllTemplate m_ids;
};
