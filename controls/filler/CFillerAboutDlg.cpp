/*
 * Builds the About box from Qt widgets inside a callable handed to plat::RunModal, so no widget
 * exists until that callable runs, and turns the way the box was closed into a dialog result.
 */
#include "controls/filler/CFillerAboutDlg.h"

#include "controls/filler/FillerStrings.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/ModalDialogFrame.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

int CFillerAboutDlg::DoModal(plat::HWND owner)
{
    return plat::RunModal("CFillerAboutDlg", this, [owner] {
        const QString name = QString::fromStdString(filler::LoadFillerString(filler::IDS_FILLER_NAME));
        // The dialog is a local object and parent of the widgets made below, so they are deleted
        // with it when the callable returns.
        QDialog window(plat::WidgetFromHandle(owner));
        window.setWindowTitle(QObject::tr("About %1").arg(name));
        auto* icon = new QLabel(&window);
        const int size = window.style()->pixelMetric(QStyle::PM_LargeIconSize);
        icon->setPixmap(QApplication::windowIcon().pixmap(size, size));
        auto* text = new QLabel(QObject::tr("%1, Version 1.0\nCopyright \u00a9 Karvatek Inc.").arg(name), &window);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &window);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
        auto* layout = new QGridLayout(&window);
        layout->addWidget(icon, 0, 0, Qt::AlignTop);
        layout->addWidget(text, 0, 1);
        // The button row spans both columns, under the icon and the text.
        layout->addWidget(buttons, 1, 0, 1, 2);
        plat::FrameModalDialog(&window);
        // Only the OK button accepts; closing the box by Escape or its frame gives IDCANCEL.
        return window.exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
    });
}
