#include "addins/oddments/pages/CCircleLinePropPage.h"

#include "addins/oddments/pages/DialogLayout.h"
#include "platform/ui/WindowApi.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// At most 32 characters of a field are read as a number.
constexpr qsizetype kDiameterTextLimit = 32;

// A diameter as its field shows it; a mixed one (negative) shows an empty field.
QString ShownDiameter(double value) { return value >= 0 ? QString::fromStdString(FormatPageNumber(value)) : QString(); }

// A field left as it was filled keeps its value as it is: only a diameter the user typed is
// read back and checked.
void ExchangeDiameter(plat::DataExchange* dx, QLineEdit* edit, double& value, double min, double max, int unit)
{
    dx->PrepareCtrl(plat::HandleFromWidget(edit));
    if (!dx->m_bSaveAndValidate) {
        edit->setText(ShownDiameter(value));
        return;
    }
    if (edit->text() == ShownDiameter(value)) return;
    value = LeadingNumber(edit->text().left(kDiameterTextLimit).toStdString());
    CheckPageRange(dx, value, min, max, unit);
}

} // namespace

CCircleLinePropPage::CCircleLinePropPage() : CLinePageBase(kTemplateId, "Diameter", kHelpTopic) {}

void CCircleLinePropPage::BuildControls()
{
    QWidget* page = GetWidget();
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("Diameter"));
    layout->addWidget(group);
    layout->addStretch(1);
    auto* grid = new QGridLayout(group);
    const struct {
        const char* label;
        int edit;
        int unit;
    } rows[] = {{"Length1", kDiameter1, kUnit1}, {"Length2", kDiameter2, kUnit2}};
    int row = 0;
    for (const auto& r : rows) {
        auto* edit = new QLineEdit;
        edit->setObjectName(ControlName(r.edit));
        auto* caption = new QLabel(QString::fromUtf8(r.label));
        caption->setBuddy(edit);
        auto* unit = new QLabel(QStringLiteral("cm"));
        unit->setObjectName(ControlName(r.unit));
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(unit, row, 2);
        QObject::connect(edit, &QLineEdit::textEdited, page, [this] { SetModified(TRUE); });
        ++row;
    }
    grid->setColumnStretch(3, 1);
}

void CCircleLinePropPage::OnShowPage()
{
    for (int id : {kUnit1, kUnit2}) ControlById<QLabel>(GetWidget(), id)->setText(UnitLabel(m_unit));
}

void CCircleLinePropPage::DoDataExchange(plat::DataExchange* dx)
{
    QWidget* page = GetWidget();
    ExchangeDiameter(dx, ControlById<QLineEdit>(page, kDiameter1), m_diameter1, m_minimum, m_maximum, m_unit);
    ExchangeDiameter(dx, ControlById<QLineEdit>(page, kDiameter2), m_diameter2, m_minimum, m_maximum, m_unit);
}
