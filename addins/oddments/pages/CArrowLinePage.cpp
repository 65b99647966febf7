/*
 * Builds the arrow line page and exchanges its end points, line attributes and head settings with
 * the member variables. The members have to be set before the page is shown: OnShowPage takes the
 * unit, the line list selections and the editability of the points from them, and DoDataExchange
 * loads the rest. On saving, DoDataExchange reads the edits first and then checks the ranges on
 * the values just read. Two small functions translate between arrow ends and list items.
 */
#include "addins/oddments/pages/CArrowLinePage.h"

#include "addins/oddments/pages/DialogLayout.h"
#include "platform/ui/WindowApi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kArrowItemHeight = 15;

// The edit is created without a parent; adding it to the grid hands it to the widget that owns the
// layout. The object name made from the id is what ControlById later finds it by.
QLineEdit* AddEdit(QGridLayout* grid, const char* label, int id, int row, int column)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(ControlName(id));
    grid->addWidget(BuddyCaption(label, edit), row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

// The text is only a starting value, which OnShowPage replaces with the label of the current unit.
QLabel* AddUnitLabel(QGridLayout* grid, int id, int row, int column)
{
    auto* unit = new QLabel(QStringLiteral("inch"));
    unit->setObjectName(ControlName(id));
    grid->addWidget(unit, row, column);
    return unit;
}

} // namespace

// Any value other than 1, 2 or 3 gives -1, which selects nothing; this is how ends 0, a selection
// with differing directions, appears as a blank list.
int DirectionItemOf(int32_t ends) { return ends == 3 ? 0 : ends == 1 ? 1 : ends == 2 ? 2 : -1; }

// Exact inverse of DirectionItemOf for its four results. A blank list (-1) becomes ends 0 again,
// so an untouched mixed selection survives the round trip: 0 to -1 to 0, just as 3 goes to item 0
// and back to 3.
int32_t EndsOfDirectionItem(int item) { return item == 0 ? 3 : item == 1 ? 1 : item == 2 ? 2 : 0; }

CArrowLinePage::CArrowLinePage() : CHeadedLinePage(kTemplateId, "Arrow line", kHelpTopic)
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
    arrowGrid->addWidget(BuddyCaption("A&ngle:", angle), 2, 0);
    arrowGrid->addWidget(angle, 2, 1, 1, 2);
    AddEdit(arrowGrid, "&Length:", kLength, 3, 0);
    auto* lengthUnit = new QLabel(QStringLiteral("cm"));
    lengthUnit->setObjectName(ControlName(kLengthUnit));
    arrowGrid->addWidget(lengthUnit, 3, 2);

    CoupleStyleAndWeight(m_styleCombo, m_weightCombo, *this);
    auto modified = [this] { SetModified(TRUE); };
    // activated and textEdited fire for user input only, so filling the lists and edits from code
    // leaves the page unmodified.
    for (QComboBox* list : {direction, type, angle}) QObject::connect(list, &QComboBox::activated, page, modified);
    for (int id : {kStartX, kStartY, kEndX, kEndY, kLength})
        QObject::connect(ControlById<QLineEdit>(page, id), &QLineEdit::textEdited, page, modified);
}

void CArrowLinePage::OnShowPage()
{
    QWidget* page = GetWidget();
    // The unit is applied on each showing, not when the controls are built, so a page that is
    // shown again follows the current m_unit.
    for (int id : {kStartXUnit, kStartYUnit, kEndXUnit, kEndYUnit, kLengthUnit})
        ControlById<QLabel>(page, id)->setText(UnitLabel(m_unit));
    m_styleCombo.Fill(FALSE);
    m_styleCombo.SetCurSel(m_lineStyle);
    m_weightCombo.Fill();
    m_weightCombo.SetCurSel(m_weightIndex);
    // The coordinates and their unit labels are enabled together, and only while m_pointsEditable
    // is set; otherwise the points are displayed but cannot be typed over.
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
    ExchangeLineLists(save);
    ExchangePageDouble(dx, ControlById<QLineEdit>(page, kStartX), m_startX);
    ExchangePageDouble(dx, ControlById<QLineEdit>(page, kStartY), m_startY);
    ExchangePageDouble(dx, ControlById<QLineEdit>(page, kEndX), m_endX);
    ExchangePageDouble(dx, ControlById<QLineEdit>(page, kEndY), m_endY);

    if (!save) {
        // The items must exist before one can be selected. Later loads find the list filled and
        // add nothing, so the exchange can run repeatedly.
        m_directionCombo.FillWhenEmpty();
        m_directionCombo.SetCurSel(DirectionItemOf(m_arrowEnds));
        ShowHead(angle, length);
        return;
    }
    // One line needs a length; a selection may leave it empty to keep each line's own.
    TakeHead(dx, angle, length, m_pointsEditable != FALSE);
    // Both ends share one pair of limits per axis: m_minX to m_maxX holds for start and end alike.
    // With the points not editable the check is skipped, since the user could not correct a value
    // in a disabled edit.
    if (m_pointsEditable) {
        CheckPageRange(dx, m_startX, m_minX, m_maxX, m_unit);
        CheckPageRange(dx, m_startY, m_minY, m_maxY, m_unit);
        CheckPageRange(dx, m_endX, m_minX, m_maxX, m_unit);
        CheckPageRange(dx, m_endY, m_minY, m_maxY, m_unit);
    }
    // Stored after the range checks, from the same list that the load branch set.
    m_arrowEnds = EndsOfDirectionItem(m_directionCombo.GetCurSel());
    TakeArrowType();
}
