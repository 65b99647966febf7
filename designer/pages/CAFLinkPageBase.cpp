/*
 * Keeps three lists in step with the field page's working records. On each activation the data
 * path is fetched again, the derived page loads the data fields, and the form fields and pairs are
 * rebuilt from the records. Link and LinkByName both go through LinkPair, which changes the record
 * first and the pair line second. Form and pair items carry a record index as user data, and that
 * index, not the row, ties a pair to its record.
 */
#include "designer/pages/CAFLinkPageBase.h"

#include "designer/pages/CAFSelectFieldsPage.h"
#include "platform/ui/PropertySheet.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The working record a list entry stands for (its index in the field page's list).
int LinkRecordOf(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toInt() : -1; }

} // namespace

CAFLinkPageBase::CAFLinkPageBase(UINT templateId, std::string caption)
    : CQorPropertyPage(templateId, std::move(caption))
{
}

// Null when the sibling at index 1 is missing or of another type, so callers test the result
// before touching records.
CAFSelectFieldsPage* CAFLinkPageBase::FieldsPage() const { return dynamic_cast<CAFSelectFieldsPage*>(SiblingPage(1)); }

QListWidget* CAFLinkPageBase::List(int id) const { return Item<QListWidget>(id); }

void CAFLinkPageBase::BuildControls(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    // Called before the grid is added, which puts a derived page's own controls above the lists.
    BuildSourceControls(page, outer);
    auto* grid = new QGridLayout;
    outer->addLayout(grid, 1);
    auto addList = [&](int id, const char* label, int column) {
        auto* list = new QListWidget(page);
        list->setObjectName(QString::number(id));
        auto* title = new QLabel(QObject::tr(label), page);
        title->setBuddy(list);
        grid->addWidget(title, 0, column);
        grid->addWidget(list, 1, column);
    };
    addList(kFormFieldList, "&Form fields:", 0);
    addList(kDataFieldList, "&Data fields:", 1);
    auto* buttons = new QVBoxLayout;
    // The action is a pointer to one of this class's methods. It is captured by value, because the
    // click comes after this function has ended.
    auto addButton = [&](int id, const char* text, void (CAFLinkPageBase::*action)()) {
        auto* button = new QPushButton(QObject::tr(text), page);
        button->setObjectName(QString::number(id));
        buttons->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, page, [this, action] { (this->*action)(); });
    };
    addButton(kLinkButton, "&Link", &CAFLinkPageBase::Link);
    addButton(kLinkByNameButton, "Link by &Name", &CAFLinkPageBase::LinkByName);
    addButton(kUnlinkButton, "&Unlink", &CAFLinkPageBase::Unlink);
    addButton(kUnlinkAllButton, "Unlink &All", &CAFLinkPageBase::UnlinkAll);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 2);
    auto* pairs = new QListWidget(page);
    pairs->setObjectName(QString::number(kPairsList));
    auto* pairsLabel = new QLabel(QObject::tr("Linked &pairs:"), page);
    pairsLabel->setBuddy(pairs);
    grid->addWidget(pairsLabel, 2, 0, 1, 2);
    grid->addWidget(pairs, 3, 0, 1, 2);
}

BOOL CAFLinkPageBase::OnSetActive()
{
    Activate();
    return TRUE;
}

// Back goes to the fill-mode page by number. The source pages are alternatives and not steps, so
// the page numbered just before this one would be the wrong target.
plat::LRESULT CAFLinkPageBase::OnWizardBack() { return 184; }

void CAFLinkPageBase::Activate()
{
    m_dataPath = DataPathFromModePage();
    // Has to come before the pairs are built: LinksTo reads the data-field rows that this call
    // loads.
    LoadDataFields();
    QListWidget* forms = List(kFormFieldList);
    QListWidget* pairs = List(kPairsList);
    QListWidget* data = List(kDataFieldList);
    forms->clear();
    pairs->clear();
    CAFSelectFieldsPage* fields = FieldsPage();
    if (fields) {
        const std::vector<std::string> names = fields->SelectedNames();
        // Name i is taken to belong to record i. The double bound keeps the index inside both
        // vectors if their lengths differ.
        for (size_t i = 0; i < names.size() && i < fields->m_fields.size(); ++i) {
            auto* item = new QListWidgetItem(QString::fromStdString(names[i]), forms);
            item->setData(Qt::UserRole, static_cast<int>(i));
        }
        for (int record = 0; record < forms->count(); ++record) {
            const AutoFillField& field = fields->m_fields[static_cast<size_t>(record)];
            if (!field.linked) continue;
            // The first data row that fits the stored link makes the pair, so a record gets at
            // most one line.
            for (int entry = 0; entry < data->count(); ++entry) {
                if (!LinksTo(field, entry)) continue;
                auto* pair = new QListWidgetItem(
                    forms->item(record)->text() + kPairSeparator + data->item(entry)->text(), pairs);
                pair->setData(Qt::UserRole, record);
                break;
            }
        }
    }
    if (forms->count() > 0) forms->setCurrentRow(0);
    if (pairs->count() > 0) pairs->setCurrentRow(0);
    // Finish is offered even with no pair, as linking is optional here.
    SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_FINISH);
}

