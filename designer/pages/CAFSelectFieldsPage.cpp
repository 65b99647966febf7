/*
 * Moves form fields between a selected and an available list while keeping the wizard's data in
 * step with them. Row i of the selected list, m_fields[i] and column i of m_table describe one
 * field, and row i of the available list belongs to m_availableKeys[i]. OnInitDialog fills
 * everything through LoadFields; afterwards AddSelected and RemoveSelected change list, records
 * and table together. The definition itself is only read, so the edits stay in the page's copies.
 */
#include "designer/pages/CAFSelectFieldsPage.h"

#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/PropertySheet.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

// The decimal id becomes the object name, and the other methods ask for the list by that same id.
QListWidget* AutoFillFieldList(QWidget* page, int id)
{
    auto* list = new QListWidget(page);
    list->setObjectName(QString::number(id));
    return list;
}

} // namespace

CAFSelectFieldsPage::CAFSelectFieldsPage() : CQorPropertyPage(183, "Auto-Fill Fields") {}

void CAFSelectFieldsPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto* selected = AutoFillFieldList(page, kSelectedList);
    auto* available = AutoFillFieldList(page, kAvailableList);
    auto* selectedLabel = new QLabel(QObject::tr("&Fields to fill:"), page);
    auto* availableLabel = new QLabel(QObject::tr("A&vailable fields:"), page);
    selectedLabel->setBuddy(selected);
    availableLabel->setBuddy(available);
    grid->addWidget(selectedLabel, 0, 0);
    grid->addWidget(availableLabel, 0, 2);
    grid->addWidget(selected, 1, 0, 3, 1);
    grid->addWidget(available, 1, 2, 3, 1);
    auto* add = new QPushButton(QObject::tr("< &Add"), page);
    add->setObjectName(QString::number(kAddButton));
    auto* remove = new QPushButton(QObject::tr("&Remove >"), page);
    remove->setObjectName(QString::number(kRemoveButton));
    grid->addWidget(add, 1, 1);
    grid->addWidget(remove, 2, 1);
    // Row 3 takes the spare height, so the buttons in rows 1 and 2 stay near the top of the lists,
    // which span rows 1 to 3.
    grid->setRowStretch(3, 1);
    // With the page widget as context, the connections end when it is destroyed, so no lambda runs
    // after its controls are gone.
    QObject::connect(add, &QPushButton::clicked, page, [this] { AddSelected(); });
    QObject::connect(remove, &QPushButton::clicked, page, [this] { RemoveSelected(); });
    QObject::connect(available, &QListWidget::itemDoubleClicked, page, [this] { AddSelected(); });
    QObject::connect(selected, &QListWidget::itemDoubleClicked, page, [this] { RemoveSelected(); });
}

BOOL CAFSelectFieldsPage::OnInitDialog()
{
    CQorPropertyPage::OnInitDialog();
    LoadFields();
    // Gives Add and Remove a row to start from; both return at once when the current row is -1.
    for (const int id : {kSelectedList, kAvailableList}) {
        auto* list = Item<QListWidget>(id);
        if (list->count() > 0) list->setCurrentRow(0);
    }
    UpdateButtons();
    return TRUE;
}

