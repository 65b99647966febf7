/*
 * Builds and measures the palette trees and starts drags from them. Each item made by AddNode
 * carries the address of its node, which NodeOf reads back for the drag code. The labels are
 * measured over the whole tree, open or not, and that one measurement serves both the column width
 * and the pane width the editor asks for. Changes of the current item and of the focus go out
 * through one callback.
 */
#include "formula/CFormulaTree.h"

#include "formula/FormulaPictures.h"

#include "formula/CFormulaWnd.h"
#include "formula/NaturalOrder.h"
#include "formula/NodeTransfer.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace formula {

namespace {

constexpr int kIndentation = 10;

// Items compare as a reader counts: "Field2" before "Field11", letters without regard to case.
class PaletteItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item outside a tree has no sort column to ask for, so column 0 is compared.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return NaturalCompare(text(column), other.text(column)) < 0;
    }
};

} // namespace

CFormulaTree::CFormulaTree(int controlId, QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QString::number(controlId));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    // The editor draws each pane's sunken edge; a narrow indent leaves the labels room.
    setFrameShape(QFrame::NoFrame);
    setIndentation(kIndentation);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Labels keep their whole text: a narrow palette scrolls sideways rather than cutting
    // "DIVIDE (x / y)" short.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { NotifyStateChanged(); });
}

QTreeWidgetItem* CFormulaTree::AddFolder(QTreeWidgetItem* parent, const QString& text, int image)
{
    // Constructing the item with a parent also inserts it there, so the tree owns it from here on.
    auto* item = parent ? new PaletteItem(parent, QStringList(text)) : new PaletteItem(this, QStringList(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setIcon(0, PaletteIcon(image));
    return item;
}

QTreeWidgetItem* CFormulaTree::AddNode(QTreeWidgetItem* folder, CFormulaBase* node, const QString& text, int image)
{
    auto* item = folder ? new PaletteItem(folder, QStringList(text)) : new PaletteItem(this, QStringList(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    item->setIcon(0, PaletteIcon(image));
    // Only the address is stored. The tree does not own the node, so the node must live as long as
    // its item is used.
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    return item;
}

CFormulaBase* CFormulaTree::NodeOf(const QTreeWidgetItem* item)
{
    // A folder has no data under this role; the value then reads as 0 and becomes a null pointer.
    return item ? reinterpret_cast<CFormulaBase*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// Adds the row heights to *rowsHeight without clearing it, so the caller must start it at 0. A
// null pointer skips the heights.
int CFormulaTree::WidestLabel(int* rowsHeight) const
{
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int widest = 0;
    // The iterator also visits items inside closed folders. It takes a non-const tree, hence the
    // cast, but nothing is changed here.
    for (QTreeWidgetItemIterator it(const_cast<CFormulaTree*>(this)); *it; ++it) {
        // The branch decoration takes one indent at the top level. An item below two folders has
        // depth 3, so at an indent of 10 its label starts at 30.
        int depth = rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++depth;
        const QModelIndex index = indexFromItem(*it);
        const QSize label = itemDelegateForIndex(index)->sizeHint(option, index);
        widest = std::max(widest, depth * indentation() + label.width());
        if (rowsHeight) *rowsHeight += label.height();
    }
    return widest;
}

int CFormulaTree::sizeHintForColumn(int column) const
{
    // The header sizes column 0 to its contents and asks here for the width.
    return column == 0 ? WidestLabel(nullptr) : QTreeWidget::sizeHintForColumn(column);
}

int CFormulaTree::WidthForLabels(int height) const
{
    int rowsHeight = 0;
    const int widest = WidestLabel(&rowsHeight);
    const int frame = 2 * frameWidth();
    // The scroll bar takes width only when the rows are higher than the space inside the frame;
    // rows that fit exactly need none.
    const bool scrolls = rowsHeight > height - frame;
    return widest + frame + (scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0);
}

QMimeData* CFormulaTree::DragDataOf(const QTreeWidgetItem* item)
{
    CFormulaBase* node = NodeOf(item);
    return node ? CFormulaWnd::MakeDragData(*node) : nullptr;
}

void CFormulaTree::startDrag(Qt::DropActions)
{
    QMimeData* data = DragDataOf(currentItem());
    // A folder or an empty selection has no node to drag.
    if (!data) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The palette keeps its item whatever the outcome: the formula receives a copy.
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
}

// Entering is answered like moving, so foreign data is refused from the first event.
void CFormulaTree::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void CFormulaTree::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kFormulaDataFormat))) {
        event->ignore();
        return;
    }
    // The action is set explicitly and then accepted as it is; acceptProposedAction would put the
    // proposed action back.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CFormulaTree::dropEvent(QDropEvent* event) { event->ignore(); }

void CFormulaTree::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    NotifyStateChanged();
}

void CFormulaTree::NotifyStateChanged()
{
    if (m_stateChanged) m_stateChanged();
}

} // namespace formula
