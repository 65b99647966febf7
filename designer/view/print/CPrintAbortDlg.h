#pragma once
// The modeless progress dialog of a print job: the document (item 201), the printer (202),
// the port or file (203) and the page being printed (204). Cancel raises the process-wide
// cancel flag before the dialog closes; making the dialog clears it.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

enum : int { IDC_PRINT_DOCNAME = 201, IDC_PRINT_PRINTERNAME = 202, IDC_PRINT_PORTNAME = 203, IDC_PRINT_PAGENUM = 204 };

// Set by Cancel; read by the abort procedure.
bool& PrintCancelFlag();
// Lets waiting events run one at a time while the flag is clear; false once the job
// should stop.
bool PrintAbortProc();

class CPrintAbortDlg : public QDialog {
public:
    // caption: the application's name; centred on owner when there is one.
    CPrintAbortDlg(QWidget* owner, const std::string& caption);

    void SetItemText(int id, const std::string& text);
    std::string ItemText(int id) const;
    QPushButton* CancelButton() const { return m_cancel; }

private:
    QLabel* Item(int id) const;

    QLabel* m_items[4] = {};
    QPushButton* m_cancel = nullptr;
};
