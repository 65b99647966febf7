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
    grid->addWidget(new QLabel(QObject::tr("&Style:"), dialog), 0, 0);
    grid->addWidget(m_styleCombo.CreateCombo(dialog, kCellBorderStyle), 0, 1);
    grid->addWidget(new QLabel(QObject::tr("&Width:"), dialog), 1, 0);
    grid->addWidget(m_widthCombo.CreateCombo(dialog, kCellBorderWidth), 1, 1);
    grid->addWidget(new QLabel(QObject::tr("&Colour:"), dialog), 2, 0);
    m_colourButton.CreateButton(dialog, kCellBorderColour);
    grid->addWidget(m_colourButton.GetWidget(), 2, 1);
    grid->setColumnStretch(1, 1);
    m_styleCombo.Fill(TRUE);
    m_styleCombo.SetCurSel(m_styleIndex);
    m_widthCombo.Fill();
    m_widthCombo.SetCurSel(m_widthIndex);
    m_colourButton.m_color = static_cast<LONG>(m_colour);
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
