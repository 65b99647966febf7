/*
 * Supplies the database side of the link page: the base asks for the path, has the columns loaded,
 * and then works with list rows only. LoadDataFields opens the file through a component created
 * for that call and fills the record-set chooser, the column list and m_dataKeys. The list and
 * m_dataKeys run in parallel, and LinksTo and WriteLink depend on that to turn a row into a column
 * key.
 */
#include "designer/pages/CAFLinkFieldsExPage.h"

#include "common/ComponentCreation.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "designer/pages/CAFFillModePage.h"
#include "designer/pages/DesignerServices.h"
#include "platform/com/ComPtr.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// The record-set chooser's first entry, searching every record set.
constexpr unsigned kAllRecordSetsString = 40084;

} // namespace

// 187 is the number CAFFillModePage::OnWizardNext returns for a database source.
CAFLinkFieldsExPage::CAFLinkFieldsExPage() : CAFLinkPageBase(187, "Auto-Fill Database Links") {}

void CAFLinkFieldsExPage::BuildSourceControls(QWidget* page, QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QObject::tr("&Record set:"), page);
    auto* combo = new QComboBox(page);
    combo->setObjectName(QString::number(kRecordSetCombo));
    label->setBuddy(combo);
    row->addWidget(label);
    row->addWidget(combo, 1);
    layout->addLayout(row);
    // The activated signal comes only from a choice by the user. Clearing and refilling the combo
    // in LoadDataFields therefore does not overwrite m_recordSetIndex.
    QObject::connect(combo, &QComboBox::activated, page, [this, combo](int index) {
        if (index >= 0) m_recordSetIndex = combo->itemData(index).toInt();
    });
}

std::string CAFLinkFieldsExPage::DataPathFromModePage() const
{
    // A missing page or one of another type gives an empty path, and LoadDataFields then leaves
    // the lists empty.
    const auto* mode = dynamic_cast<const CAFFillModePage*>(SiblingPage(2));
    return mode ? mode->m_databasePath : std::string();
}

void CAFLinkFieldsExPage::LoadDataFields()
{
    QListWidget* data = List(kDataFieldList);
    auto* combo = Item<QComboBox>(kRecordSetCombo);
    // Cleared ahead of the early returns, so after a failed load no keys of an earlier file
    // remain.
    m_dataKeys.clear();
    data->clear();
    combo->clear();
    if (m_dataPath.empty()) return;
    plat::ComPtr<IUnknown> component;
    plat::ComPtr<IDBRecordSet> records;
    plat::ComPtr<IDBStructure> structure;
    if (FAILED(CreateInternalDBComponent(component.Put())) || !component ||
        FAILED(component->QueryInterface(IID_IDBRecordSet, records.PutVoid())) ||
        FAILED(component->QueryInterface(IID_IDBStructure, structure.PutVoid())))
        return;
    if (FAILED(records->OpenFile(m_dataPath.c_str(), TRUE))) return;

    combo->addItem(QString::fromStdString(DesignerString(kAllRecordSetsString)), -1);
    const LONG sets = records->GetRecordSetCount();
    // The text counts from 1 and the stored value from 0: the third record set shows "3" and
    // carries 2.
    for (LONG set = 0; set < sets; ++set) combo->addItem(QString::number(set + 1), static_cast<int>(set));
    // The lookup goes by stored value, not by row. An index of 4 in a file with two record sets is
    // not found, so the first entry is selected and the index goes back to -1.
    const int chosen = combo->findData(m_recordSetIndex);
    combo->setCurrentIndex(chosen >= 0 ? chosen : 0);
    if (chosen < 0) m_recordSetIndex = -1;

    const LONG columns = records->GetColumnCount();
    DBColumn column;
    for (LONG index = 0; index < columns; ++index) {
        // A column that cannot be read gets neither a list row nor a key, which keeps the two
        // aligned. If column 1 fails, column 2 becomes row 1 in both.
        if (FAILED(structure->GetColumnByIndex(index, &column))) continue;
        data->addItem(QString::fromStdString(column.name));
        m_dataKeys.push_back({column.key1, column.key2});
    }
    if (data->count() > 0) data->setCurrentRow(0);
}

bool CAFLinkFieldsExPage::LinksTo(const AutoFillField& field, int entry) const
{
    if (entry < 0 || entry >= static_cast<int>(m_dataKeys.size())) return false;
    const auto& key = m_dataKeys[static_cast<size_t>(entry)];
    // Both parts of the key have to match.
    return field.dataKey1 == key[0] && field.dataKey2 == key[1];
}

void CAFLinkFieldsExPage::WriteLink(AutoFillField& field, int entry) const
{
    // A row without a key leaves the field as it was.
    if (entry < 0 || entry >= static_cast<int>(m_dataKeys.size())) return;
    field.dataKey1 = m_dataKeys[static_cast<size_t>(entry)][0];
    field.dataKey2 = m_dataKeys[static_cast<size_t>(entry)][1];
}
