/*
 * Lays out template-based dialogs in dialog units and runs them modally. Derived dialogs place
 * their controls and call AddButtons in the constructor; OK then goes through accept, which closes
 * the dialog only if ExchangeData could read the controls back, while Cancel bypasses that step.
 * Help shows a topic without ending the dialog.
 */
#include "formula/CHelpDialog.h"

#include "formula/FormulaMessages.h"
#include "formula/FormulaModule.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MnemonicLabels.h"

#include <QPushButton>
#include <QSpinBox>

namespace formula {

CHelpDialog::CHelpDialog(int templateId, const QString& caption, int widthUnits, int heightUnits, QWidget* parent)
    : QDialog(parent), m_templateId(templateId)
{
    setWindowTitle(caption);
    setFixedSize(plat::FromDialogUnits(0, 0, widthUnits, heightUnits).size());
}

void CHelpDialog::PlaceWidget(int id, QWidget* control, int x, int y, int width, int height)
{
    control->setParent(this);
    // Control looks widgets up by this name, and only among direct children, so the parent set
    // above matters too.
    control->setObjectName(QString::number(id));
    control->setGeometry(plat::FromDialogUnits(x, y, width, height));
}

QWidget* CHelpDialog::Control(int id) const
{
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

// With x = 7 and the default gap of 51 the buttons start at 7, 58 and 109, leaving one unit
// between them.
void CHelpDialog::AddButtons(int x, int y, int gap)
{
    auto* ok = Place(plat::IDOK, new QPushButton(QStringLiteral("OK")), x, y, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CHelpDialog::accept);
    auto* cancel = Place(plat::IDCANCEL, new QPushButton(QStringLiteral("Cancel")), x + gap, y, 50, 14);
    connect(cancel, &QPushButton::clicked, this, &CHelpDialog::reject);
    auto* help = Place(kHelpButtonId, new QPushButton(QStringLiteral("Help")), x + 2 * gap, y, 50, 14);
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, &CHelpDialog::OnHelp);
}

void CHelpDialog::accept()
{
    if (ExchangeData()) QDialog::accept();
}

bool CHelpDialog::ReadUpDown(QSpinBox* box, int* value)
{
    bool isNumber = false;
    const int typed = box->cleanText().toInt(&isNumber);
    // The text itself is parsed, so an empty edit fails here, and *value is written only for a
    // number within the box's range.
    if (isNumber && typed >= box->minimum() && typed <= box->maximum()) {
        *value = typed;
        return true;
    }
    FmlMessageBox("Please enter an integer between " + std::to_string(box->minimum()) + " and " +
                      std::to_string(box->maximum()) + ".",
                  plat::MB_OK | plat::MB_ICONEXCLAMATION);
    box->setFocus();
    box->selectAll();
    return false;
}

void CHelpDialog::ShowHelp(int context)
{
    const std::string topic = std::to_string(context);
    // The topic is the context number in decimal; the fallback path is tried only when the first
    // reports failure.
    if (!plat::ShowHelpTopic(Module().helpPath, topic)) plat::ShowHelpTopic(Module().fallbackHelpPath, topic);
}

int CHelpDialog::DoModal(const std::string& kind)
{
    plat::ConnectMnemonicLabels(this);
    return plat::RunModal(kind, this, [this] { return exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL; });
}

} // namespace formula
