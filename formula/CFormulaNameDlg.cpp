#include "formula/CFormulaNameDlg.h"

#include "formula/api/FormulaNameRequest.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QLabel>
#include <QLineEdit>

namespace formula {

CFormulaNameDlg::CFormulaNameDlg(QWidget* parent) : CHelpDialog(kTemplateId, QStringLiteral("Formula"), 187, 47, parent)
{
    Place(0xFFFF, new QLabel(QStringLiteral("&Formula name:")), 9, 6, 53, 14);
    m_nameEdit = Place(kNameId, new QLineEdit, 67, 7, 113, 14);
    m_nameEdit->setMaxLength(64);
    AddButtons(28, 26);
    QWidget* ok = Control(plat::IDOK);
    ok->setEnabled(false);
    connect(m_nameEdit, &QLineEdit::textChanged, ok, [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
}

bool CFormulaNameDlg::ExchangeData()
{
    m_name = m_nameEdit->text().toStdString();
    return true;
}

int AskFormulaName(FormulaNameRequest& request)
{
    CFormulaNameDlg dialog(plat::WidgetFromHandle(plat::GetMainWindow()));
    const int answer = dialog.DoModal("CFormulaNameDlg");
    if (answer == plat::IDOK) request.name = dialog.Name();
    return answer;
}

} // namespace formula
