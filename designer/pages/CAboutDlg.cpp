#include "designer/pages/CAboutDlg.h"

#include "platform/core/DialogHook.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPushButton>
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
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    // The program's name is the heading; the box opens with it disabled and its note line
    // empty, but wide enough that neither the heading nor the title is cut.
    auto* product = new QLabel(QObject::tr("Vellumix form designer"), dialog);
    product->setObjectName(QString::number(kAboutProduct));
    QFont heading = product->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.25);
    product->setFont(heading);
    product->setEnabled(false);
    layout->addWidget(product);
    auto* note = new QLabel(dialog);
    note->setObjectName(QString::number(kAboutNote));
    note->setWordWrap(true);
    note->setMinimumWidth(note->fontMetrics().averageCharWidth() * 48);
    layout->addWidget(note);
    AddStandardButtons(dialog, false);
    // The box opens on OK, so that Return closes it; Help comes before it in the row.
    if (auto* ok = Item<QPushButton>(plat::IDOK)) ok->setFocus();
}
