#include "addins/oddments/pages/CArrowLinePage.h"

#include "addins/oddments/pages/DialogLayout.h"
#include "platform/ui/WindowApi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kAngleItemCount = 9;
constexpr int kArrowItemHeight = 15;

QLineEdit* AddEdit(QGridLayout* grid, const char* label, int id, int row, int column)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(ControlName(id));
    auto* caption = new QLabel(QString::fromUtf8(label));
    caption->setBuddy(edit);
    grid->addWidget(caption, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

QLabel* AddUnitLabel(QGridLayout* grid, int id, int row, int column)
{
    auto* unit = new QLabel(QStringLiteral("inch"));
    unit->setObjectName(ControlName(id));
    grid->addWidget(unit, row, column);
    return unit;
}

} // namespace

int AngleItemOf(int32_t angle)
{
    return angle >= 0 && angle <= 90 ? angle / 10 - 1 : -1;
}

int32_t AngleOfItem(int item)
{
    return item >= 0 && item < kAngleItemCount ? item * 10 + 10 : -1;
}

int DirectionItemOf(int32_t ends)
{
    return ends == 3 ? 0 : ends == 1 ? 1 : ends == 2 ? 2 : -1;
}

int32_t EndsOfDirectionItem(int item)
{
    return item == 0 ? 3 : item == 1 ? 1 : item == 2 ? 2 : 0;
}

void FillAngleList(QComboBox* combo)
{
    if (!combo || combo->count() > 0) return;
    for (int i = 0; i < kAngleItemCount; ++i) combo->addItem(QString::number(AngleOfItem(i)));
}

void CoupleStyleAndWeight(CLineStyleCombo& style, CLineWidthCombo& weight, plat::CPropertyPage& page)
{
    QObject::connect(style.Combo(), &QComboBox::activated, style.Combo(), [&weight, &page](int index) {
        if (index > 0) weight.SetCurSel(0);
        page.SetModified(TRUE);
    });
    QObject::connect(weight.Combo(), &QComboBox::activated, weight.Combo(), [&style, &page](int index) {
        if (index > 0) style.SetCurSel(0);
        page.SetModified(TRUE);
    });
}

CArrowLinePage::CArrowLinePage() : CLinePageBase(kTemplateId, "Arrow line", kHelpTopic)
{
    // While a dialog runs over the sheet the page takes no input.
    DisableDuringModalState();
}

void CArrowLinePage::BuildControls()
{
    QWidget* page = GetWidget();
    auto* layout = new QGridLayout(page);
    auto* from = new QGroupBox(QStringLiteral("Point From"));
    auto* to = new QGroupBox(QStringLiteral("Point To"));
    auto* line = new QGroupBox(QStringLiteral("Line"));
    auto* arrow = new QGroupBox(QStringLiteral("Arrow"));
    layout->addWidget(from, 0, 0);
    layout->addWidget(to, 0, 1);
    layout->addWidget(line, 1, 0);
    layout->addWidget(arrow, 1, 1);
    layout->setRowStretch(2, 1);

    auto* fromGrid = new QGridLayout(from);
    AddEdit(fromGrid, "X :", kStartX, 0, 0);
    AddUnitLabel(fromGrid, kStartXUnit, 0, 2);
    AddEdit(fromGrid, "Y :", kStartY, 1, 0);
    AddUnitLabel(fromGrid, kStartYUnit, 1, 2);
    auto* toGrid = new QGridLayout(to);
    AddEdit(toGrid, "X :", kEndX, 0, 0);
    AddUnitLabel(toGrid, kEndXUnit, 0, 2);
    AddEdit(toGrid, "Y :", kEndY, 1, 0);
    AddUnitLabel(toGrid, kEndYUnit, 1, 2);

    auto* lineGrid = new QGridLayout(line);
    AddLineRows(lineGrid, line, m_styleCombo, kStyle, m_colourButton, kColour, m_weightCombo, kWeight);

    auto* arrowGrid = new QGridLayout(arrow);
    QComboBox* direction = m_directionCombo.CreateCombo(arrow, kDirection);
    arrowGrid->addWidget(BuddyCaption("&Direction:", direction), 0, 0);
    arrowGrid->addWidget(direction, 0, 1, 1, 2);
    QComboBox* type = m_typeCombo.CreateCombo(arrow, kType);
    arrowGrid->addWidget(BuddyCaption("&Type:", type), 1, 0);
    arrowGrid->addWidget(type, 1, 1, 1, 2);
    auto* angle = new QComboBox;
    angle->setObjectName(ControlName(kAngle));
    arrowGrid->addWidget(BuddyCaption("&Angle:", angle), 2, 0);
    arrowGrid->addWidget(angle, 2, 1, 1, 2);
    AddEdit(arrowGrid, "&Length:", kLength, 3, 0);
    auto* lengthUnit = new QLabel(QStringLiteral("cm"));
    lengthUnit->setObjectName(ControlName(kLengthUnit));
    arrowGrid->addWidget(lengthUnit, 3, 2);

    CoupleStyleAndWeight(m_styleCombo, m_weightCombo, *this);
    auto modified = [this] { SetModified(TRUE); };
    for (QComboBox* list : {direction, type, angle}) QObject::connect(list, &QComboBox::activated, page, modified);
    for (int id : {kStartX, kStartY, kEndX, kEndY, kLength})
        QObject::connect(ControlById<QLineEdit>(page, id), &QLineEdit::textEdited, page, modified);
}

