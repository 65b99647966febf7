/*
 * Edits one constant as text with a flag for its kind. ExchangeData reads both controls, accepts
 * whatever was typed, and rewrites a number in the form FormatNumber gives it.
 */
#include "formula/CEnterValueDlg.h"

#include "formula/FormulaText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace formula {

CEnterValueDlg::CEnterValueDlg(std::string value, bool number, QWidget* parent)
    : CHelpDialog(kTemplateId, QStringLiteral("Enter Value"), 166, 47, parent),
      m_value(std::move(value)),
      m_number(number)
{
    Place(0xFFFF, new QLabel(QStringLiteral("&Value:")), 7, 9, 30, 10);
    m_valueEdit = Place(kValueId, new QLineEdit(QString::fromStdString(m_value)), 40, 7, 119, 12);
    m_valueEdit->setMaxLength(32);
    m_numberBox = Place(kNumberId, new QCheckBox(QStringLiteral("&Number")), 40, 21, 60, 10);
    m_numberBox->setChecked(number);
    AddButtons(7, 31);
}

bool CEnterValueDlg::ExchangeData()
{
    m_number = m_numberBox->isChecked();
    m_value = m_valueEdit->text().toStdString();
    if (m_number) {
        // Only a number is trimmed and reformatted; a string keeps its blanks. The result also
        // goes back into the edit box, so box and Value() agree.
        m_value = FormatNumber(TextToDouble(TrimWhite(m_value)));
        m_valueEdit->setText(QString::fromStdString(m_value));
    }
    return true;
}

} // namespace formula
