/*
 * Edits the items of one combo box and a check setting kept in its block. InitComboBoxPage copies
 * both from the object into the shared page, and Apply copies them back. In between, the button
 * handlers change m_items and the list widget in step, so a row number is an index into both. The
 * check box travels through DoDataExchange; the items do not, because the handlers update them at
 * once.
 */
#include "designer/pages/CComboBoxPage.h"

#include "common/VlxObjectBase.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "objects/api/ComboBlock.h"
#include "objects/api/IComboObject.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <utility>

namespace {

constexpr int kComboItemList = 1120;
constexpr int kComboItemEdit = 1078;
constexpr int kComboAddButton = 1107;
constexpr int kComboDeleteButton = 1108;
constexpr int kComboUpButton = 1026;
constexpr int kComboDownButton = 1027;
constexpr int kComboFirstSetting = 1097;

// Has the plain signature the base constructor takes, so it finds the shared page again through
// its key. It does nothing if either cast fails.
void ApplyComboBoxPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CComboBoxPage*>(CFormObjectAttrPage::SharedPage(kPageComboBox));
    if (dialog && page) page->Apply(dialog, object);
}

} // namespace

CComboBoxPage::CComboBoxPage() : CFormObjectAttrPage(kPageComboBox, 178, "Combo Box", &ApplyComboBoxPageTo) {}

// The page joins the sheet only for a single object that offers the combo interface and yields
// both its block and its list. All of that is checked before the page is touched, so an early
// return leaves its values alone.
void InitComboBoxPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CComboBoxPage*>(CFormObjectAttrPage::SharedPage(kPageComboBox));
    if (!page || objects.size() != 1) return;
    auto combo = QueryObjectInterface<IComboObject>(objects.front(), IID_IComboObject);
    ComboBlock block;
    ComboItemList* items = nullptr;
    if (!combo || FAILED(combo->GetComboData(&block)) || FAILED(combo->GetItemList(&items)) || !items) return;
    // Any non-zero word becomes 1, to fit the two states of the check box.
    page->m_firstSetting = block.word0 ? 1 : 0;
    page->m_items = *items;
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

void CComboBoxPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    // The page is shared between uses, so without the HasPage test it could write values left from
    // an earlier selection into this object.
    if (!sheet->HasPage(this) || !m_single) return;
    auto combo = QueryObjectInterface<IComboObject>(object, IID_IComboObject);
    ComboBlock block;
    ComboItemList* items = nullptr;
    if (!combo || FAILED(combo->GetItemList(&items)) || !items || FAILED(combo->GetComboData(&block))) return;
    *items = m_items;
    // The block was read from the object just above, so only this word changes and the rest goes
    // back as it came.
    block.word0 = m_firstSetting;
    combo->SetComboData(&block);
}

void CComboBoxPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto* edit = new QLineEdit(page);
    edit->setObjectName(QString::number(kComboItemEdit));
    grid->addWidget(edit, 0, 0);
    auto* list = new QListWidget(page);
    list->setObjectName(QString::number(kComboItemList));
    grid->addWidget(list, 1, 0, 5, 1);
    // The sheet's Apply button has Alt+A.
    const std::pair<int, const char*> buttons[] = {{kComboAddButton, "A&dd"},
                                                   {kComboDeleteButton, "De&lete"},
                                                   {kComboUpButton, "Move &up"},
                                                   {kComboDownButton, "Move do&wn"}};
    int row = 0;
    for (const auto& [id, label] : buttons) {
        auto* button = new QPushButton(QObject::tr(label), page);
        button->setObjectName(QString::number(id));
        grid->addWidget(button, row++, 1);
    }
    auto* first = new QCheckBox(QObject::tr("&Only the listed items may be chosen"), page);
    first->setObjectName(QString::number(kComboFirstSetting));
    grid->addWidget(first, 6, 0, 1, 2);
    grid->setRowStretch(5, 1);
    QObject::connect(Item<QPushButton>(kComboAddButton), &QPushButton::clicked, page, [this] { OnAdd(); });
    QObject::connect(Item<QPushButton>(kComboDeleteButton), &QPushButton::clicked, page, [this] { OnDelete(); });
    QObject::connect(Item<QPushButton>(kComboUpButton), &QPushButton::clicked, page, [this] { OnMove(-1); });
    QObject::connect(Item<QPushButton>(kComboDownButton), &QPushButton::clicked, page, [this] { OnMove(1); });
    QObject::connect(list, &QListWidget::currentRowChanged, page, [this] { OnSelectionChanged(); });
    QObject::connect(edit, &QLineEdit::textChanged, page, [this] {
        UpdateButtons();
        Changed();
    });
    QObject::connect(first, &QCheckBox::clicked, page, [this] { Changed(); });
}

