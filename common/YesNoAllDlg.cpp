/*
 * Asks the question in a modal Qt dialog and returns the id of the chosen button. DoModal passes
 * the whole run to plat::RunModal as a callback, which builds the window, shows it and turns its
 * result into an id. CreateWindow takes the ids and m_text as they are at that moment.
 */
#include "common/YesNoAllDlg.h"

#include "platform/core/DialogHook.h"
#include "platform/ui/ModalDialogFrame.h"
#include "platform/ui/WindowApi.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int CYesNoAllDlg::DoModal(plat::HWND owner)
{
    return plat::RunModal("CYesNoAllDlg", this, [this, owner] {
        // A widget that still grabs the mouse would keep the clicks from the dialog's buttons.
        if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
        const auto window = CreateWindow(owner);
        plat::FrameModalDialog(window.get());
        const int result = window->exec();
        // Escape and closing the window give Rejected, which is 0, so a button id must not be 0.
        return result == QDialog::Rejected ? plat::IDCANCEL : result;
    });
}

std::unique_ptr<QDialog> CYesNoAllDlg::CreateWindow(plat::HWND owner)
{
    auto window = std::make_unique<QDialog>(plat::WidgetFromHandle(owner));
    QDialog* dialog = window.get();
    dialog->setWindowTitle(QString::fromUtf8(m_ids.caption));
    auto* text = new QLabel(QString::fromStdString(m_text), dialog);
    text->setObjectName(QString::number(m_ids.textId));
    // Plain text shows any markup in the message literally.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);

    auto* row = new QHBoxLayout;
    QPushButton* no = nullptr;
    const std::pair<const char*, int> buttons[] = {{"&Yes", m_ids.yesId},
                                                   {"&No", m_ids.noId},
                                                   {"Yes to &all", m_ids.yesToAllId},
                                                   {"No &to all", m_ids.noToAllId},
                                                   {"&Cancel", plat::IDCANCEL}};
    for (const auto& [label, id] : buttons) {
        auto* button = new QPushButton(QObject::tr(label), dialog);
        button->setObjectName(QString::number(id));
        // The id is captured by value because the loop variable is gone when the button is
        // clicked.
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, id = id] { dialog->done(id); });
        row->addWidget(button);
        if (id == m_ids.noId) no = button;
    }
    // Set by now, as one entry of the table carries noId itself.
    no->setDefault(true);
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(text);
    column->addLayout(row);
    no->setFocus();
    return window;
}
