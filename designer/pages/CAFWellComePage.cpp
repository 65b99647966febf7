/*
 * Edits the definition's name and lets the wizard go on only once there is one. Each text change
 * is copied to m_name, which then decides the Next button.
 */
#include "designer/pages/CAFWellComePage.h"

#include "platform/ui/PropertySheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CAFWellComePage::CAFWellComePage() : CQorPropertyPage(180, "Auto-Fill Name") {}

void CAFWellComePage::BuildControls(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    auto* intro = new QLabel(QObject::tr("This wizard fills a group of fields from a value chosen in one of them.\n\n"
                                         "&Name of the auto-fill:"),
                             page);
    // The edit is filled before textChanged is connected, so loading the name does not run the
    // handler.
    auto* edit = new QLineEdit(QString::fromStdString(m_name), page);
    edit->setObjectName(QString::number(kNameEdit));
    intro->setBuddy(edit);
    layout->addWidget(intro);
    layout->addWidget(edit);
    layout->addStretch(1);
    QObject::connect(edit, &QLineEdit::textChanged, page, [this](const QString& text) {
        m_name = text.toStdString();
        UpdateButtons();
    });
}

void CAFWellComePage::UpdateButtons() { SetWizardButtons(m_name.empty() ? DWORD(0) : DWORD(plat::PSWIZB_NEXT)); }

BOOL CAFWellComePage::OnSetActive()
{
    UpdateButtons();
    return TRUE;
}

// Repeats the button's condition: with an empty name the wizard stays on this page.
plat::LRESULT CAFWellComePage::OnWizardNext() { return m_name.empty() ? plat::kWizardStay : plat::kWizardDefault; }
