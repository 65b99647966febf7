#include "designer/pages/CAboutDlg.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kAboutProduct = 1195;
constexpr int kAboutNote = 1198;

} // namespace

CAboutDlg::CAboutDlg(plat::HWND parent) : CQorDialog(152, parent, "CAboutDlg") {}

void CAboutDlg::BuildControls(QDialog* dialog)
{
    dialog->setWindowTitle(QObject::tr("About Vellumix"));
    auto* layout = new QVBoxLayout(dialog);
    auto* product = new QLabel(QObject::tr("Vellumix form designer"), dialog);
    product->setObjectName(QString::number(kAboutProduct));
    product->setEnabled(false);
    layout->addWidget(product);
    auto* note = new QLabel(dialog);
    note->setObjectName(QString::number(kAboutNote));
    layout->addWidget(note);
    AddStandardButtons(dialog, false);
}
