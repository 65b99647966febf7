/*
 * Runs the check list in the layer popup, with one row per layer in the order of the caller's
 * list. CreateList fills the rows and keeps pointers to the layer list and the current index, so
 * both must outlive the control's use. WindowProc turns keys and mouse messages into toggling,
 * applying or closing, and changes reach the layers only through ApplyAndClose.
 */
#include "designer/pages/CTwoLevelCheckListBox.h"

#include "common/VlxLayerBase.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QListWidget>

QListWidget* CTwoLevelCheckListBox::CreateList(QWidget* parent, int id, VlxLayerList* layers, LONG* current)
{
    // A second call on an attached control makes no new list and leaves the stored pointers as
    // they were.
    if (GetSafeHwnd()) return nullptr;
    m_layers = layers;
    m_current = current;
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::number(id));
    // A null layers gives an empty list. The conditional yields a temporary, which lives until the
    // loop ends.
    for (CVlxLayerBase* layer : layers ? *layers : VlxLayerList{}) {
        auto* item = new QListWidgetItem(QString::fromUtf8(layer->GetRecord()->name), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(layer->GetRecord()->visible ? Qt::Checked : Qt::Unchecked);
    }
    if (current && *current >= 0 && *current < list->count()) list->setCurrentRow(static_cast<int>(*current));
    Attach(list, id);
    return list;
}

QListWidget* CTwoLevelCheckListBox::List() const
{
    return GetSafeHwnd() ? qobject_cast<QListWidget*>(GetWidget()) : nullptr;
}

// Posting rather than sending lets the current message handler finish before the parent acts on
// the close.
void CTwoLevelCheckListBox::ClosePopup() { plat::PostMessage(plat::GetParent(GetSafeHwnd()), SPM_CLOSE, 0, 0); }

void CTwoLevelCheckListBox::ApplyAndClose()
{
    QListWidget* list = List();
    if (!list) return;
    if (m_current && list->currentRow() >= 0) *m_current = list->currentRow();
    // Rows match layers by index, so the checks are written only while both counts agree. The
    // current index above is stored either way.
    if (m_layers && static_cast<int>(m_layers->size()) == list->count()) {
        for (int i = 0; i < list->count(); ++i)
            (*m_layers)[static_cast<size_t>(i)]->GetRecord()->visible =
                list->item(i)->checkState() == Qt::Checked ? 1 : 0;
        plat::Window* view = nullptr;
        // The first layer's owner stands for the whole list when the view to repaint is looked up.
        IFileComponent* document = m_layers->empty() ? nullptr : m_layers->front()->GetOwner();
        if (document && SUCCEEDED(document->GetViewWindow(&view)) && view) view->Invalidate();
    }
    ClosePopup();
}

plat::LRESULT CTwoLevelCheckListBox::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    QListWidget* list = List();
    switch (message) {
    case plat::WM_KEYDOWN:
        if (wParam == plat::VK_RETURN) {
            ApplyAndClose();
        } else if (wParam == plat::VK_SPACE && list && list->currentItem()) {
            QListWidgetItem* item = list->currentItem();
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            // Returning here keeps the key from the base handler, so the item toggles once.
            return 0;
        } else if (wParam != plat::VK_UP && wParam != plat::VK_DOWN && wParam != plat::VK_SPACE) {
            // Up and Down pass through to move the selection, and Space with no current item does
            // nothing here. Any other key, such as Escape, closes without applying.
            ClosePopup();
        }
        break;
    case plat::WM_SYSKEYDOWN:
    case plat::WM_RBUTTONDOWN:
    case plat::WM_MBUTTONDOWN:
    case plat::WM_KILLFOCUS: ClosePopup(); break;
    case plat::WM_LBUTTONDBLCLK:
        if (list && list->currentRow() >= 0) ApplyAndClose();
        break;
    default: break;
    }
    return plat::Window::WindowProc(message, wParam, lParam);
}
