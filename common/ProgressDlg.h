#pragma once
// The modeless progress window of long operations (template 201 of its user): a line of
// text over a progress bar, without a caption, centred on the screen. Each user names the
// control ids of its own template. While it is open the rest of the application takes no
// input, and every change is painted at once, so the window follows the work.

#include "platform/com/ComBase.h"

#include <memory>
#include <string>

class QWidget;
class QLabel;
class QProgressBar;

struct ProgressDlgTemplate {
    int textId;
    int barId;
};

class CProgressDlg {
public:
    explicit CProgressDlg(ProgressDlgTemplate ids);
    ~CProgressDlg();
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    // Opens the window with the bar's range min..max and its step. FALSE when there is no
    // application to show a window in, or when it is already open.
    BOOL Create(int min, int max, int step);
    void SetText(const std::string& text);
    // Advances the bar by its step (no further than its maximum).
    void StepIt();
    // Destroys the window when it exists.
    void Close();

    // The open window, or null.
    QWidget* Window() const { return m_window.get(); }
    int Position() const;

private:
    void Repaint();

    ProgressDlgTemplate m_ids;
    std::unique_ptr<QWidget> m_window;
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    int m_step = 1;
};
