/*
 * Runs a modal Qt dialog whose controls a derived class supplies. DoModal creates the window, has
 * BuildControls fill it, puts the F1 filter on it and runs it through plat::RunModal; the standard
 * buttons reach PressOk, PressCancel and OnCommandHelp through their signals. The window lives
 * only during DoModal, so Dialog and Item give null before and after it.
 */
#include "designer/pages/CQorDialog.h"

#include "designer/pages/DesignerServices.h"
#include "designer/pages/PageMessages.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/MnemonicLabels.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/ModalDialogFrame.h"
#include "resources/panelry/api/CommandIds.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

namespace {

constexpr UINT kNoHelpPages = 42010;
constexpr UINT kHelpCaption = 100;

// F1 anywhere in a dialog asks it for its help.
class DialogHelpFilter : public QObject {
public:
    DialogHelpFilter(CQorDialog* dialog, QObject* parent) : QObject(parent), m_dialog(dialog) {}

protected:
    // True swallows the key once help has been handled; without a help topic the result is false
    // and the key goes on to the watched control.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return QObject::eventFilter(watched, event);
        return m_dialog->OnCommandHelp(0);
    }

private:
    CQorDialog* m_dialog;
};

} // namespace

CQorDialog::CQorDialog(UINT templateId, plat::HWND parent, std::string modalKind)
    : m_templateId(templateId), m_parent(parent), m_modalKind(std::move(modalKind))
{
}

CQorDialog::~CQorDialog() = default;

int CQorDialog::DoModal()
{
    m_dialog = std::make_unique<QDialog>(plat::WidgetFromHandle(m_parent));
    // The controls have to exist before the steps below: the F1 filter reaches only the children
    // found at that moment.
    BuildControls(m_dialog.get());
    plat::ConnectMnemonicLabels(m_dialog.get());
    auto* help = new DialogHelpFilter(this, m_dialog.get());
    m_dialog->installEventFilter(help);
    // A key press goes to the focused control first, so a filter on the dialog alone could miss
    // it.
    for (QWidget* control : m_dialog->findChildren<QWidget*>()) control->installEventFilter(help);
    plat::FrameModalDialog(m_dialog.get());
    const int result = plat::RunModal(
        m_modalKind, this, [this] { return m_dialog->exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL; },
        m_parent);
    // Destroys the controls, so a derived class has to take its values from them earlier, for
    // instance in OnOK.
    m_dialog.reset();
    return result;
}

void CQorDialog::PressOk()
{
    if (m_dialog && OnOK()) m_dialog->done(QDialog::Accepted);
}

void CQorDialog::PressCancel()
{
    if (m_dialog) m_dialog->done(QDialog::Rejected);
}

bool CQorDialog::OnCommandHelp(UINT context)
{
    // A template id of 0 gives no topic of its own, and the request then ends with false.
    if (context == 0 && m_templateId != 0) context = m_templateId + kHelpContextBase;
    if (context == 0) return false;
    // A Help button that seems to do nothing leaves the user waiting: without a page to
    // open, the user is told so.
    if (!ShowDesignerHelp(context))
        plat::MessageBox(m_dialog ? plat::HandleFromWidget(m_dialog.get()) : m_parent, DesignerString(kNoHelpPages),
                         DesignerString(kHelpCaption), plat::MB_OK | plat::MB_ICONINFORMATION);
    return true;
}

void CQorDialog::AddStandardButtons(QDialog* dialog, bool withCancel)
{
    auto buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help;
    if (withCancel) buttons |= QDialogButtonBox::Cancel;
    auto* box = new QDialogButtonBox(buttons, dialog);
    box->button(QDialogButtonBox::Ok)->setObjectName(QString::number(plat::IDOK));
    // Return means OK wherever the focus is, as in a template whose OK is the default button.
    box->button(QDialogButtonBox::Ok)->setDefault(true);
    if (withCancel) box->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(plat::IDCANCEL));
    box->button(QDialogButtonBox::Help)->setObjectName(QString::number(ID_HELP));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, [this] { PressOk(); });
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, [this] { PressCancel(); });
    QObject::connect(box, &QDialogButtonBox::helpRequested, dialog, [this] { OnCommandHelp(0); });
    // The button box is placed only if a layout is already set, so BuildControls should set one
    // before it calls AddStandardButtons.
    if (dialog->layout()) dialog->layout()->addWidget(box);
}
