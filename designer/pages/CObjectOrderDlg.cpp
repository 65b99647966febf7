/*
 * Shows one layer's fill-in fields and lets the user move them by swapping objects directly in
 * that layer's object list. A row carries only an object identifier under Qt::UserRole; painting
 * and moving look the object up again in the layers, so no row holds an object pointer. Choosing a
 * layer in the combo refills the list through ShowLayer, and Move swaps two objects in the layer
 * first, then the identifiers of their two rows, which keeps screen and model in step. Moves are
 * reported through the request as they happen, so changed can be TRUE whichever button closes the
 * dialog.
 */
#include "designer/pages/CObjectOrderDlg.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/DialogData.h"
#include "designer/pages/KindPicture.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/api/IObjComponent.h"
#include "platform/core/DialogHook.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The first object with identifier id on any of layers, in list order.
CVlxObjectBase* FindOrderedObject(LONG id, const VlxLayerList* layers)
{
    if (!layers) return nullptr;
    // Null entries are stepped over, and an identifier found on no layer gives null, which callers
    // have to test for.
    for (CVlxLayerBase* layer : *layers)
        if (CVlxObjectBase* object = layer ? layer->FindObject(id, 0) : nullptr) return object;
    return nullptr;
}

bool IsOrderedField(CVlxObjectBase* object)
{
    // The pointer tests come first because the later calls go through them. ShowLayer also relies
    // on this check when it calls Core()->GetId() without testing again.
    return object && object->Core() && object->DrawObject() && object->DrawObject()->GetFillWindow() != 0 &&
           !object->IsRepeated();
}

// A row: the field's type picture in a square at the left, its title beside it.
class OrderRowPainter : public QStyledItemDelegate {
public:
    OrderRowPainter(const VlxLayerList* layers, QObject* parent) : QStyledItemDelegate(parent), m_layers(layers) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CVlxObjectBase* object = FindOrderedObject(index.data(Qt::UserRole).toInt(), m_layers);
        // A row whose object can no longer be found is left unpainted.
        if (!object || !object->Core()) return;
        const QPalette& palette = option.palette;
        const QRect row = option.rect;
        painter->fillRect(row, palette.base());
        const QRect square(row.left(), row.top(), row.height(), row.height());
        bool missing = false;
        DrawKindPicture(*painter, square.adjusted(1, 1, -1, -1), TypeOfObject(object, &missing), palette.base().color(),
                        missing, AnnexLibrary());
        const bool selected = option.state & QStyle::State_Selected;
        // QRect::right() is the last pixel inside, not one past it. In a row 200 wide and 21 high
        // starting at 0, the square ends at 20, the text area starts at 22 and is 199 - 20 - 1 =
        // 178 wide, so it ends exactly at 199, with column 21 left as a gap.
        const QRect text(square.right() + 2, row.top(), row.right() - square.right() - 1, row.height());
        painter->fillRect(text, selected ? palette.highlight() : palette.base());
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        const char* title = object->Core()->GetTitle();
        painter->drawText(text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QString::fromUtf8(title ? title : ""));
        if (selected && (option.state & QStyle::State_HasFocus)) {
            painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle
            // given, so it is shrunk by one to keep the focus frame within the text area.
            painter->drawRect(text.adjusted(0, 0, -1, -1));
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), CObjectOrderDlg::kRowHeight};
    }

private:
    const VlxLayerList* m_layers;
};

} // namespace

int RunObjectOrderDialog(plat::HWND parent, ObjectOrderRequest& request)
{
    // The dialog exists only while the callback runs and keeps a reference to request, so its
    // results outlive it there.
    return plat::RunModal("CObjectOrderDlg", &request, [parent, &request] {
        CObjectOrderDlg dialog(parent, request);
        return dialog.DoModal();
    });
}

CObjectOrderDlg::CObjectOrderDlg(plat::HWND parent, ObjectOrderRequest& request)
    : CQorDialog(158, parent, "CObjectOrderDlg"), m_request(request)
{
}

QListWidget* CObjectOrderDlg::List() const { return Item<QListWidget>(kFieldList); }

