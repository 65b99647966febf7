#pragma once
// The modeless printing status dialog: the document (item 201), the printer (202), the
// port or file (203), the page being printed (204, its repaints spaced out), and Cancel, which raises the
// library's user-abort flag that the abort procedure reads.

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <string>

class QLabel;
class QPushButton;

namespace pressbox {

enum : int { IDC_PRINT_DOCNAME = 201, IDC_PRINT_PRINTERNAME = 202, IDC_PRINT_PORTNAME = 203, IDC_PRINT_PAGENUM = 204 };

// One flag for the library: set by Cancel, cleared when a job starts.
bool& UserAbortFlag();

} // namespace pressbox

class CPrintStatusDlg : public QDialog {
public:
    explicit CPrintStatusDlg(QWidget* parent);

    void SetItemText(int id, const std::string& text);
    std::string ItemText(int id) const;
    QPushButton* CancelButton() const { return m_cancel; }

private:
    QLabel* Item(int id) const;
    void ShowPageText();

    QLabel* m_items[4] = {};
    QPushButton* m_cancel = nullptr;
    // The page line as last set, shown at most a few times a second: a job prints pages
    // far faster than anyone reads them, and a repaint for each cost more than a page.
    std::string m_pageText;
    QElapsedTimer m_pageShown;
    QTimer m_pageTimer;
};
