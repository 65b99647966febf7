/*
 * Wraps a line edit that shows a zero-based position, read through a pointer, as a number counted
 * from 1. The owner of the position must keep it alive and call UpdateRecordSetNumber after
 * changing it.
 */
#include "controls/filler/CRecordSetNumberEdit.h"

#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerEditFilter.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

bool CRecordSetNumberEdit::CreateIn(QWidget* place, const QFont& font)
{
    if (!place || GetSafeHwnd()) return false;
    auto* edit = new QLineEdit(place);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFont(font);
    edit->setMaxLength(5);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    edit->setGeometry(3, 1, std::max(0, place->width() - 6), std::max(0, place->height() - 2));
    if (!Attach(edit, kId)) {
        delete edit;
        return false;
    }
    m_edit = edit;
    QObject::connect(edit, &QLineEdit::returnPressed, edit,
                     [this] { m_control.OnRecordNumberEnter(m_edit->text().toStdString()); });
    // Leaving the edit without Enter discards what was typed.
    filler::OnFocusOut(edit, [this] { UpdateRecordSetNumber(); });
    UpdateRecordSetNumber();
    edit->show();
    return true;
}

void CRecordSetNumberEdit::UpdateRecordSetNumber()
{
    // Position 0 shows as "1"; a null pointer leaves the edit empty.
    if (m_edit) m_edit->setText(m_position ? QString::number(*m_position + 1) : QString());
}
