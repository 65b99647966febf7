/*
 * Builds a fixed message box from an icon, two labels and a default OK button, all placed in the
 * constructor.
 */
#include "formula/CFmlAboutDlg.h"

#include "formula/FormulaStrings.h"
#include "platform/core/DialogHook.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace formula {

CFmlAboutDlg::CFmlAboutDlg(QWidget* parent)
    : CHelpDialog(kTemplateId, QString::fromLatin1(strings::kCaption), 180, 62, parent)
{
    auto* icon = Place(0xFFFF, new QLabel, 11, 11, 20, 20);
    // The icon comes from the current Qt style, so it follows the desktop's look.
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Place(0xFFFF, new QLabel(QStringLiteral("Calcora formula component")), 40, 10, 130, 8);
    Place(0xFFFF, new QLabel(QStringLiteral("Formulas for forms: fields, operators, functions and variables.")), 40, 22,
          130, 16);
    auto* ok = Place(plat::IDOK, new QPushButton(QStringLiteral("OK")), 65, 41, 50, 14);
    ok->setDefault(true);
    // There is no input to read, so the click goes straight to accept.
    connect(ok, &QPushButton::clicked, this, &CFmlAboutDlg::accept);
}

} // namespace formula
