#include "designer/pages/CLayersDlg.h"

#include "common/VlxLayerBase.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/DialogData.h"
#include "document/api/IFileComponent.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr UINT kNewLayerName = 40038;

QListWidgetItem* MakeLayerItem(CVlxLayerBase* layer)
{
    auto* item = new QListWidgetItem(QString::fromUtf8(layer->GetRecord()->name));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    item->setCheckState(layer->GetRecord()->visible ? Qt::Checked : Qt::Unchecked);
    return item;
}

// Enter on the list edits the selected layer's name; the Enter that ends an edit stays
// with the list instead of closing the dialog.
class LayerNameList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return QListWidget::keyPressEvent(event);
        if (state() != EditingState && currentItem()) editItem(currentItem());
        event->accept();
    }
};

} // namespace

CLayersDlg::CLayersDlg(plat::HWND parent) : CQorDialog(154, parent, "CLayersDlg") {}

QListWidget* CLayersDlg::List() const { return Item<QListWidget>(kLayerList); }

void CLayersDlg::BuildControls(QDialog* dialog)
{
    m_bChanged = FALSE;
    dialog->setWindowTitle(QObject::tr("Layers"));
    auto* layout = new QVBoxLayout(dialog);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    auto* list = new LayerNameList(dialog);
    list->setObjectName(QString::number(kLayerList));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    LimitNameEdits(list);
    row->addWidget(list);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    QObject::connect(AddDialogButton(dialog, buttons, kNewButton, "&New"), &QPushButton::clicked, dialog,
                     [this] { AddLayer(-1); });
    QObject::connect(AddDialogButton(dialog, buttons, kInsertButton, "&Insert"), &QPushButton::clicked, dialog,
                     [this] { AddLayer(std::max(List()->currentRow(), 0)); });
    QObject::connect(AddDialogButton(dialog, buttons, kDeleteButton, "&Delete"), &QPushButton::clicked, dialog,
                     [this] { OnDelete(); });
    QObject::connect(AddDialogButton(dialog, buttons, kUpButton, "&Up"), &QPushButton::clicked, dialog,
                     [this] { Move(-1); });
    QObject::connect(AddDialogButton(dialog, buttons, kDownButton, "Do&wn"), &QPushButton::clicked, dialog,
                     [this] { Move(1); });
    buttons->addStretch();
    AddStandardButtons(dialog);

    if (m_pLayerList)
        for (CVlxLayerBase* layer : *m_pLayerList) list->addItem(MakeLayerItem(layer));
    QObject::connect(list, &QListWidget::itemChanged, dialog,
                     [this, list](QListWidgetItem* item) { OnItemChanged(list->row(item)); });
    QObject::connect(list, &QListWidget::currentRowChanged, dialog, [this] { EnableButtons(); });
    QObject::connect(dialog, &QDialog::finished, dialog, [this] { TakeSelection(); });
    SelectItem(m_nCurrentLayer);
    EnableButtons();
}

void CLayersDlg::EnableButtons()
{
    const int count = List()->count();
    const int selected = List()->currentRow();
    Item<QPushButton>(kDeleteButton)->setEnabled(count > 1);
    Item<QPushButton>(kUpButton)->setEnabled(selected > 0);
    Item<QPushButton>(kDownButton)->setEnabled(selected >= 0 && selected + 1 < count);
}

void CLayersDlg::SelectItem(int index)
{
    QListWidget* list = List();
    if (index < 0 || index >= list->count()) return;
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(index));
    list->setFocus();
}

void CLayersDlg::AddLayer(int position)
{
    if (!m_pLayerList || m_pLayerList->empty()) return;
    IFileComponent* document = m_pLayerList->front()->GetOwner();
    CVlxLayerBase* layer = nullptr;
    if (!document || FAILED(document->CreateLayer(&layer)) || !layer) return;
    StoreName(layer->GetRecord()->name, kStructureNameBytes, DesignerString(kNewLayerName));
    QListWidget* list = List();
    if (position < 0 || position > list->count()) position = list->count();
    m_pLayerList->insert(m_pLayerList->begin() + position, layer);
    {
        const QSignalBlocker quiet(list);
        list->insertItem(position, MakeLayerItem(layer));
    }
    SelectItem(position);
    EnableButtons();
    // The new layer's name opens for editing at once.
    list->editItem(list->item(position));
    m_bChanged = TRUE;
}

void CLayersDlg::OnDelete()
{
    QListWidget* list = List();
    const int row = list->currentRow();
    if (!m_pLayerList || list->count() < 2 || row < 0 || static_cast<size_t>(row) >= m_pLayerList->size()) return;
    {
        const QSignalBlocker quiet(list);
        delete list->takeItem(row);
    }
    CVlxLayerBase* layer = (*m_pLayerList)[row];
    m_pLayerList->erase(m_pLayerList->begin() + row);
    delete layer;
    SelectItem(std::min(row, list->count() - 1));
    EnableButtons();
    m_bChanged = TRUE;
}

void CLayersDlg::Move(int step)
{
    QListWidget* list = List();
    const int row = list->currentRow();
    const int other = row + step;
    if (!m_pLayerList || row < 0 || other < 0 || other >= list->count() ||
        static_cast<size_t>(other) >= m_pLayerList->size())
        return;
    std::swap((*m_pLayerList)[row], (*m_pLayerList)[other]);
    {
        const QSignalBlocker quiet(list);
        list->insertItem(other, list->takeItem(row));
    }
    SelectItem(other);
    EnableButtons();
    m_bChanged = TRUE;
}

// A finished name edit (Escape ends it without one, keeping the old name) or a ticked box.
void CLayersDlg::OnItemChanged(int row)
{
    QListWidget* list = List();
    if (!m_pLayerList || row < 0 || static_cast<size_t>(row) >= m_pLayerList->size()) return;
    QListWidgetItem* item = list->item(row);
    LayerRecord* record = (*m_pLayerList)[row]->GetRecord();
    const int32_t flag = item->checkState() == Qt::Checked ? 1 : 0;
    if (flag != record->visible) {
        record->visible = flag;
        m_bChanged = TRUE;
    }
    if (item->text() == QString::fromUtf8(record->name)) return;
    StoreName(record->name, kStructureNameBytes, item->text().toStdString());
    const QSignalBlocker quiet(list);
    item->setText(QString::fromUtf8(record->name));
    m_bChanged = TRUE;
}

void CLayersDlg::TakeSelection()
{
    QListWidget* list = List();
    if (!list) return;
    const int selected = list->currentRow();
    if (selected >= 0 && selected != m_nCurrentLayer) {
        m_nCurrentLayer = selected;
        m_bChanged = TRUE;
    }
}
