#include "designer/pages/CQorPropertyPage.h"

#include "designer/pages/DesignerServices.h"
#include "designer/pages/PageMessages.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowApi.h"

#include <QKeyEvent>

namespace {

// F1 in any control of a wizard page asks the page for its help.
class WizardPageHelpKey : public QObject {
public:
    WizardPageHelpKey(CQorPropertyPage* page, QObject* parent) : QObject(parent), m_page(page) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return QObject::eventFilter(watched, event);
        m_page->SendMessage(WM_COMMANDHELP, 0, 0);
        return true;
    }

private:
    CQorPropertyPage* m_page;
};

} // namespace

CQorPropertyPage::CQorPropertyPage(UINT templateId, std::string caption)
    : plat::CPropertyPage(templateId, std::move(caption))
{
    m_dwFlags |= plat::PSP_HASHELP;
}

BOOL CQorPropertyPage::OnInitDialog()
{
    QWidget* page = GetWidget();
    BuildControls(page);
    auto* help = new WizardPageHelpKey(this, page);
    page->installEventFilter(help);
    for (QWidget* control : page->findChildren<QWidget*>()) control->installEventFilter(help);
    return TRUE;
}

BOOL CQorPropertyPage::OnCommandHelp(plat::LPARAM context)
{
    UINT topic = static_cast<UINT>(context);
    if (topic == 0 && GetTemplateId() != 0) topic = GetTemplateId() + kHelpContextBase;
    if (topic == 0) return FALSE;
    ShowDesignerHelp(topic);
    return TRUE;
}

void CQorPropertyPage::SetWizardButtons(DWORD buttons)
{
    if (plat::CPropertySheet* sheet = GetSheet())
        sheet->SendMessage(plat::PSM_SETWIZBUTTONS, 0, static_cast<plat::LPARAM>(buttons));
}

plat::CPropertyPage* CQorPropertyPage::SiblingPage(int index) const
{
    plat::CPropertySheet* sheet = GetSheet();
    return sheet ? sheet->GetPage(index) : nullptr;
}

plat::LRESULT CQorPropertyPage::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == WM_COMMANDHELP) return OnCommandHelp(lParam);
    return plat::CPropertyPage::WindowProc(message, wParam, lParam);
}
