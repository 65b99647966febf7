/*
 * Edits a set of working options held in the dialog's public members. BuildControls creates the
 * controls and then loads them from the members; OnOK runs the same DoDataExchange in the other
 * direction to read them back. The guide-line colour takes a separate path: it is copied into the
 * colour button after the controls are built and copied out only once the exchange has succeeded.
 */
#include "designer/pages/COptionsDlg.h"

#include "common/ResourceStrings.h"
#include "designer/pages/DialogData.h"
#include "designer/pages/PageExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr UINT kOptionsInchesName = 40003;
constexpr UINT kOptionsCentimetresName = 40004;

// The unit names come into a buffer of this size.
constexpr UINT kOptionsUnitNameBuffer = 100;

QString OptionsUnitItemText(UINT id)
{
    // Zero-filled, so the item text is empty if the load writes nothing.
    char buffer[kOptionsUnitNameBuffer] = {};
    LoadResourceString(id, buffer, kOptionsUnitNameBuffer);
    return QString::fromUtf8(buffer);
}

} // namespace

COptionsDlg::COptionsDlg(plat::HWND parent) : CQorDialog(162, parent, "COptionsDlg") {}

void COptionsDlg::BuildControls(QDialog* dialog)
{
    dialog->setWindowTitle(QObject::tr("Options"));
    auto* layout = new QVBoxLayout(dialog);
    auto* view = new QGroupBox(QObject::tr("View"), dialog);
    auto* viewLayout = new QVBoxLayout(view);
    const std::pair<int, const char*> checks[] = {{kQuickViewCheck, "&Quick view"},
                                                  {kMeasureLineCheck, "&Measure lines"},
                                                  {kQuickEditCheck, "Quick &edit"},
                                                  {kShowBackgroundCheck, "Show &backgrounds"}};
    for (const auto& [id, label] : checks) {
        auto* box = new QCheckBox(QObject::tr(label), view);
        box->setObjectName(QString::number(id));
        viewLayout->addWidget(box);
    }
    layout->addWidget(view);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    auto* units = new QComboBox(dialog);
    units->setObjectName(QString::number(kUnitCombo));
    // The item order is the meaning of m_unitIndex: 0 inches, 1 centimetres. It is the reverse of
    // m_docUnit, where 0 is centimetres and 1 inches, so the two values must not be exchanged for
    // one another.
    units->addItem(OptionsUnitItemText(kOptionsInchesName));
    units->addItem(OptionsUnitItemText(kOptionsCentimetresName));
    grid->addWidget(BuddyLabel(QObject::tr("Measurement &unit:"), units), 0, 0);
    grid->addWidget(units, 0, 1, 1, 2);
    auto* snap = new QLineEdit(dialog);
    snap->setObjectName(QString::number(kSnapEdit));
    grid->addWidget(BuddyLabel(QObject::tr("Guide-line &snap distance:"), snap), 1, 0);
    grid->addWidget(snap, 1, 1);
    // The label names the document's unit, in which the snap distance is given, and does not
    // follow the unit combo.
    auto* unitName = new QLabel(QString::fromLatin1(LengthUnitName(m_docUnit)), dialog);
    unitName->setObjectName(QString::number(kUnitName));
    grid->addWidget(unitName, 1, 2);
    m_colorButton.CreateButton(dialog, kColorButton);
    grid->addWidget(BuddyLabel(QObject::tr("Guide-line &colour:"), m_colorButton.GetWidget()), 2, 0);
    grid->addWidget(m_colorButton.GetWidget(), 2, 1);
    AddStandardButtons(dialog);

    // The exchange comes last because DoDataExchange needs every control it looks up to exist
    // already.
    m_colorButton.m_color = static_cast<LONG>(m_crGuideColor);
    ExchangeDialogData(dialog, false, [this](plat::DataExchange* dx) { DoDataExchange(dx); });
}

void COptionsDlg::DoDataExchange(plat::DataExchange* dx)
{
    const std::pair<int, BOOL*> checks[] = {{kQuickViewCheck, &m_quickView},
                                            {kMeasureLineCheck, &m_measureLine},
                                            {kQuickEditCheck, &m_quickEdit},
                                            {kShowBackgroundCheck, &m_showBackground}};
    for (const auto& [id, value] : checks) ExchangeCheck(dx, Item<QCheckBox>(id), *value);
    ExchangeComboIndex(dx, Item<QComboBox>(kUnitCombo), m_unitIndex);
    ExchangeDouble(dx, Item<QLineEdit>(kSnapEdit), m_dSnapDistance);
    // Follows ExchangeDouble so that, when reading back, the limits are applied to the value just
    // entered.
    ValidateLength(dx, m_dSnapDistance, m_dMinSnap, m_dMaxSnap, m_docUnit);
}

bool COptionsDlg::OnOK()
{
    // A failed exchange returns before the colour is taken, so m_crGuideColor keeps its old value.
    if (!ExchangeDialogData(Dialog(), true, [this](plat::DataExchange* dx) { DoDataExchange(dx); })) return false;
    m_crGuideColor = static_cast<COLORREF>(m_colorButton.m_color);
    return true;
}