void CObjectOrderDlg::BuildControls(QDialog* dialog)
{
    m_request.changed = FALSE;
    // No layer is shown yet; -1 keeps ShowLayer from taking its first call as a repeat of the
    // current layer.
    m_shownLayer = -1;
    dialog->setWindowTitle(QObject::tr("Fill-in Order"));
    auto* layout = new QVBoxLayout(dialog);
    auto* page = new QLabel(QString::fromStdString(m_request.pageName), dialog);
    page->setObjectName(QString::number(kPageName));
    layout->addWidget(page);
    auto* combo = new QComboBox(dialog);
    combo->setObjectName(QString::number(kLayerCombo));
    layout->addWidget(combo);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    auto* list = new QListWidget(dialog);
    list->setObjectName(QString::number(kFieldList));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setItemDelegate(new OrderRowPainter(m_request.layers, list));
    list->setUniformItemSizes(true);
    row->addWidget(list);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    QObject::connect(AddDialogButton(dialog, buttons, kUpButton, "&Up"), &QPushButton::clicked, dialog,
                     [this] { Move(-1); });
    QObject::connect(AddDialogButton(dialog, buttons, kDownButton, "&Down"), &QPushButton::clicked, dialog,
                     [this] { Move(1); });
    buttons->addStretch();
    AddStandardButtons(dialog);

    bool complete = m_request.layers != nullptr;
    if (m_request.layers)
        for (CVlxLayerBase* layer : *m_request.layers) {
            if (!layer) {
                complete = false;
                break;
            }
            combo->addItem(QString::fromUtf8(layer->GetRecord()->name));
        }
    // A list with a missing layer cannot be ordered: the dialog ends at once.
    if (!complete) {
        // The call is queued so that the cancel is handled by the event loop after this function
        // has returned. The early return leaves the combo and list unconnected and the list empty.
        QMetaObject::invokeMethod(
            dialog, [this] { PressCancel(); }, Qt::QueuedConnection);
        return;
    }
    // The layer is chosen before the signal is connected, and the explicit ShowLayer call below
    // does the first fill. An out-of-range firstLayer leaves the combo on its first entry; with no
    // layers at all the index is -1 and ShowLayer ignores it.
    if (m_request.firstLayer >= 0 && m_request.firstLayer < combo->count())
        combo->setCurrentIndex(m_request.firstLayer);
    QObject::connect(combo, &QComboBox::currentIndexChanged, dialog, [this](int index) { ShowLayer(index); });
    QObject::connect(list, &QListWidget::currentRowChanged, dialog, [this] { EnableButtons(); });
    ShowLayer(combo->currentIndex());
    EnableButtons();
}

void CObjectOrderDlg::ShowLayer(int index)
{
    // Choosing the layer already shown does nothing, which keeps the selected row. The size test
    // guards the indexing below.
    if (index < 0 || index == m_shownLayer || !m_request.layers ||
        static_cast<size_t>(index) >= m_request.layers->size())
        return;
    QListWidget* list = List();
    list->clear();
    for (CVlxObjectBase* object : *(*m_request.layers)[index]->GetObjectList()) {
        if (!IsOrderedField(object)) continue;
        auto* item = new QListWidgetItem(list);
        item->setData(Qt::UserRole, static_cast<int>(object->Core()->GetId()));
    }
    m_shownLayer = index;
    // An empty layer has no row to select, so the buttons are brought up to date explicitly
    // afterwards.
    if (list->count() > 0) list->setCurrentRow(0);
    EnableButtons();
}

void CObjectOrderDlg::EnableButtons()
{
    QListWidget* list = List();
    const int selected = list->currentRow();
    const int count = list->count();
    // With three rows, row 0 allows only Down, row 2 only Up and row 1 both; a single row or no
    // selection disables both.
    Item<QPushButton>(kUpButton)->setEnabled(count > 0 && selected > 0);
    Item<QPushButton>(kDownButton)->setEnabled(count > 0 && selected >= 0 && selected < count - 1);
}

void CObjectOrderDlg::Move(int step)
{
    QListWidget* list = List();
    const int row = list->currentRow();
    const int other = row + step;
    // A shown layer of 0 or more also means ShowLayer has found the layers present and the index
    // in range, so both are used below without another test.
    if (row < 0 || other < 0 || other >= list->count() || m_shownLayer < 0) return;
    QListWidgetItem* current = list->item(row);
    QListWidgetItem* neighbour = list->item(other);
    CVlxObjectBase* moved = FindOrderedObject(current->data(Qt::UserRole).toInt(), m_request.layers);
    CVlxObjectBase* passed = FindOrderedObject(neighbour->data(Qt::UserRole).toInt(), m_request.layers);
    // Neighbouring rows need not be neighbours in the layer, because other objects may lie between
    // them. If the list is A, x, B and x is not a fill-in field, moving B up gives B, x, A: x
    // keeps its place.
    VlxObjectList& objects = *(*m_request.layers)[m_shownLayer]->GetObjectList();
    const auto first = std::find(objects.begin(), objects.end(), moved);
    const auto second = std::find(objects.begin(), objects.end(), passed);
    // The lookup takes the first match on any layer, so both objects must also be present in the
    // shown layer's list; otherwise nothing is swapped.
    if (!moved || !passed || first == objects.end() || second == objects.end()) return;
    std::iter_swap(first, second);
    // The items stay where they are and exchange identifiers; selecting the other row then makes
    // the selection follow the moved field, so repeated clicks carry it further.
    const QVariant id = current->data(Qt::UserRole);
    current->setData(Qt::UserRole, neighbour->data(Qt::UserRole));
    neighbour->setData(Qt::UserRole, id);
    list->setCurrentRow(other);
    EnableButtons();
    m_request.changed = TRUE;
    if (m_request.markModified) m_request.markModified();
}
