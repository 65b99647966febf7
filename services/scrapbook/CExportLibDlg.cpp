/*
 * Lets the user tick entries of a list of names and hands the choice back in m_marked. DoModal
 * builds the window with CreateWindow, runs it and turns the outcome into IDOK or IDCANCEL. Row i
 * of the list, m_names[i] and m_marked[i] belong together, so the list must not be sorted or
 * filtered. The marks are cleared when the window is built and set only by a click on Export, so
 * they count only after IDOK.
 */
#include "services/scrapbook/CExportLibDlg.h"

#include "common/HelpPaths.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/ModalDialogFrame.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

QPushButton* AddButton(QDialog* dialog, const char* text, int id)
{
    auto* button = new QPushButton(QObject::tr(text), dialog);
    button->setObjectName(QString::number(id));
    // Qt makes the push buttons of a dialog auto-default, so a focused one would take the Enter
    // key away from Export.
    button->setAutoDefault(false);
    return button;
}

void SetAllChecks(QListWidget* list, Qt::CheckState state)
{
    // Each item that changes emits itemChanged, which refreshes the buttons; callers need no
    // update of their own.
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(state);
}

} // namespace

int CExportLibDlg::DoModal(plat::HWND owner)
{
    return plat::RunModal("CExportLibDlg", this, [this, owner] {
        // The window lives only inside this function and is destroyed once exec has returned; the
        // choice outlasts it in m_marked.
        const auto window = CreateWindow(owner);
        plat::FrameModalDialog(window.get());
        return window->exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
    });
}

std::unique_ptr<QDialog> CExportLibDlg::CreateWindow(plat::HWND owner)
{
    auto window = std::make_unique<QDialog>(plat::WidgetFromHandle(owner));
    QDialog* dialog = window.get();
    dialog->setWindowTitle(QObject::tr("Export Scrapbook"));
    auto* label = new QLabel(QObject::tr("&Scrapbook list:"), dialog);
    auto* list = new QListWidget(dialog);
    list->setObjectName(QString::number(kListId));
    label->setBuddy(list);
    // Without this, a second run ended with Close would still show the marks of the first.
    std::fill(m_marked.begin(), m_marked.end(), false);
    for (const std::string& name : m_names) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    QPushButton* selectAll = AddButton(dialog, "Select &All", kSelectAllId);
    QPushButton* clear = AddButton(dialog, "C&lear", kClearId);
    QPushButton* exportButton = AddButton(dialog, "&Export", plat::IDOK);
    exportButton->setDefault(true);
    QPushButton* help = AddButton(dialog, "&Help", ID_HELP);
    QPushButton* close = AddButton(dialog, "&Close", plat::IDCANCEL);

    // Captures the pointers by value, because the function runs long after CreateWindow has
    // returned. With one of three rows checked all three buttons are enabled; with an empty list
    // none is.
    const auto updateButtons = [list, selectAll, clear, exportButton] {
        bool anyChecked = false;
        bool anyUnchecked = false;
        for (int i = 0; i < list->count(); ++i)
            (list->item(i)->checkState() == Qt::Checked ? anyChecked : anyUnchecked) = true;
        selectAll->setEnabled(anyUnchecked);
        clear->setEnabled(anyChecked);
        exportButton->setEnabled(anyChecked);
    };
    // The rows were added before the signal was connected, so the first state has to be set by
    // hand.
    updateButtons();
    QObject::connect(list, &QListWidget::itemChanged, dialog, updateButtons);
    QObject::connect(selectAll, &QPushButton::clicked, dialog, [list] { SetAllChecks(list, Qt::Checked); });
    QObject::connect(clear, &QPushButton::clicked, dialog, [list] { SetAllChecks(list, Qt::Unchecked); });
    // Uses this object from a click, so the object must outlive the window that CreateWindow
    // returns.
    QObject::connect(exportButton, &QPushButton::clicked, dialog, [this, list, dialog] {
        bool any = false;
        for (int i = 0; i < list->count(); ++i) {
            m_marked[static_cast<size_t>(i)] = list->item(i)->checkState() == Qt::Checked;
            any = any || m_marked[static_cast<size_t>(i)];
        }
        // Accepting only with a mark set is what lets callers take IDOK to mean at least one
        // scrapbook.
        any ? dialog->accept() : dialog->reject();
    });
    QObject::connect(help, &QPushButton::clicked, dialog, [] {
        char folder[kHelpPathBufferSize] = {};
        if (GetDesignerHelpPath(folder)) plat::ShowHelpTopic(folder, std::to_string(kDialogId));
    });
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* grid = new QGridLayout(dialog);
    grid->addWidget(label, 0, 0);
    // The list spans rows 1 to 6 and the buttons use 1 to 5. Row 6 takes the spare height, so the
    // buttons stay together at the top when the dialog grows.
    grid->addWidget(list, 1, 0, 6, 1);
    grid->addWidget(selectAll, 1, 1);
    grid->addWidget(clear, 2, 1);
    grid->addWidget(exportButton, 3, 1);
    grid->addWidget(help, 4, 1);
    grid->addWidget(close, 5, 1);
    grid->setRowStretch(6, 1);
    dialog->resize(360, 280);
    return window;
}
