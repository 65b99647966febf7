/*
 * Runs a dialog whose list window and buttons edit the given layer list in place. m_layerList and
 * m_currentLayer must be set before the controls are built; m_currentLayer and m_changed hold the
 * outcome once the dialog has finished. The button handlers follow one pattern: change the list,
 * select a row, refresh the buttons and raise m_changed, a flag the list window can also reach
 * through a pointer. Keys pass an event filter on the list, which turns arrows, Enter and Escape
 * into list messages.
 */
#include "designer/pages/CLayersDlg.h"

#include "common/VlxLayerBase.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/DialogData.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr UINT kNewLayerName = 40038;
// The rectangle the list is laid out over before it fits itself to whole rows.
constexpr plat::Rect kListArea(0, 0, 220, 190);

} // namespace

// Hands the dialog the key presses that reach the list: its own and those its edit leaves.
class CLayersDlg::KeyFilter : public QObject {
public:
    KeyFilter(CLayersDlg& owner, QObject* parent) : QObject(parent), m_owner(owner) {}

protected:
    // Returning true stops the event, so a key that PreTranslateKey consumes never reaches the
    // list widget as well.
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress && m_owner.PreTranslateKey(static_cast<QKeyEvent*>(event)->key());
    }

private:
    CLayersDlg& m_owner;
};

CLayersDlg::CLayersDlg(plat::HWND parent) : CQorDialog(154, parent, "CLayersDlg") {}

CLayersDlg::~CLayersDlg() = default;

void CLayersDlg::BuildControls(QDialog* dialog)
{
    m_changed = FALSE;
    dialog->setWindowTitle(QObject::tr("Layers"));
    auto* layout = new QVBoxLayout(dialog);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);

    m_list = std::make_unique<CEditableListWnd>();
    const QFont font = dialog->font();
    std::strncpy(m_list->m_logFont.lfFaceName, font.family().toUtf8().constData(),
                 sizeof m_list->m_logFont.lfFaceName - 1);
    m_list->m_logFont.lfHeight = -12;
    // The list gets the address of the dialog's flag, so an edit made inside the list can mark the
    // dialog changed without a callback.
    m_list->m_modified = &m_changed;
    m_list->m_onCurrentChanged = [this] { EnableButtons(); };
    m_list->SetItemList(m_layerList);
    plat::Rect area = kListArea;
    // RecalcLayout adjusts area in place; both the window and the fixed widget size below use the
    // adjusted rectangle, so this has to come before Create.
    m_list->RecalcLayout(&area);
    if (!m_list->Create("", plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::WS_VSCROLL, area,
                        plat::HandleFromWidget(dialog), kLayerList)) {
        // The finished signal is not connected yet, so rejecting here does not run TakeSelection
        // and m_currentLayer keeps its value.
        dialog->reject();
        return;
    }
    QWidget* list = m_list->GetWidget();
    list->setObjectName(QString::number(kLayerList));
    list->setFixedSize(area.Width(), area.Height());
    row->addWidget(list, 0, Qt::AlignTop);

    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    QObject::connect(AddDialogButton(dialog, buttons, kNewButton, "&New"), &QPushButton::clicked, dialog,
                     [this] { AddLayer(false); });
    QObject::connect(AddDialogButton(dialog, buttons, kInsertButton, "&Insert"), &QPushButton::clicked, dialog,
                     [this] { AddLayer(true); });
    QObject::connect(AddDialogButton(dialog, buttons, kDeleteButton, "&Delete"), &QPushButton::clicked, dialog,
                     [this] { OnDelete(); });
    QObject::connect(AddDialogButton(dialog, buttons, kUpButton, "&Up"), &QPushButton::clicked, dialog,
                     [this] { Move(-1); });
    QObject::connect(AddDialogButton(dialog, buttons, kDownButton, "Do&wn"), &QPushButton::clicked, dialog,
                     [this] { Move(1); });
    buttons->addStretch();
    AddStandardButtons(dialog);
    // OK and Cancel keep the changes alike; the current row becomes the current layer.
    QObject::connect(dialog, &QDialog::finished, dialog, [this] { TakeSelection(); });
    list->installEventFilter(new KeyFilter(*this, list));
    plat::SetTakesDialogKeys(list);

    // The rows must exist before one can be selected, and EnableButtons reads the selection, so
    // these calls keep this order.
    m_list->SetItems();
    m_list->SetCurSel(m_currentLayer);
    EnableButtons();
    list->setFocus();
}