// Adds the saved fields first, then the source field, then the remaining columns. The available
// list must come last because it leaves out whatever is already in m_fields.
void CAFSelectFieldsPage::LoadFields()
{
    m_fields.clear();
    m_availableKeys.clear();
    // Copied before the loop below, which may remove columns from the copy.
    if (m_definition) CopyAutoFillTable(m_table, m_definition->Table());
    IDBStructure* structure = nullptr;
    if (!m_document || FAILED(m_document->GetDBComponent(&structure)) || !structure) return;
    const plat::ComPtr<IDBStructure> held(structure); // our own reference until the fields are read

    auto* selected = Item<QListWidget>(kSelectedList);
    bool sourceListed = false;
    DBColumn column;
    for (const AutoFillField& field : m_definition ? m_definition->Fields() : std::vector<AutoFillField>{}) {
        // The size of m_fields is the right column even after earlier removals. With fields A, B,
        // C and B missing, A stays at 0, column 1 is removed, and C, now in column 1, becomes
        // m_fields[1].
        if (FAILED(structure->GetColumnByKey(field.key1, field.key2, &column))) {
            // The form no longer has this field: it leaves the list with its table column.
            m_table.RemoveColumn(static_cast<int>(m_fields.size()));
            continue;
        }
        selected->addItem(QString::fromStdString(column.name));
        m_fields.push_back(field);
        sourceListed = sourceListed || (field.key1 == m_sourceKey[0] && field.key2 == m_sourceKey[1]);
    }
    // A source field that the definition does not list yet is appended with a new table column. If
    // no database column has its key, the key is reset to (0, 0), meaning none.
    if (!sourceListed) {
        if (SUCCEEDED(structure->GetColumnByKey(m_sourceKey[0], m_sourceKey[1], &column))) {
            selected->addItem(QString::fromStdString(column.name));
            m_fields.push_back(AutoFillField{0, m_sourceKey[0], m_sourceKey[1], 0, 0, 0});
            m_table.AddColumn();
        } else {
            m_sourceKey = {0, 0};
        }
    }
    auto* available = Item<QListWidget>(kAvailableList);
    const LONG count = structure->GetColumnCount();
    for (LONG index = 0; index < count; ++index) {
        if (FAILED(structure->GetColumnByIndex(index, &column))) continue;
        // Both key parts have to match, since two cells of one table share the first part.
        const bool used = std::any_of(m_fields.begin(), m_fields.end(), [&](const AutoFillField& field) {
            return field.key1 == column.key1 && field.key2 == column.key2;
        });
        if (used) continue;
        available->addItem(QString::fromStdString(column.name));
        m_availableKeys.push_back({column.key1, column.key2});
    }
}

std::vector<std::string> CAFSelectFieldsPage::SelectedNames() const
{
    std::vector<std::string> names;
    if (auto* selected = Item<QListWidget>(kSelectedList)) {
        for (int row = 0; row < selected->count(); ++row) names.push_back(selected->item(row)->text().toStdString());
    }
    return names;
}

void CAFSelectFieldsPage::AddSelected()
{
    auto* available = Item<QListWidget>(kAvailableList);
    auto* selected = Item<QListWidget>(kSelectedList);
    const int row = available ? available->currentRow() : -1;
    if (row < 0 || row >= static_cast<int>(m_availableKeys.size())) return;
    // Key and name are copied out first, because the next lines destroy the places they come from.
    const auto key = m_availableKeys[static_cast<size_t>(row)];
    const QString name = available->item(row)->text();
    delete available->takeItem(row);
    m_availableKeys.erase(m_availableKeys.begin() + row);
    selected->addItem(name);
    m_fields.push_back(AutoFillField{0, key[0], key[1], 0, 0, 0});
    m_table.AddColumn();
    selected->setCurrentRow(selected->count() - 1);
    // The row that moved into the gap becomes current. Taking the last of five rows, row 4, leaves
    // four, and min(4, 3) marks row 3.
    if (available->count() > 0) available->setCurrentRow(std::min(row, available->count() - 1));
    UpdateButtons();
}

void CAFSelectFieldsPage::RemoveSelected()
{
    auto* available = Item<QListWidget>(kAvailableList);
    auto* selected = Item<QListWidget>(kSelectedList);
    const int row = selected ? selected->currentRow() : -1;
    // The field the definition starts from stays.
    if (row <= 0 || row >= static_cast<int>(m_fields.size())) return;
    const AutoFillField removed = m_fields[static_cast<size_t>(row)];
    const QString name = selected->item(row)->text();
    delete selected->takeItem(row);
    m_fields.erase(m_fields.begin() + row);
    // The field goes to the end of the available list, not back to its database position, and its
    // key is appended likewise so that rows and keys still match.
    available->addItem(name);
    m_availableKeys.push_back({removed.key1, removed.key2});
    available->setCurrentRow(available->count() - 1);
    // The column's contents go with it: adding the field again gives it a new record and a new
    // column at the end.
    m_table.RemoveColumn(row);
    selected->setCurrentRow(std::min(row, selected->count() - 1));
    UpdateButtons();
}

void CAFSelectFieldsPage::UpdateButtons()
{
    const auto* selected = Item<QListWidget>(kSelectedList);
    SetWizardButtons(selected && selected->count() > 0 ? plat::PSWIZB_BACK | plat::PSWIZB_NEXT : plat::PSWIZB_BACK);
}

BOOL CAFSelectFieldsPage::OnSetActive()
{
    UpdateButtons();
    return TRUE;
}