// Links one form row to one data row, replacing an earlier link of the same record. The data row
// must exist, because its text is read without a test; both callers make sure of that.
void CAFLinkPageBase::LinkPair(int formRow, int dataRow, bool select)
{
    CAFSelectFieldsPage* fields = FieldsPage();
    QListWidget* forms = List(kFormFieldList);
    QListWidget* data = List(kDataFieldList);
    QListWidget* pairs = List(kPairsList);
    // A form row outside the list gives -1, and the test below returns before its item is used.
    const int record = LinkRecordOf(forms->item(formRow));
    if (!fields || record < 0 || record >= static_cast<int>(fields->m_fields.size())) return;
    AutoFillField& field = fields->m_fields[static_cast<size_t>(record)];
    field.linked = 1;
    WriteLink(field, dataRow);
    const QString text = forms->item(formRow)->text() + kPairSeparator + data->item(dataRow)->text();
    QListWidgetItem* pair = nullptr;
    // Looks for a line this record already has. Relinking record 2 from "City" to "Town" rewrites
    // its line instead of adding a second one.
    for (int row = 0; row < pairs->count() && !pair; ++row) {
        if (LinkRecordOf(pairs->item(row)) == record) pair = pairs->item(row);
    }
    if (pair) {
        pair->setText(text);
    } else {
        // Passing the list to the constructor appends the item and gives the list ownership of it.
        pair = new QListWidgetItem(text, pairs);
        pair->setData(Qt::UserRole, record);
    }
    if (select) pairs->setCurrentItem(pair);
}

void CAFLinkPageBase::Link()
{
    QListWidget* forms = List(kFormFieldList);
    QListWidget* data = List(kDataFieldList);
    const int formRow = forms->currentRow();
    const int dataRow = data->currentRow();
    // The current row is -1 when nothing is selected or the list is empty.
    if (formRow < 0 || dataRow < 0) return;
    LinkPair(formRow, dataRow, true);
    // Both selections move down one row, so repeated clicks link 0 with 0, then 1 with 1, and so
    // on. On its last row a list keeps its selection.
    if (formRow + 1 < forms->count()) forms->setCurrentRow(formRow + 1);
    if (dataRow + 1 < data->count()) data->setCurrentRow(dataRow + 1);
}

void CAFLinkPageBase::LinkByName()
{
    QListWidget* forms = List(kFormFieldList);
    QListWidget* data = List(kDataFieldList);
    QListWidget* pairs = List(kPairsList);
    pairs->clear();
    for (int formRow = 0; formRow < forms->count(); ++formRow) {
        const QString name = forms->item(formRow)->text();
        for (int dataRow = 0; dataRow < data->count(); ++dataRow) {
            // The data name has to begin with the form name, ignoring case: "Name" accepts "NAME"
            // and "Name2", but "Name2" does not accept "Name". The first fit in list order wins,
            // and several form fields may take the same data row.
            if (!data->item(dataRow)->text().startsWith(name, Qt::CaseInsensitive)) continue;
            LinkPair(formRow, dataRow, false);
            break;
        }
    }
    if (pairs->count() > 0) pairs->setCurrentRow(0);
}

void CAFLinkPageBase::Unlink()
{
    QListWidget* pairs = List(kPairsList);
    CAFSelectFieldsPage* fields = FieldsPage();
    const int row = pairs->currentRow();
    if (row < 0 || !fields) return;
    const int record = LinkRecordOf(pairs->item(row));
    // Only the flag is cleared; the stored field key stays in the record.
    if (record >= 0 && record < static_cast<int>(fields->m_fields.size()))
        fields->m_fields[static_cast<size_t>(record)].linked = 0;
    // takeItem gives up the list's ownership, so the item has to be deleted here.
    delete pairs->takeItem(row);
    // Selects the line that moved up, or the new last one: removing row 2 of three gives min(2, 1)
    // = 1.
    if (pairs->count() > 0) pairs->setCurrentRow(std::min(row, pairs->count() - 1));
}

void CAFLinkPageBase::UnlinkAll()
{
    QListWidget* pairs = List(kPairsList);
    CAFSelectFieldsPage* fields = FieldsPage();
    // The records are reached through the pair lines, so the list may be cleared only after this
    // loop.
    for (int row = 0; fields && row < pairs->count(); ++row) {
        const int record = LinkRecordOf(pairs->item(row));
        if (record >= 0 && record < static_cast<int>(fields->m_fields.size()))
            fields->m_fields[static_cast<size_t>(record)].linked = 0;
    }
    pairs->clear();
}
