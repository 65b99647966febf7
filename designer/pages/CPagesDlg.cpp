/*
 * Adds, inserts, deletes and renames pages, working directly on the caller's page list. Row n of
 * the list widget stands for entry n of m_pageList, so each insertion or removal is made in both.
 * Names are written to the page record as soon as an edit finishes, while the repeat check boxes
 * are collected by TakeChecks when the dialog finishes. Either kind of change sets m_changed.
 */
#include "designer/pages/CPagesDlg.h"

#include "common/VlxPageBase.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/DialogData.h"
#include "document/api/IFileComponent.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr UINT kNewPageName = 40039;

// The item is prepared before it belongs to a list, so setting its flags and check state raises no
// itemChanged signal. The list that it is added to takes ownership.
QListWidgetItem* MakePageItem(CVlxPageBase* page)
{
    auto* item = new QListWidgetItem(QString::fromUtf8(page->GetRecord()->name));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    item->setCheckState(page->GetRecord()->repeatFlag ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

CPagesDlg::CPagesDlg(plat::HWND parent) : CQorDialog(155, parent, "CPagesDlg") {}

QListWidget* CPagesDlg::List() const { return Item<QListWidget>(kPageList); }

void CPagesDlg::BuildControls(QDialog* dialog)
{
    m_changed = FALSE;
    dialog->setWindowTitle(QObject::tr("Pages"));
    auto* layout = new QVBoxLayout(dialog);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    auto* list = new QListWidget(dialog);
    list->setObjectName(QString::number(kPageList));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the edit key starts editing from the view, so a double-click does not; the Rename
    // button opens the editor by calling editItem.
    list->setEditTriggers(QAbstractItemView::EditKeyPressed);
    LimitNameEdits(list);
    row->addWidget(list);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    QObject::connect(AddDialogButton(dialog, buttons, kAddButton, "&Add"), &QPushButton::clicked, dialog,
                     [this] { AddPage(-1); });
    // With no current row, currentRow() is -1, which AddPage would read as append; raising it to 0
    // inserts at the front instead.
    QObject::connect(AddDialogButton(dialog, buttons, kInsertButton, "&Insert"), &QPushButton::clicked, dialog,
                     [this] { AddPage(std::max(List()->currentRow(), 0)); });
    QObject::connect(AddDialogButton(dialog, buttons, kDeleteButton, "&Delete"), &QPushButton::clicked, dialog,
                     [this] { OnDelete(); });
    QObject::connect(AddDialogButton(dialog, buttons, kRenameButton, "&Rename"), &QPushButton::clicked, dialog,
                     [this] { OnRename(); });
    buttons->addStretch();
    AddStandardButtons(dialog);

    // The rows are added before itemChanged is connected, so filling the list is not taken for
    // edits.
    if (m_pageList)
        for (CVlxPageBase* page : *m_pageList) list->addItem(MakePageItem(page));
    QObject::connect(list, &QListWidget::itemChanged, dialog,
                     [this, list](QListWidgetItem* item) { OnItemChanged(list->row(item)); });
    QObject::connect(list, &QListWidget::itemSelectionChanged, dialog, [this] { EnableButtons(); });
    // Closing either way keeps what was done, and takes the check boxes into the page flags.
    QObject::connect(dialog, &QDialog::finished, dialog, [this] { TakeChecks(); });
    SelectItem(m_currentPage);
    EnableButtons();
}

void CPagesDlg::EnableButtons()
{
    QListWidget* list = List();
    const bool selected = !list->selectedItems().isEmpty();
    const int count = list->count();
    // Deleting needs two pages, so at least one remains. AddPage depends on that too, since it
    // reaches the document through the first page.
    Item<QPushButton>(kDeleteButton)->setEnabled(count >= 2 && selected);
    Item<QPushButton>(kAddButton)->setEnabled(m_pageList && m_pageList->size() < kMaxPages);
    Item<QPushButton>(kInsertButton)->setEnabled(count > 0 && selected);
    Item<QPushButton>(kRenameButton)->setEnabled(count > 0 && selected);
}

void CPagesDlg::SelectItem(int index)
{
    QListWidget* list = List();
    if (index < 0 || index >= list->count()) return;
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(index));
    list->setFocus();
}

void CPagesDlg::AddPage(int position)
{
    if (!m_pageList || m_pageList->empty()) return;
    IFileComponent* document = m_pageList->front()->GetOwner();
    CVlxPageBase* page = nullptr;
    if (!document || FAILED(document->CreatePage(&page)) || !page) return;
    // The name goes into the record before the item is made, because MakePageItem reads its text
    // from there.
    StoreName(page->GetRecord()->name, kStructureNameBytes, DesignerString(kNewPageName));
    QListWidget* list = List();
    // Anything out of range means the end: with three pages, -1 becomes 3 and the page is placed
    // after the last one.
    if (position < 0 || position > list->count()) position = list->count();
    m_pageList->insert(m_pageList->begin() + position, page);
    {
        // Keeps the list's signals quiet during the insertion; selection and buttons are updated
        // explicitly afterwards.
        const QSignalBlocker quiet(list);
        list->insertItem(position, MakePageItem(page));
    }
    SelectItem(position);
    EnableButtons();
    m_changed = TRUE;
}

void CPagesDlg::OnDelete()
{
    QListWidget* list = List();
    const int row = list->currentRow();
    if (!m_pageList || row < 0 || row >= list->count() || static_cast<size_t>(row) >= m_pageList->size()) return;
    // takeItem gives up the list's ownership, so the item has to be deleted here.
    delete list->takeItem(row);
    CVlxPageBase* page = (*m_pageList)[row];
    // The entry leaves the page list before the page is destroyed, so the list holds no pointer to
    // a deleted page.
    m_pageList->erase(m_pageList->begin() + row);
    delete page;
    // The following page moves into the freed row and is selected. After deleting row 2 of three,
    // min(2, 1) selects row 1, the new last page.
    SelectItem(std::min(row, list->count() - 1));
    EnableButtons();
    m_changed = TRUE;
}

void CPagesDlg::OnRename()
{
    QListWidget* list = List();
    if (QListWidgetItem* item = list->currentItem()) {
        list->setFocus();
        list->editItem(item);
    }
}

// A finished name edit (Escape ends it without one, keeping the old name) or a ticked box.
void CPagesDlg::OnItemChanged(int row)
{
    QListWidget* list = List();
    if (!m_pageList || row < 0 || static_cast<size_t>(row) >= m_pageList->size()) return;
    QListWidgetItem* item = list->item(row);
    PageRecord* record = (*m_pageList)[row]->GetRecord();
    const QString stored = QString::fromUtf8(record->name);
    // A changed check box raises the same signal with the text unchanged; it ends here and is left
    // to TakeChecks.
    if (item->text() == stored) return;
    StoreName(record->name, kStructureNameBytes, item->text().toStdString());
    // The text is set again from the record, so the row shows the name as stored. The blocker
    // stops that update from calling this handler again.
    const QSignalBlocker quiet(list);
    item->setText(QString::fromUtf8(record->name));
    m_changed = TRUE;
}

void CPagesDlg::TakeChecks()
{
    QListWidget* list = List();
    if (!m_pageList || !list) return;
    for (int row = 0; row < list->count() && static_cast<size_t>(row) < m_pageList->size(); ++row) {
        // Flags are compared as zero or non-zero, then stored as 0 or 1. A flag of 5 with a ticked
        // box becomes 1 without counting as a change.
        int32_t& flag = (*m_pageList)[row]->GetRecord()->repeatFlag;
        const int32_t ticked = list->item(row)->checkState() == Qt::Checked ? 1 : 0;
        // A new tick is an edit of the document like any other.
        if ((flag != 0) != (ticked != 0)) m_changed = TRUE;
        flag = ticked;
    }
}
