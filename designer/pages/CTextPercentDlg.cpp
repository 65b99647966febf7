/*
 * Asks for a character scale as a whole percentage. BuildControls pairs an edit with a spin button
 * and keeps the two in step without letting the spin button overwrite half-typed text. The edit is
 * what counts: OnOK parses and checks its text and only then stores it in m_percent, which the
 * opener sets beforehand.
 */
#include "designer/pages/CTextPercentDlg.h"

#include "designer/pages/DialogData.h"
#include "designer/pages/PageExchange.h"
#include "platform/ui/WindowApi.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

CTextPercentDlg::CTextPercentDlg(plat::HWND parent) : CQorDialog(163, parent, "CTextPercentDlg") {}

void CTextPercentDlg::BuildControls(QDialog* dialog)
{
    dialog->setWindowTitle(QObject::tr("Character Scale"));
    auto* layout = new QVBoxLayout(dialog);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    auto* edit = new QLineEdit(QString::number(m_percent), dialog);
    edit->setObjectName(QString::number(kPercentEdit));
    row->addWidget(BuddyLabel(QObject::tr("&Scale:"), edit));
    row->addWidget(edit);
    // The spin button steps the edit's number; the edit keeps what is typed until OK.
    auto* spin = new QSpinBox(dialog);
    spin->setObjectName(QString::number(kPercentSpin));
    // The range has to come before the value: a new QSpinBox stops at 99, so the default of 100
    // would be cut.
    spin->setRange(kMinPercent, kMaxPercent);
    spin->setValue(static_cast<int>(m_percent));
    // Squeezed to about the width of its arrows and with transparent text, the spin box does not
    // show a second copy of the number.
    spin->setFixedWidth(spin->sizeHint().height());
    spin->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; selection-color: transparent; }"));
    row->addWidget(spin);
    row->addWidget(new QLabel(QStringLiteral("%"), dialog));
    QObject::connect(spin, &QSpinBox::valueChanged, edit, [edit](int value) { edit->setText(QString::number(value)); });
    QObject::connect(edit, &QLineEdit::textEdited, spin, [spin](const QString& text) {
        bool number = false;
        const int value = text.trimmed().toInt(&number);
        // Without the blocker, typing the 5 of 50 would set the spin box to its minimum of 33, and
        // its valueChanged would replace the typed 5 with 33.
        const QSignalBlocker quiet(spin);
        if (number) spin->setValue(value);
    });
    AddStandardButtons(dialog);
    edit->setFocus();
    edit->selectAll();
}

bool CTextPercentDlg::OnOK()
{
    return ExchangeDialogData(Dialog(), true, [this](plat::DataExchange* dx) {
        auto* edit = Item<QLineEdit>(kPercentEdit);
        dx->PrepareCtrl(plat::HandleFromWidget(edit));
        double value = 0;
        // A fraction such as 99.5 parses as a number but is refused here. The range check follows
        // before the cast, because converting a negative double to UINT is undefined.
        if (!ParseNumber(edit->text().toStdString(), &value) || value != std::floor(value)) FailNotANumber(dx);
        if (value < kMinPercent || value > kMaxPercent) FailIntegerRange(dx, kMinPercent, kMaxPercent);
        m_percent = static_cast<UINT>(value);
    });
}
