/*
 * Gives template-style data dialogs their shared mechanics: controls are placed in dialog units
 * and named by id, so that they can be looked up again later. DoModal runs the dialog; OK passes
 * through accept, which asks ExchangeData before closing, while Cancel closes without asking.
 * Labels are paired last, because the pairing follows the order of placement.
 */
#include "database/CDBHelpDialog.h"

#include "database/DBLibrary.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/ModalDialogFrame.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace ledgerly {

namespace {

// The library's main window owns its dialogs when the host has set one.
QWidget* DialogOwner(QWidget* parent) { return parent ? parent : plat::WidgetFromHandle(plat::GetMainWindow()); }

} // namespace

CDBHelpDialog::CDBHelpDialog(int templateId, const QString& caption, int widthUnits, int heightUnits, QWidget* parent)
    : QDialog(DialogOwner(parent)), m_templateId(templateId)
{
    setWindowTitle(caption);
    setFixedSize(plat::FromDialogUnits(0, 0, widthUnits, heightUnits).size());
}

void CDBHelpDialog::PlaceWidget(int id, QWidget* control, int x, int y, int width, int height)
{
    control->setParent(this);
    // Control searches for this decimal text, so controls placed under one shared id can't be told
    // apart by it.
    control->setObjectName(QString::number(id));
    control->setGeometry(plat::FromDialogUnits(x, y, width, height));
}

QWidget* CDBHelpDialog::Control(int id) const
{
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CDBHelpDialog::AddButtonColumn(int x, int y, int width)
{
    auto* ok = Place(plat::IDOK, new QPushButton(QStringLiteral("OK")), x, y, width, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDBHelpDialog::accept);
    auto* cancel = Place(plat::IDCANCEL, new QPushButton(QStringLiteral("Cancel")), x, y + 16, width, 14);
    connect(cancel, &QPushButton::clicked, this, &CDBHelpDialog::reject);
    auto* help = Place(kHelpButtonId, new QPushButton(QStringLiteral("Help")), x, y + 32, width, 14);
    // As an auto-default button, Help would take Enter from OK whenever it had the focus.
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, &CDBHelpDialog::OnHelp);
}

void CDBHelpDialog::ConnectLabels()
{
    // Children are listed in placement order. A group box is passed over, so label, group box,
    // edit pairs the label with the edit; of two labels in a row only the second gets the control.
    QLabel* pending = nullptr;
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || qobject_cast<QGroupBox*>(widget)) continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            pending = label;
        } else if (pending) {
            pending->setBuddy(widget);
            pending = nullptr;
        }
    }
}

void CDBHelpDialog::accept()
{
    if (ExchangeData()) QDialog::accept();
}

void CDBHelpDialog::OnHelp()
{
    char path[260] = {};
    // The fallback is tried only when the first path fails; with neither, no help opens.
    if (dblib::CopyHelpPath(path) || dblib::CopyFallbackHelpPath(path))
        plat::ShowHelpTopic(path, std::to_string(m_templateId));
}

int CDBHelpDialog::DoModal(const std::string& kind)
{
    return plat::RunModal(kind, this, [this] {
        plat::FrameModalDialog(this);
        return exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
    });
}

} // namespace ledgerly