void CComboBoxPage::DoDataExchange(plat::DataExchange* dx)
{
    ExchangeCheck(dx, Item<QCheckBox>(kComboFirstSetting), m_firstSetting);
}

void CComboBoxPage::OnShowPage()
{
    auto* list = Item<QListWidget>(kComboItemList);
    list->clear();
    for (const std::string& item : m_items) list->addItem(QString::fromStdString(item));
    if (!m_items.empty()) list->setCurrentRow(0);
    // Called outright because an empty list selects no row, and the entry box and buttons still
    // need their starting state.
    OnSelectionChanged();
}

void CComboBoxPage::OnAdd()
{
    const QString text = Item<QLineEdit>(kComboItemEdit)->text();
    // Empty text is not added; a text already in the list is accepted again.
    if (text.isEmpty()) return;
    auto* list = Item<QListWidget>(kComboItemList);
    m_items.push_back(text.toStdString());
    list->addItem(text);
    // Selecting the new row makes OnSelectionChanged copy its text into the entry box, so the box
    // has to be cleared after this, not before.
    list->setCurrentRow(list->count() - 1);
    // The entry box starts empty for the next item, so typing never joins two items.
    Item<QLineEdit>(kComboItemEdit)->clear();
    Item<QLineEdit>(kComboItemEdit)->setFocus();
    Changed();
}

void CComboBoxPage::OnDelete()
{
    auto* list = Item<QListWidget>(kComboItemList);
    const int row = list->currentRow();
    if (row < 0) return;
    m_items.erase(m_items.begin() + row);
    // takeItem hands the item over to the caller, which must delete it.
    delete list->takeItem(row);
    // The selection stays at the same row, or steps back if the last row went. With three items,
    // deleting row 0 selects row 0, deleting row 2 selects row 1, and deleting a sole item gives
    // -1, no selection.
    list->setCurrentRow(row < list->count() ? row : row - 1);
    OnSelectionChanged();
    Changed();
}

void CComboBoxPage::OnMove(int offset)
{
    auto* list = Item<QListWidget>(kComboItemList);
    const int row = list->currentRow();
    const int other = row + offset;
    // The row is tested on its own because no selection (-1) with offset 1 would give other = 0,
    // which looks valid.
    if (row < 0 || other < 0 || other >= list->count()) return;
    std::swap(m_items[static_cast<size_t>(row)], m_items[static_cast<size_t>(other)]);
    // The widget items stay where they are and only their texts are rewritten from the swapped
    // vector. The selection then follows the moved item, so repeated clicks keep moving the same
    // one.
    list->item(row)->setText(QString::fromStdString(m_items[static_cast<size_t>(row)]));
    list->item(other)->setText(QString::fromStdString(m_items[static_cast<size_t>(other)]));
    list->setCurrentRow(other);
    Changed();
}

void CComboBoxPage::OnSelectionChanged()
{
    auto* list = Item<QListWidget>(kComboItemList);
    auto* edit = Item<QLineEdit>(kComboItemEdit);
    // Without the blocker, showing the selected item would run the textChanged handler and mark
    // the page as changed. That handler also refreshes the buttons, so this is done by hand below.
    const QSignalBlocker quiet(edit);
    edit->setText(list->currentItem() ? list->currentItem()->text() : QString());
    UpdateButtons();
}

// Add depends on the entry box, the others on the selected row. With three items, row 0 allows
// only down, row 2 only up, and no selection disables delete and both moves.
void CComboBoxPage::UpdateButtons()
{
    auto* list = Item<QListWidget>(kComboItemList);
    const int row = list->currentRow();
    Item<QPushButton>(kComboAddButton)->setEnabled(!Item<QLineEdit>(kComboItemEdit)->text().isEmpty());
    Item<QPushButton>(kComboDeleteButton)->setEnabled(row >= 0);
    Item<QPushButton>(kComboUpButton)->setEnabled(row > 0);
    Item<QPushButton>(kComboDownButton)->setEnabled(row >= 0 && row < list->count() - 1);
}
