/*
 * Runs a property page for a line's pen, its arrow head and its rounded corners. BuildControls
 * names controls by id and the other methods find them again through ControlById, so the ids must
 * agree. DoDataExchange carries values one way per call, into the controls or back into the
 * members, while OnShowPage refreshes the unit labels, the lists and the enabling of the size
 * field.
 */
#include "addins/oddments/pages/CAnnotationLinePage.h"

#include "addins/oddments/pages/DialogLayout.h"
#include "platform/ui/WindowApi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kAnnotationItemHeight = 15;

} // namespace

CAnnotationLinePage::CAnnotationLinePage() : CHeadedLinePage(kTemplateId, "Annotation line", kHelpTopic)
{
    // While a dialog runs over the sheet the page takes no input.
    DisableDuringModalState();
}

void CAnnotationLinePage::BuildControls()
{
    QWidget* page = GetWidget();
    auto* layout = new QGridLayout(page);
    auto* line = new QGroupBox(QStringLiteral("Line"));
    auto* arrow = new QGroupBox(QStringLiteral("Arrow"));
    layout->addWidget(line, 0, 0);
    layout->addWidget(arrow, 0, 1);

    auto* lineGrid = new QGridLayout(line);
    AddLineRows(lineGrid, line, m_styleCombo, kStyle, m_colourButton, kColour, m_weightCombo, kWeight);

    auto* arrowGrid = new QGridLayout(arrow);
    QComboBox* type = m_typeCombo.CreateCombo(arrow, kType);
    arrowGrid->addWidget(BuddyCaption("&Type:", type), 0, 0);
    // Spans two columns because the length row below needs a third one for its unit.
    arrowGrid->addWidget(type, 0, 1, 1, 2);
    auto* angle = new QComboBox;
    angle->setObjectName(ControlName(kAngle));
    arrowGrid->addWidget(BuddyCaption("A&ngle:", angle), 1, 0);
    arrowGrid->addWidget(angle, 1, 1, 1, 2);
    // Made without a parent; adding it to the group box's layout makes the box its owner, which
    // deletes it later.
    auto* length = new QLineEdit;
    length->setObjectName(ControlName(kLength));
    arrowGrid->addWidget(BuddyCaption("&Length:", length), 2, 0);
    arrowGrid->addWidget(length, 2, 1);
    auto* lengthUnit = new QLabel(QStringLiteral("cm"));
    lengthUnit->setObjectName(ControlName(kLengthUnit));
    arrowGrid->addWidget(lengthUnit, 2, 2);

    auto* corners = new QGridLayout;
    layout->addLayout(corners, 1, 0, 1, 2);
    auto* round = new QCheckBox(QStringLiteral("&Round Corner"));
    round->setObjectName(ControlName(kRoundCorner));
    corners->addWidget(round, 0, 0);
    auto* size = new QLineEdit;
    size->setObjectName(ControlName(kSize));
    corners->addWidget(BuddyCaption("Si&ze:", size), 0, 1);
    corners->addWidget(size, 0, 2);
    auto* sizeUnit = new QLabel(QStringLiteral("cm"));
    sizeUnit->setObjectName(ControlName(kSizeUnit));
    corners->addWidget(sizeUnit, 0, 3);
    // Spare height goes to the empty row 2, which keeps the controls together at the top.
    layout->setRowStretch(2, 1);

    CoupleStyleAndWeight(m_styleCombo, m_weightCombo, *this);
    auto modified = [this] { SetModified(TRUE); };
    // activated and textEdited fire for user actions and not for values set by code, so filling
    // the page does not mark it modified. With page as the context object, the connections end
    // when it is destroyed.
    for (QComboBox* list : {type, angle}) QObject::connect(list, &QComboBox::activated, page, modified);
    for (QLineEdit* edit : {length, size}) QObject::connect(edit, &QLineEdit::textEdited, page, modified);
    QObject::connect(round, &QCheckBox::clicked, page, [this] { ApplyRoundCornerRule(); });
}

void CAnnotationLinePage::OnShowPage()
{
    QWidget* page = GetWidget();
    // Replaces the initial cm with the label of the unit in use.
    for (int id : {kLengthUnit, kSizeUnit}) ControlById<QLabel>(page, id)->setText(UnitLabel(m_unit));
    // clicked is not emitted when code sets the check state, so the enabling has to be worked out
    // again here.
    ApplyRoundCornerRule();
    m_styleCombo.Fill(FALSE);
    // The list is filled first, since a selection needs its entry to exist.
    m_styleCombo.SetCurSel(m_lineStyle);
    m_weightCombo.Fill();
    m_weightCombo.SetCurSel(m_weightIndex);
    m_typeCombo.SetItemHeights(kAnnotationItemHeight, kAnnotationItemHeight);
}

void CAnnotationLinePage::ApplyRoundCornerRule()
{
    QWidget* page = GetWidget();
    // The mixed state counts as on, so the size stays editable when the selected lines differ.
    const bool on = ControlById<QCheckBox>(page, kRoundCorner)->checkState() != Qt::Unchecked;
    for (int id : {kSize, kSizeUnit}) ControlById<QWidget>(page, id)->setEnabled(on);
}

void CAnnotationLinePage::DoDataExchange(plat::DataExchange* dx)
{
    QWidget* page = GetWidget();
    auto* angle = ControlById<QComboBox>(page, kAngle);
    auto* length = ControlById<QLineEdit>(page, kLength);
    auto* size = ControlById<QLineEdit>(page, kSize);
    auto* round = ControlById<QCheckBox>(page, kRoundCorner);
    // Stands before the branch because it serves both directions and is told which one by the
    // flag.
    ExchangeLineLists(dx->m_bSaveAndValidate);
    if (!dx->m_bSaveAndValidate) {
        // Several lines may differ: the box then offers the mixed state.
        round->setTristate(!m_singleSelection);
        round->setCheckState(m_roundCorners == 2 ? Qt::PartiallyChecked : m_roundCorners ? Qt::Checked : Qt::Unchecked);
        // A missing size shows as an empty field, which keeps it distinct from a size of 0.
        size->setText(m_sizePresent ? QString::fromStdString(FormatPageNumber(m_size)) : QString());
        ShowHead(angle, length);
        return;
    }
    const Qt::CheckState state = round->checkState();
    // Reverses the mapping used for loading: mixed is 2, checked 1 and unchecked 0. Testing for a
    // nonzero value would therefore take mixed for on.
    m_roundCorners = state == Qt::PartiallyChecked ? 2 : state == Qt::Checked ? 1 : 0;
    const bool single = m_singleSelection != FALSE;
    TakeHead(dx, angle, length, single);
    ExchangeLimitedLength(dx, size, single, m_minSize, m_maxSize, m_unit, m_size, m_sizePresent);
    TakeArrowType();
}
