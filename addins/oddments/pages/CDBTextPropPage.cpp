/*
 * Edits an option group, an on-value, an off-value and a circle flag through three editable lists
 * and a check box. OnInitDialog builds the controls, loads the members and then fills the lists;
 * DoDataExchange moves values between members and controls in both directions. OnApply saves
 * first, then adds newly typed texts to the lists, and leaves the rest to the base class. Texts
 * are compared without regard to case throughout.
 */
#include "addins/oddments/pages/CDBTextPropPage.h"

#include "addins/oddments/AddInStrings.h"
#include "addins/oddments/circletext/CircleTextRecord.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "platform/core/CodePage.h"
#include "platform/ui/WindowApi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

bool ListsText(const QComboBox* combo, const QString& text)
{
    return combo->findText(text, Qt::MatchFixedString) >= 0; // without regard to case
}

// Adds the texts and keeps the list in the order a sorted combo box shows (without regard
// to case); the text shown stays.
void AddSorted(QComboBox* combo, const QStringList& texts)
{
    const QString shown = combo->currentText();
    // New texts go in front, and the stable sort keeps them ahead of entries that differ just in
    // case: adding "yes" to a list with "YES" puts "yes" first. Duplicates aren't removed, so
    // OnApply asks ListsText beforehand.
    QStringList items = texts;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    std::stable_sort(items.begin(), items.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Rebuilding the list changes the edit text for a moment, which would otherwise mark the page
    // as modified.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(items);
    // Adding items to an empty combo box selects the first one; this undoes that before the former
    // text is put back.
    combo->setCurrentIndex(-1);
    combo->setEditText(shown);
}

QStringList QtTexts(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts) list << QString::fromStdString(text);
    return list;
}

// Moves one text between a combo box and its member, in the direction set by m_bSaveAndValidate.
void ExchangeComboText(plat::DataExchange* dx, QComboBox* combo, std::string& value)
{
    dx->PrepareCtrl(plat::HandleFromWidget(combo));
    if (dx->m_bSaveAndValidate) {
        // The limit counts UTF-8 bytes, not characters; an accented letter such as "é" takes two.
        value = plat::TruncateUtf8(combo->currentText().toStdString(), kCircleTextMaxBytes);
        return;
    }
    // Differing values are shown as an empty field with no entry selected.
    if (value == CDBTextPropPage::kMixed) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
        return;
    }
    const QString text = QString::fromStdString(value);
    const int index = combo->findText(text, Qt::MatchFixedString);
    if (index >= 0) combo->setCurrentIndex(index);
    // Set after the index, so the field shows the value in its own spelling: "yes" stays "yes"
    // even when the list has "YES".
    combo->setEditText(text);
}

} // namespace

CDBTextPropPage::CDBTextPropPage()
    : CLinePageBase(kTemplateId, "CircleText", kHelpTopic), m_group(AddInString(kStrNull))
{
}

void CDBTextPropPage::BuildControls()
{
    QWidget* page = GetWidget();
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const struct {
        const char* label;
        int id;
    } rows[] = {{"Option &Group:", kGroup}, {"O&n-Value:", kOnValue}, {"O&ff-Value:", kOffValue}};
    int row = 0;
    for (const auto& r : rows) {
        auto* combo = new QComboBox;
        combo->setObjectName(ControlName(r.id));
        combo->setEditable(true);
        // Pressing Enter doesn't add the typed text to the list; OnApply does that once the values
        // are saved.
        combo->setInsertPolicy(QComboBox::NoInsert);
        auto* caption = new QLabel(QString::fromUtf8(r.label));
        caption->setBuddy(combo);
        grid->addWidget(caption, row, 0);
        grid->addWidget(combo, row, 1);
        // This signal also comes when the program sets the text, so OnInitDialog clears the
        // modified mark at its end.
        QObject::connect(combo, &QComboBox::editTextChanged, page, [this] { SetModified(TRUE); });
        ++row;
    }
    grid->setColumnStretch(1, 1);
    auto* circle = new QCheckBox(QStringLiteral("&Circle"));
    circle->setObjectName(ControlName(kCircle));
    layout->addWidget(circle);
    layout->addStretch(1);
    QObject::connect(circle, &QCheckBox::stateChanged, page, [this] { SetModified(TRUE); });
}

BOOL CDBTextPropPage::OnInitDialog()
{
    BuildControls();
    // Loads the texts before the lists are filled, which works because AddSorted keeps the text
    // shown.
    UpdateData(false);
    QWidget* page = GetWidget();
    auto* group = ControlById<QComboBox>(page, kGroup);
    auto* on = ControlById<QComboBox>(page, kOnValue);
    auto* off = ControlById<QComboBox>(page, kOffValue);
    AddSorted(group, QStringList{QString::fromStdString(AddInString(kStrNull))} + QtTexts(m_groups));
    AddSorted(on, QtTexts(m_onValues));
    AddSorted(off, QtTexts(m_offValues));
    // The lists' first entries replace the on- and off-value loaded before.
    for (QComboBox* combo : {on, off})
        if (combo->count() > 0) combo->setCurrentIndex(0);
    // An empty group name is replaced by the null text, and the controls are loaded again to show
    // it.
    if (m_group.empty()) {
        m_group = AddInString(kStrNull);
        UpdateData(false);
    }
    auto* circle = ControlById<QCheckBox>(page, kCircle);
    // The third state is offered only if the flag starts out mixed; otherwise the box has just on
    // and off.
    circle->setTristate(m_circle == kCircleMixed);
    if (m_circle == kCircleMixed) circle->setCheckState(Qt::PartiallyChecked);
    SetModified(FALSE);
    return TRUE;
}

void CDBTextPropPage::DoDataExchange(plat::DataExchange* dx)
{
    QWidget* page = GetWidget();
    ExchangeComboText(dx, ControlById<QComboBox>(page, kGroup), m_group);
    ExchangeComboText(dx, ControlById<QComboBox>(page, kOffValue), m_offValue);
    ExchangeComboText(dx, ControlById<QComboBox>(page, kOnValue), m_onValue);
    auto* circle = ControlById<QCheckBox>(page, kCircle);
    dx->PrepareCtrl(plat::HandleFromWidget(circle));
    if (dx->m_bSaveAndValidate)
        m_circle = circle->checkState() == Qt::PartiallyChecked ? kCircleMixed : circle->isChecked() ? 1 : 0;
    else
        circle->setCheckState(m_circle == kCircleMixed ? Qt::PartiallyChecked
                              : m_circle != 0          ? Qt::Checked
                                                       : Qt::Unchecked);
}

BOOL CDBTextPropPage::OnApply()
{
    // If the exchange fails, the page refuses to apply before the lists or the base class are
    // touched.
    if (!UpdateData(true)) return FALSE;
    QWidget* page = GetWidget();
    if (auto* group = ControlById<QComboBox>(page, kGroup)) {
        const QString text = QString::fromStdString(m_group);
        if (!m_group.empty() && !ListsText(group, text)) AddSorted(group, {text});
    }
    const std::pair<int, const std::string*> values[] = {{kOnValue, &m_onValue}, {kOffValue, &m_offValue}};
    // A value typed for the first time joins its list, so it can be picked later. AddSorted blocks
    // the signals, so this doesn't count as an edit.
    for (const auto& [id, value] : values)
        if (auto* combo = ControlById<QComboBox>(page, id))
            if (!ListsText(combo, QString::fromStdString(*value))) AddSorted(combo, {QString::fromStdString(*value)});
    return CLinePageBase::OnApply();
}
