/*
 * Shows the progress of a print job and lets the user stop it through one flag shared by the
 * process. The print loop has to keep calling PrintAbortProc, because the events it lets through
 * are what deliver the click on Cancel. Creating a dialog clears the flag, so it must happen
 * before the job it belongs to starts.
 */
#include "designer/view/print/CPrintAbortDlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

bool& PrintCancelFlag()
{
    static bool cancelled = false;
    return cancelled;
}

bool PrintAbortProc()
{
    // The events waiting now, once: a timer that keeps firing cannot hold the job.
    if (!PrintCancelFlag()) QCoreApplication::processEvents();
    // Read again, since the events just handled may have included Cancel.
    return !PrintCancelFlag();
}

CPrintAbortDlg::CPrintAbortDlg(QWidget* owner, const std::string& caption) : QDialog(owner)
{
    PrintCancelFlag() = false;
    setObjectName(QStringLiteral("CPrintAbortDlg"));
    setWindowTitle(QString::fromStdString(caption));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    for (QLabel*& item : m_items) {
        item = new QLabel(this);
        layout->addWidget(item);
    }
    m_cancel = new QPushButton(tr("Cancel"), this);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        PrintCancelFlag() = true;
        close();
    });
    adjustSize();
    if (owner) move(owner->window()->geometry().center() - rect().center());
}

QLabel* CPrintAbortDlg::Item(int id) const
{
    // Ids 201 to 204 map to entries 0 to 3, so 203 gives m_items[2]. Another id gives null, which
    // the text methods ignore.
    return id >= IDC_PRINT_DOCNAME && id <= IDC_PRINT_PAGENUM ? m_items[id - IDC_PRINT_DOCNAME] : nullptr;
}

void CPrintAbortDlg::SetItemText(int id, const std::string& text)
{
    if (QLabel* item = Item(id)) item->setText(QString::fromStdString(text));
}

std::string CPrintAbortDlg::ItemText(int id) const
{
    const QLabel* item = Item(id);
    return item ? item->text().toStdString() : std::string();
}
