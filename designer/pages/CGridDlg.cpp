/*
 * Builds the grid settings dialog and moves its values between the controls and the public
 * members. The opener sets the members first, since the unit labels and starting values are taken
 * from them while the controls are built. DoDataExchange serves both directions for the checks and
 * spacings, while the colour is copied separately through the button.
 */
#include "designer/pages/CGridDlg.h"

#include "designer/pages/DialogData.h"
#include "designer/pages/PageExchange.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

CGridDlg::CGridDlg(plat::HWND parent) : CQorDialog(153, parent, "CGridDlg") {}

void CGridDlg::BuildControls(QDialog* dialog)
{
    dialog->setWindowTitle(QObject::tr("Grid"));
    auto* layout = new QVBoxLayout(dialog);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    auto* show = new QCheckBox(QObject::tr("&Show grid"), dialog);
    show->setObjectName(QString::number(kShowCheck));
    grid->addWidget(show, 0, 0, 1, 3);
    // Each entry makes one row: horizontal goes to row 1 and vertical to row 2, which leaves row
    // at 3 for the colour.
    const struct {
        int edit, unit, snap;
        const char *label, *snapLabel;
    } axes[] = {{kSpacingXEdit, kUnitNameX, kSnapXCheck, "&Horizontal spacing:", "Snap hori&zontally"},
                {kSpacingYEdit, kUnitNameY, kSnapYCheck, "&Vertical spacing:", "Snap verti&cally"}};
    int row = 1;
    for (const auto& axis : axes) {
        auto* edit = new QLineEdit(dialog);
        edit->setObjectName(QString::number(axis.edit));
        auto* unit = new QLabel(QString::fromLatin1(LengthUnitName(m_docUnit)), dialog);
        unit->setObjectName(QString::number(axis.unit));
        auto* snap = new QCheckBox(QObject::tr(axis.snapLabel), dialog);
        snap->setObjectName(QString::number(axis.snap));
        grid->addWidget(BuddyLabel(QObject::tr(axis.label), edit), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(unit, row, 2);
        grid->addWidget(snap, row, 3);
        ++row;
    }
    m_colorButton.CreateButton(dialog, kColorButton);
    grid->addWidget(BuddyLabel(QObject::tr("Co&lour:"), m_colorButton.GetWidget()), row, 0);
    grid->addWidget(m_colorButton.GetWidget(), row, 1);
    AddStandardButtons(dialog);

    m_colorButton.m_color = static_cast<LONG>(m_crGridColor);
    // Comes last because the exchange finds the controls by id, so all of them must exist by now.
    ExchangeDialogData(dialog, false, [this](plat::DataExchange* dx) { DoDataExchange(dx); });
}

void CGridDlg::DoDataExchange(plat::DataExchange* dx)
{
    const std::pair<int, BOOL*> checks[] = {
        {kShowCheck, &m_showGrid}, {kSnapXCheck, &m_snapX}, {kSnapYCheck, &m_snapY}};
    for (const auto& [id, value] : checks) ExchangeCheck(dx, Item<QCheckBox>(id), *value);
    ExchangeDouble(dx, Item<QLineEdit>(kSpacingXEdit), m_dSpacingX);
    // Each spacing is checked right after it is read, before the next field is touched. With
    // limits of 0.5 and 20, an entry of 25 is refused here.
    ValidateLength(dx, m_dSpacingX, m_dMinX, m_dMaxX, m_docUnit);
    ExchangeDouble(dx, Item<QLineEdit>(kSpacingYEdit), m_dSpacingY);
    ValidateLength(dx, m_dSpacingY, m_dMinY, m_dMaxY, m_docUnit);
}

// The exchange writes straight into the members, so a refused spacing can leave earlier ones
// already changed; they are final only after a true result. The colour is copied only once every
// check has passed.
bool CGridDlg::OnOK()
{
    if (!ExchangeDialogData(Dialog(), true, [this](plat::DataExchange* dx) { DoDataExchange(dx); })) return false;
    m_crGridColor = static_cast<COLORREF>(m_colorButton.m_color);
    return true;
}