void CArrowLinePage::OnShowPage()
{
    QWidget* page = GetWidget();
    for (int id : {kStartXUnit, kStartYUnit, kEndXUnit, kEndYUnit, kLengthUnit})
        ControlById<QLabel>(page, id)->setText(UnitLabel(m_unit));
    m_styleCombo.Fill(FALSE);
    m_styleCombo.SetCurSel(m_lineStyle);
    m_weightCombo.Fill();
    m_weightCombo.SetCurSel(m_weightIndex);
    for (int id : {kStartX, kStartY, kEndX, kEndY, kStartXUnit, kStartYUnit, kEndXUnit, kEndYUnit})
        ControlById<QWidget>(page, id)->setEnabled(m_pointsEditable != FALSE);
    m_directionCombo.SetItemHeights(kArrowItemHeight, kArrowItemHeight);
    m_typeCombo.SetItemHeights(kArrowItemHeight, kArrowItemHeight);
}

void CArrowLinePage::DoDataExchange(plat::DataExchange* dx)
{
    QWidget* page = GetWidget();
    auto* angle = ControlById<QComboBox>(page, kAngle);
    auto* length = ControlById<QLineEdit>(page, kLength);
    const bool save = dx->m_bSaveAndValidate;
    if (save) {
        m_lineStyle = m_styleCombo.GetCurSel();
        m_weightIndex = m_weightCombo.GetCurSel();
        m_typeIndex = m_typeCombo.GetCurSel();
    } else {
        m_styleCombo.SetCurSel(m_lineStyle);
        m_weightCombo.SetCurSel(m_weightIndex);
        m_typeCombo.SetCurSel(m_typeIndex);
    }
    ExchangePageDouble(dx, ControlById<QLineEdit>(page, kStartX), m_startX);
    ExchangePageDouble(dx, ControlById<QLineEdit>(page, kStartY), m_startY);
    ExchangePageDouble(dx, ControlById<QLineEdit>(page, kEndX), m_endX);
    ExchangePageDouble(dx, ControlById<QLineEdit>(page, kEndY), m_endY);

    if (!save) {
        m_colourButton.m_color = m_colour;
        if (QWidget* button = m_colourButton.GetWidget()) button->update();
        FillAngleList(angle);
        angle->setCurrentIndex(AngleItemOf(m_angle));
        length->setText(m_lengthPresent ? QString::fromStdString(FormatPageNumber(m_length)) : QString());
        m_directionCombo.FillWhenEmpty();
        m_directionCombo.SetCurSel(DirectionItemOf(m_arrowEnds));
        m_typeCombo.FillWhenEmpty();
        m_typeCombo.SetCurSel(m_arrowType >= 0 && m_arrowType <= 2 ? m_arrowType : -1);
        return;
    }
    m_colour = m_colourButton.m_color;
    m_angle = AngleOfItem(angle->currentIndex());
    const std::string lengthText = length->text().toStdString();
    m_lengthPresent = lengthText.empty() ? FALSE : TRUE;
    m_length = LeadingNumber(lengthText);
    dx->PrepareCtrl(plat::HandleFromWidget(length));
    const bool outside = m_length < m_minLength || m_length > m_maxLength;
    // One line needs a length; a selection may leave it empty to keep each line's own.
    if (m_pointsEditable ? (outside || !m_lengthPresent) : (m_lengthPresent && outside))
        FailPageRange(dx, m_minLength, m_maxLength, m_unit);
    if (m_pointsEditable) {
        CheckPageRange(dx, m_startX, m_minX, m_maxX, m_unit);
        CheckPageRange(dx, m_startY, m_minY, m_maxY, m_unit);
        CheckPageRange(dx, m_endX, m_minX, m_maxX, m_unit);
        CheckPageRange(dx, m_endY, m_minY, m_maxY, m_unit);
    }
    m_arrowEnds = EndsOfDirectionItem(m_directionCombo.GetCurSel());
    const int type = m_typeCombo.GetCurSel();
    m_arrowType = type >= 0 && type <= 2 ? type : -1;
}