bool CLayersDlg::PreTranslateKey(int key)
{
    if (!m_list || !m_list->GetSafeHwnd()) return false;
    QWidget* list = m_list->GetWidget();
    QWidget* focus = QApplication::focusWidget();
    const bool listFocused = focus == list;
    const bool editFocused = focus && focus != list && list->isAncestorOf(focus);
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!listFocused) return false;
        // Arrows are posted, so the list acts on them after the filter has returned; Escape below
        // is sent instead, because its answer decides whether the dialog closes.
        m_list->PostMessage(ELM_KEY, key == Qt::Key_Up ? plat::VK_UP : plat::VK_DOWN, 0);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The edit stores its text on Enter itself; the dialog does not close.
        if (editFocused) return true;
        if (!listFocused) return false;
        // Enter on a row posts the same message that AddLayer uses to open the name editor.
        m_list->PostMessage(ELM_REFRESH, 0, 0);
        return true;
    case Qt::Key_Escape:
        // Escape first closes an open name editor; otherwise it cancels the dialog, which the
        // list's window would swallow.
        if (m_list->SendMessage(ELM_CANCELEDIT, 0, 0) == 0) PressCancel();
        return true;
    default: return false;
    }
}

// Rows count from zero: with three layers and row 2 selected, Up is enabled and Down is not, since
// 2 + 1 is not below 3. Delete needs two layers, so one always remains.
void CLayersDlg::EnableButtons()
{
    const int count = m_layerList ? static_cast<int>(m_layerList->size()) : 0;
    const int selected = m_list ? m_list->GetCurSel() : 0;
    Item<QPushButton>(kDeleteButton)->setEnabled(count > 1);
    Item<QPushButton>(kUpButton)->setEnabled(selected > 0);
    Item<QPushButton>(kDownButton)->setEnabled(selected + 1 < count);
}

// The document that creates the layer is found through the first existing layer, so an empty list
// cannot be extended here. Any failure returns before the list or m_changed is touched.
void CLayersDlg::AddLayer(bool insert)
{
    if (!m_layerList || m_layerList->empty()) return;
    IFileComponent* document = m_layerList->front()->GetOwner();
    CVlxLayerBase* layer = nullptr;
    if (!document || FAILED(document->CreateLayer(&layer)) || !layer) return;
    StoreName(layer->GetRecord()->name, kStructureNameBytes, DesignerString(kNewLayerName));
    const int selected = m_list->GetCurSel();
    // Index -1 appends. With three layers, New selects row 3 of the four there are now; Insert on
    // row 1 puts the new layer at row 1 and selects it.
    m_list->InsertItem(layer, insert ? selected : -1);
    m_list->SetCurSel(insert ? selected : static_cast<int>(m_layerList->size()) - 1);
    EnableButtons();
    // The new layer's name opens for editing.
    m_list->PostMessage(ELM_REFRESH, 0, 0);
    m_changed = TRUE;
}

void CLayersDlg::OnDelete()
{
    const int selected = m_list->GetCurSel();
    if (!m_layerList || m_layerList->size() < 2 || selected < 0 || static_cast<size_t>(selected) >= m_layerList->size())
        return;
    m_list->DeleteItem(selected);
    // The selection stays at the same index unless that was the end: deleting row 2 of three
    // leaves two layers, and the smaller of 2 and 1 selects row 1.
    m_list->SetCurSel(std::min(selected, static_cast<int>(m_layerList->size()) - 1));
    EnableButtons();
    m_changed = TRUE;
}

void CLayersDlg::Move(int step)
{
    const int selected = m_list->GetCurSel();
    const int other = selected + step;
    // A missing selection needs its own test: -1 plus a step of 1 would give 0, which passes the
    // range checks on other.
    if (!m_layerList || selected < 0 || other < 0 || static_cast<size_t>(other) >= m_layerList->size()) return;
    std::swap((*m_layerList)[static_cast<size_t>(selected)], (*m_layerList)[static_cast<size_t>(other)]);
    m_list->SetCurSel(other);
    EnableButtons();
    m_changed = TRUE;
}

// Runs however the dialog finishes. Leaving with another row selected counts as a change even when
// no layer was edited.
void CLayersDlg::TakeSelection()
{
    if (!m_list || !m_list->GetSafeHwnd()) return;
    const int selected = m_list->GetCurSel();
    if (selected != m_currentLayer) {
        m_currentLayer = selected;
        m_changed = TRUE;
    }
}
