/*
 * Shows a progress window and repaints it from within the running work. Create must succeed first:
 * until then, and after Close, SetText and StepIt do nothing and Position gives 0. The frame owns
 * the label and the bar, so their plain pointers are valid just as long as m_window is.
 */
#include "common/ProgressDlg.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

CProgressDlg::CProgressDlg(ProgressDlgTemplate ids) : m_ids(ids) {}

CProgressDlg::~CProgressDlg() { Close(); }

BOOL CProgressDlg::Create(int min, int max, int step)
{
    // The cast also turns down a core or GUI-only application, which cannot show widgets.
    if (m_window || !qobject_cast<QApplication*>(QCoreApplication::instance())) return FALSE;
    auto frame = std::make_unique<QFrame>(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    frame->setWindowModality(Qt::ApplicationModal);
    m_text = new QLabel(frame.get());
    m_text->setObjectName(QString::number(m_ids.textId));
    m_text->setTextFormat(Qt::PlainText);
    m_bar = new QProgressBar(frame.get());
    m_bar->setObjectName(QString::number(m_ids.barId));
    // A max below min collapses the range to min.
    m_bar->setRange(min, std::max(min, max));
    m_bar->setValue(min);
    m_bar->setTextVisible(false);
    m_step = step;
    auto* layout = new QVBoxLayout(frame.get());
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    frame->resize(366, 76);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        frame->move(screen->availableGeometry().center() - frame->rect().center());
    frame->show();
    m_window = std::move(frame);
    Repaint();
    return TRUE;
}

void CProgressDlg::SetText(const std::string& text)
{
    if (!m_window) return;
    m_text->setText(QString::fromStdString(text));
    Repaint();
}

void CProgressDlg::StepIt()
{
    if (!m_window) return;
    // QProgressBar ignores a value outside its range, so without the limit a step of 20 from 90 of
    // 100 would leave the bar at 90.
    m_bar->setValue(std::min(m_bar->maximum(), m_bar->value() + m_step));
    Repaint();
}

void CProgressDlg::Close()
{
    m_window.reset();
    m_text = nullptr;
    m_bar = nullptr;
}

int CProgressDlg::Position() const { return m_bar ? m_bar->value() : 0; }

void CProgressDlg::Repaint()
{
    // The work runs on the interface thread; paint now rather than when it is done.
    m_window->repaint();
    // Other pending events are handled here, while user input waits in the queue.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
