/*
 * Shows a variable's kind, decimals and name for editing, and accepts them only as a valid set.
 * The constructor fills the controls from its arguments and links them: the Number box enables the
 * decimals, and the name's text enables OK. ExchangeData then validates the input and copies it to
 * the members behind the getters.
 */
#include "formula/CEditVariableDlg.h"

#include "formula/FormulaMessages.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaText.h"
#include "platform/core/DialogHook.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

namespace formula {

CEditVariableDlg::CEditVariableDlg(const FormulaSet& set, const CFormulaBase* edited, std::string name, bool number,
                                   int decimals, bool typeChangeable, QWidget* parent)
    : CHelpDialog(kTemplateId, edited ? QStringLiteral("Edit Variable") : QStringLiteral("Add Variable"), 166, 86,
                  parent),
      m_set(set),
      m_edited(edited),
      m_name(std::move(name)),
      m_number(number),
      m_decimals(decimals)
{
    m_numberBox = Place(kNumberId, new QCheckBox(QStringLiteral("&Number")), 7, 7, 64, 14);
    m_numberBox->setChecked(number);
    m_numberBox->setEnabled(typeChangeable);
    Place(1011, new QLabel(QStringLiteral("&Decimal:")), 85, 7, 35, 14);
    m_decimalsBox = Place(kDecimalsId, new QSpinBox, 120, 7, 39, 14);
    m_decimalsBox->setRange(0, kMaxDecimals);
    m_decimalsBox->setValue(decimals);
    Place(0xFFFF, new QLabel(QStringLiteral("&Variable Name:")), 7, 26, 152, 14);
    // The parameter was moved from in the initialiser list, so the text has to come from m_name.
    m_nameEdit = Place(kNameId, new QLineEdit(QString::fromStdString(m_name)), 7, 42, 152, 14);
    m_nameEdit->setMaxLength(64);
    AddButtons(7, 65);

    QWidget* ok = Control(plat::IDOK);
    ok->setEnabled(!m_name.empty());
    // Letters become upper case as they are typed.
    connect(m_nameEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText moves the cursor to the end, so its position is saved first and put back. It
        // emits textChanged but not textEdited, so this handler does not call itself.
        const int cursor = m_nameEdit->cursorPosition();
        m_nameEdit->setText(text.toUpper());
        m_nameEdit->setCursorPosition(cursor);
    });
    connect(m_nameEdit, &QLineEdit::textChanged, ok, [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
    connect(m_numberBox, &QCheckBox::toggled, this, [this] { UpdateDecimals(); });
    UpdateDecimals();
}

void CEditVariableDlg::UpdateDecimals()
{
    const bool number = m_numberBox->isChecked();
    Control(1011)->setEnabled(number);
    m_decimalsBox->setEnabled(number);
}

bool CEditVariableDlg::IsValidName(const std::string& name)
{
    // An empty string passes, as all_of is true for an empty range; ExchangeData therefore tests
    // for emptiness itself.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool CEditVariableDlg::ExchangeData()
{
    int decimals = 0;
    if (!ReadUpDown(m_decimalsBox, &decimals)) return false;
    const std::string name = TrimWhite(m_nameEdit->text().toStdString());
    // OK is enabled for blanks too, so the trimmed name is tested again. The edited variable is
    // passed along with the name for the duplicate check.
    if (name.empty() || !IsValidName(name) || m_set.VariableNameExists(name, m_edited)) {
        FmlMessageBox("Invalid variable name or variable name already exist.", plat::MB_OK);
        m_nameEdit->setFocus();
        return false;
    }
    // The members change only after every check has passed, so rejected input leaves the getters
    // at their earlier values.
    m_name = name;
    m_number = m_numberBox->isChecked();
    m_decimals = decimals;
    return true;
}

} // namespace formula
