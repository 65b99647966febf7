/*
 * Lays out the curve page and moves its values between the member variables and the controls.
 * BuildControls makes the widgets and their signal handlers, OnShowPage fills the style and weight
 * lists, and DoDataExchange copies in either direction. UpdateFillControls derives which fill
 * buttons are usable from the closing box and the pattern button, so each path that can change one
 * of those two ends by calling it: a click, a picker notification or a data exchange.
 */
#include "addins/oddments/pages/CArchLinePropPage.h"

#include "addins/oddments/AddInStrings.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

// Notification code expected in the high word of WM_COMMAND; WindowProc reacts to it for the
// pattern button.
constexpr UINT kCurvePickerChanged = 1000;
// Pattern key for which UpdateFillControls keeps the pattern colour button disabled.
constexpr int32_t kNoPattern = 16;

} // namespace

CArchLinePropPage::CArchLinePropPage() : CLinePageBase(kTemplateId, "ArchLine", kHelpTopic) {}

void CArchLinePropPage::BuildControls()
{
    QWidget* page = GetWidget();
    auto* layout = new QGridLayout(page);
    auto* line = new QGroupBox(QStringLiteral("Line"));
    auto* pattern = new QGroupBox(QStringLiteral("Pattern"));
    layout->addWidget(line, 0, 0);
    layout->addWidget(pattern, 0, 1);
    // The pattern group shows a swatch and a pattern name: it takes the spare width.
    layout->setColumnStretch(1, 1);

    auto* lineGrid = new QGridLayout(line);
    AddLineRows(lineGrid, line, m_styleCombo, kStyle, m_lineColourButton, kLineColour, m_weightCombo, kWeight);

    auto* patternGrid = new QGridLayout(pattern);
    m_patternButton.CreateButton(pattern, kPattern);
    patternGrid->addWidget(BuddyCaption("&Pattern:", m_patternButton.GetWidget()), 0, 0);
    patternGrid->addWidget(m_patternButton.GetWidget(), 0, 1);
    m_patternColourButton.CreateButton(pattern, kPatternColour);
    patternGrid->addWidget(BuddyCaption("Patter&n color:", m_patternColourButton.GetWidget()), 1, 0);
    patternGrid->addWidget(m_patternColourButton.GetWidget(), 1, 1);
    m_fillColourButton.CreateButton(pattern, kFillColour);
    patternGrid->addWidget(BuddyCaption("&Fill color:", m_fillColourButton.GetWidget()), 2, 0);
    patternGrid->addWidget(m_fillColourButton.GetWidget(), 2, 1);

    auto* type = new QComboBox;
    type->setObjectName(ControlName(kCurveType));
    type->addItems({QStringLiteral("Type1"), QStringLiteral("Type2")});
    auto* types = new QHBoxLayout;
    types->addWidget(BuddyCaption("&Type:", type));
    types->addWidget(type, 1);
    layout->addLayout(types, 1, 0);
    auto* closed = new QCheckBox(QStringLiteral("CloseLine"));
    closed->setObjectName(ControlName(kClosed));
    layout->addWidget(closed, 1, 1);
    layout->setRowStretch(2, 1);

    CoupleStyleAndWeight(m_styleCombo, m_weightCombo, *this);
    // activated and clicked report user actions only, so the values that DoDataExchange sets from
    // code do not mark the page as modified.
    QObject::connect(type, &QComboBox::activated, page, [this] { SetModified(TRUE); });
    QObject::connect(closed, &QCheckBox::clicked, page, [this] {
        UpdateFillControls();
        SetModified(TRUE);
    });
}

void CArchLinePropPage::OnShowPage()
{
    // Each list is filled before its index is set, since an index can only be selected once its
    // item exists.
    m_styleCombo.Fill(FALSE);
    m_styleCombo.SetCurSel(m_lineStyle);
    m_weightCombo.Fill();
    m_weightCombo.SetCurSel(m_weightIndex);
    m_fillColourButton.m_caption = AddInString(kStrNoFill);
    m_fillColourButton.m_font = GetWidget()->font();
    UpdateFillControls();
}

void CArchLinePropPage::UpdateFillControls()
{
    QWidget* page = GetWidget();
    if (!page) return;
    // The mixed state counts as closed: with m_closed 2 the box is partially checked and the fill
    // buttons stay enabled, so a fill can still be chosen for a selection of open and closed
    // curves.
    const bool closed = ControlById<QCheckBox>(page, kClosed)->checkState() != Qt::Unchecked;
    m_fillColourButton.GetWidget()->setEnabled(closed);
    m_patternButton.GetWidget()->setEnabled(closed);
    m_patternColourButton.GetWidget()->setEnabled(closed && m_patternButton.m_key != kNoPattern);
}

void CArchLinePropPage::DoDataExchange(plat::DataExchange* dx)
{
    QWidget* page = GetWidget();
    auto* type = ControlById<QComboBox>(page, kCurveType);
    auto* closed = ControlById<QCheckBox>(page, kClosed);
    if (dx->m_bSaveAndValidate) {
        m_lineStyle = m_styleCombo.GetCurSel();
        m_weightIndex = m_weightCombo.GetCurSel();
        // An empty selection reads back as -1, so a curve type the user never chose returns as the
        // same marker that was loaded.
        m_curveType = type->currentIndex();
        const Qt::CheckState state = closed->checkState();
        m_closed = state == Qt::PartiallyChecked ? 2 : state == Qt::Checked ? 1 : 0;
        m_lineColour = m_lineColourButton.m_color;
        m_patternColour = m_patternColourButton.m_color;
        m_fillColour = m_fillColourButton.m_color;
        m_pattern = m_patternButton.m_key;
    } else {
        m_styleCombo.SetCurSel(m_lineStyle);
        m_weightCombo.SetCurSel(m_weightIndex);
        type->setCurrentIndex(m_curveType);
        // Curves that differ show the mixed state, which a click leaves.
        closed->setTristate(m_closed == 2);
        // Inverse of the mapping in the save branch: 2 gives partially checked, 0 unchecked and
        // any other value checked, which saves as 1.
        closed->setCheckState(m_closed == 2 ? Qt::PartiallyChecked : m_closed ? Qt::Checked : Qt::Unchecked);
        m_lineColourButton.m_color = m_lineColour;
        m_patternColourButton.m_color = m_patternColour;
        m_fillColourButton.m_color = m_fillColour;
        m_patternButton.m_key = m_pattern;
    }
    // Needed after loading, because setting the check state from code emits no clicked signal and
    // the buttons would keep the state of the previous selection.
    UpdateFillControls();
}

plat::LRESULT CArchLinePropPage::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // A newly picked pattern can switch the pattern colour button on or off. The message still
    // goes on to the base class, which gets every message whether or not it was used here.
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == kCurvePickerChanged && plat::LOWORD(wParam) == kPattern)
        UpdateFillControls();
    return CLinePageBase::WindowProc(message, wParam, lParam);
}
