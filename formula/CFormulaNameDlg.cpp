/*
 * Asks for a formula name in a modal dialog and hands it back through the request only when the
 * user confirms.
 */
#include "formula/CFormulaNameDlg.h"

#include "formula/api/FormulaNameRequest.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace formula {

CFormulaNameDlg::CFormulaNameDlg(QWidget* parent) : CHelpDialog(kTemplateId, QStringLiteral("Formula"), 187, 47, parent)
{
    auto* caption = Place(0xFFFF, new QLabel(QStringLiteral("&Formula name:")), 9, 6, 53, 14);
    m_nameEdit = Place(kNameId, new QLineEdit, 67, 7, 113, 14);
    // The caption takes the width its text needs in the face in use; the edit gives way.
    const QRect edit = m_nameEdit->geometry();
    // The designed distance between caption and edit, measured before the caption grows so that it
    // can be kept afterwards.
    const int gap = edit.left() - caption->geometry().right();
    caption->resize(std::max(caption->width(), caption->sizeHint().width()), caption->height());
    const int left = std::max(edit.left(), caption->geometry().right() + gap);
    // Only the left edge moves; the bottom right corner stays, so the edit gets narrower.
    m_nameEdit->setGeometry(QRect(QPoint(left, edit.top()), edit.bottomRight()));
    m_nameEdit->setMaxLength(64);
    AddButtons(28, 26);
    QWidget* ok = Control(plat::IDOK);
    // textChanged is not sent for the initially empty edit, so OK has to be disabled here.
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
    // After a cancel the request keeps the name it came with.
    if (answer == plat::IDOK) request.name = dialog.Name();
    return answer;
}

} // namespace formula
