/*
 * Lets the user choose the style, width and colour of a cell border line. The pickers start from
 * the public members, and OnOK writes the choices back to them, so a caller sets the members
 * before the controls are built and reads them after OK.
 */
#include "designer/pages/CCellBorderDlg.h"

#include "designer/pages/LineControls.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kCellBorderStyle = 1122;
constexpr int kCellBorderWidth = 1123;
constexpr int kCellBorderColour = 1098;

} // namespace

CCellBorderDlg::CCellBorderDlg(plat::HWND parent) : CQorDialog(157, parent, "CCellBorderDlg") {}

void CCellBorderDlg::BuildControls(QDialog* dialog)
{
    dialog->setWindowTitle(QObject::tr("Cell Border"));
    auto* grid = new QGridLayout(dialog);
    m_colourButton.CreateButton(dialog, kCellBorderColour);
    QWidget* controls[3] = {m_styleCombo.CreateCombo(dialog, kCellBorderStyle),
                            m_widthCombo.CreateCombo(dialog, kCellBorderWidth), m_colourButton.GetWidget()};
    const char* names[3] = {"&Style:", "&Width:", "&Colour:"};
    for (int row = 0; row < 3; ++row) {
        auto* caption = new QLabel(QObject::tr(names[row]), dialog);
        caption->setBuddy(controls[row]);
        controls[row]->setMinimumWidth(160);
        grid->addWidget(caption, row, 0);
        grid->addWidget(controls[row], row, 1);
    }
    grid->setColumnStretch(1, 1);
    // Each combo is filled before its selection is set, since an index needs entries to refer to.
    m_styleCombo.Fill(TRUE);
    m_styleCombo.SetCurSel(m_styleIndex);
    m_widthCombo.Fill();
    m_widthCombo.SetCurSel(m_widthIndex);
    m_colourButton.m_color = static_cast<LONG>(m_colour);
    // Connected once both selections are in place; the empty callback means this dialog adds no
    // reaction of its own.
    ConnectStyleAndWidth(m_styleCombo, m_widthCombo, [] {});
    AddStandardButtons(dialog);
}

bool CCellBorderDlg::OnOK()
{
    m_styleIndex = m_styleCombo.GetCurSel();
    m_widthIndex = m_widthCombo.GetCurSel();
    m_colour = static_cast<COLORREF>(m_colourButton.m_color);
    return true;
}
