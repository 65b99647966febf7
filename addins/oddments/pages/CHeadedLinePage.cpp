/*
 * Carries the values shared by lines with heads between the members and their controls. ShowHead
 * loads them, while TakeHead and TakeArrowType save them; an index of -1 means no choice in both
 * directions, and an empty length field means no length.
 */
#include "addins/oddments/pages/CHeadedLinePage.h"

#include "platform/ui/WindowApi.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int kAngleItemCount = 9;

} // namespace

// An angle between two steps picks the lower one: 45 gives 45 / 10 - 1 = 3, the item for 40.
// Angles from 0 to 9 also give -1, as no item stands for them.
int AngleItemOf(int32_t angle) { return angle >= 0 && angle <= 90 ? angle / 10 - 1 : -1; }

int32_t AngleOfItem(int item) { return item >= 0 && item < kAngleItemCount ? item * 10 + 10 : -1; }

void FillAngleList(QComboBox* combo)
{
    // A page shown again keeps its nine items instead of getting them twice.
    if (!combo || combo->count() > 0) return;
    for (int i = 0; i < kAngleItemCount; ++i) combo->addItem(QString::number(AngleOfItem(i)));
}

void ExchangeLimitedLength(plat::DataExchange* dx, QLineEdit* edit, bool required, double min, double max, int unit,
                           double& value, BOOL& present)
{
    const std::string text = edit->text().toStdString();
    present = text.empty() ? FALSE : TRUE;
    value = LeadingNumber(text);
    dx->PrepareCtrl(plat::HandleFromWidget(edit));
    const bool outside = value < min || value > max;
    // An empty length reads as 0, which may lie below min; when it is optional it must pass all
    // the same, hence the test of present.
    if (required ? (outside || !present) : (present && outside)) FailPageRange(dx, min, max, unit);
}

void CHeadedLinePage::ExchangeLineLists(bool save)
{
    if (save) {
        m_lineStyle = m_styleCombo.GetCurSel();
        m_weightIndex = m_weightCombo.GetCurSel();
        m_typeIndex = m_typeCombo.GetCurSel();
    } else {
        m_styleCombo.SetCurSel(m_lineStyle);
        m_weightCombo.SetCurSel(m_weightIndex);
        m_typeCombo.SetCurSel(m_typeIndex);
    }
}

void CHeadedLinePage::ShowHead(QComboBox* angle, QLineEdit* length)
{
    m_colourButton.m_color = m_colour;
    if (QWidget* button = m_colourButton.GetWidget()) button->update();
    FillAngleList(angle);
    angle->setCurrentIndex(AngleItemOf(m_angle));
    length->setText(m_lengthPresent ? QString::fromStdString(FormatPageNumber(m_length)) : QString());
    m_typeCombo.FillWhenEmpty();
    m_typeCombo.SetCurSel(m_arrowType >= 0 && m_arrowType <= 2 ? m_arrowType : -1);
}

void CHeadedLinePage::TakeHead(plat::DataExchange* dx, QComboBox* angle, QLineEdit* length, bool lengthRequired)
{
    m_colour = m_colourButton.m_color;
    m_angle = AngleOfItem(angle->currentIndex());
    // A refused length does not return from here, so what a page does after TakeHead runs with an
    // accepted length. Colour and angle are already stored by then.
    ExchangeLimitedLength(dx, length, lengthRequired, m_minLength, m_maxLength, m_unit, m_length, m_lengthPresent);
}

void CHeadedLinePage::TakeArrowType()
{
    const int type = m_typeCombo.GetCurSel();
    m_arrowType = type >= 0 && type <= 2 ? type : -1;
}
