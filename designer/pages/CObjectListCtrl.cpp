/*
 * Shows the objects of a page list, or the cell objects of one table, as flat rows. A row stores
 * just an object id; the delegate looks the object up again at each paint, so titles, layers and
 * lock states are read fresh. Page objects are found through an index that is rebuilt on the first
 * lookup after it went stale, cell objects by asking the table. The Delete key and clicks on the
 * lock box change nothing here but are posted to the parent window. The mode must be set with
 * SetTable before CreateList, which fixes the number of columns.
 */
#include "designer/pages/CObjectListCtrl.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/ShownTitle.h"
#include "designer/pages/DesignerServices.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QString>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kLockGlyphs = 426;

// Visibility is a property of the layer, and an object without a layer counts as shown. The
// object's Core() must not be null; the delegate checks that before calling.
bool LayerShows(CVlxObjectBase* object)
{
    auto* layer = static_cast<CVlxLayerBase*>(object->Core()->GetLayer());
    return !layer || layer->GetRecord()->visible != 0;
}

QString TitleOf(CVlxObjectBase* object) { return QString::fromStdString(::ShownTitle(object)); }

constexpr int kNameMargin = 3;

// Where the name's box starts in column 0: right of the lock box (object list only), of the
// kind picture's square, as wide as the row is high, and of a gap.
int NameLead(int rowHeight, bool cellList)
{
    // The margin is part of the lead: in a cell list with rows 17 high the box starts at 0 + 17 +
    // 1 + 3 = 21.
    return (cellList ? 0 : CObjectListCtrl::kLockBoxWidth) + rowHeight + (cellList ? 1 : 10) + kNameMargin;
}

// The name's width in whole pixels, rounded up: the ellipsis is drawn only when the name's
// exact width does not fit, and a width rounded down would leave it a fraction short.
int NameWidth(const QFont& font, const QString& name)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(name)));
}

// Where column 0 of a row puts the kind picture and the name: right of the lock box (object
// list only), the picture in a square as high as the row, then the name's box, as wide as
// the name and its margins but not past the column; and the text shown in it, cut with an
// ellipsis when the box is too narrow.
struct NamePlace {
    QRect square;
    QRect box;
    QString text;
};

// Both the delegate and ShownTitle place names through this function, so the text reported for a
// row is cut by the same rule as the text drawn.
NamePlace PlaceName(const QRect& cell, const QFont& font, const QString& name, bool cellList)
{
    QRect rest = cell;
    if (!cellList) rest.setLeft(rest.left() + CObjectListCtrl::kLockBoxWidth);
    // In a column narrower than the row is high the square shrinks to the column.
    const int side = std::min(rest.height(), rest.width());
    NamePlace place;
    place.square = QRect(rest.left(), rest.top(), side, side);
    place.box = rest;
    // Measured from the cell and not from rest, because NameLead already contains the lock box.
    place.box.setLeft(cell.left() + NameLead(side, cellList));
    // right() is the last pixel inside, hence the + 1. In a cell list row 17 high and 50 wide, the
    // box starts at 21 and has 49 - 21 + 1 = 29 pixels; a name 40 wide would want 46, so it gets
    // 29 and its text is cut to 23.
    place.box.setWidth(std::min(NameWidth(font, name) + 2 * kNameMargin, rest.right() - place.box.left() + 1));
    place.text = QFontMetrics(font).elidedText(name, Qt::ElideRight, place.box.width() - 2 * kNameMargin);
    return place;
}

// Paints rows entirely by itself, without the base class, since the items carry no text but only
// an id.
class ObjectRowDelegate : public QStyledItemDelegate {
public:
    // The parent deletes the delegate; CreateList passes the list, so the two go together. The
    // owner is only pointed to.
    ObjectRowDelegate(const CObjectListCtrl* owner, QObject* parent) : QStyledItemDelegate(parent), m_owner(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPalette& palette = option.palette;
        painter->fillRect(option.rect, palette.color(QPalette::Base));
        // An id that no longer leads to an object leaves the cell as plain background.
        CVlxObjectBase* object = m_owner->ObjectOf(m_owner->IdOfRow(index.row()));
        if (!object || !object->Core()) return;
        const QColor text = palette.color(LayerShows(object) ? QPalette::Normal : QPalette::Disabled, QPalette::Text);
        if (index.column() == 0) {
            PaintName(painter, option, object, text);
            return;
        }
        painter->setPen(text);
        if (m_owner->m_cellList) {
            // The second column of a cell list shows the table's number for the object plus one,
            // so number 0 reads as 1.
            auto table = QueryObjectInterface<ITableObject>(m_owner->Table(), IID_ITableObject);
            if (table)
                painter->drawText(option.rect.adjusted(3, 0, -2, 0), Qt::AlignCenter,
                                  QString::number(table->GetCellNumberOfObject(object) + 1));
            return;
        }
        if (index.column() == 1) {
            // An object without a layer gets an empty layer column.
            auto* layer = static_cast<CVlxLayerBase*>(object->Core()->GetLayer());
            const QString name = layer ? QString::fromUtf8(layer->GetRecord()->name) : QString();
            painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter,
                              option.fontMetrics.elidedText(name, Qt::ElideRight, option.rect.width()));
        } else {
            painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignCenter,
                              QString::number(m_owner->OrderOf(object->Core()->GetId())));
        }
    }

private:
    void PaintName(QPainter* painter, const QStyleOptionViewItem& option, CVlxObjectBase* object,
                   const QColor& text) const
    {
        const QPalette& palette = option.palette;
        const bool cellList = m_owner->m_cellList != 0;
        const NamePlace place = PlaceName(option.rect, option.font, TitleOf(object), cellList);
        if (!cellList) {
            const QRect lockBox(option.rect.left(), option.rect.top(), CObjectListCtrl::kLockBoxWidth,
                                option.rect.height());
            // The lock glyphs: locked at the left of the strip, unlocked at the right.
            static const QPixmap locks = DesignerBitmap(kLockGlyphs);
            // A glyph 7 pixels wide reaches 3 to each side of its middle, so a box centred on 10
            // gets it at 7 to 13.
            const QPoint corner(lockBox.center().x() - 3, lockBox.center().y() - 3);
            painter->save();
            // The clip keeps the glyph inside a very narrow column; restoring the painter lifts it
            // again for the name.
            painter->setClipRect(option.rect);
            painter->drawPixmap(corner, locks, QRect(object->Core()->GetLocked() ? 0 : 7, 0, 7, 7));
            painter->restore();
        }
        if (m_owner->m_drawKindIcon)
            m_owner->m_drawKindIcon(
                *painter, QRect(place.square.center().x() - 7, place.square.center().y() - 7, 16, 16), object);
        // Only the name's box takes the highlight, not the whole row. On a hidden layer the name
        // keeps its disabled colour even when selected.
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(place.box, palette.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(LayerShows(object) ? palette.color(selected ? QPalette::HighlightedText : QPalette::Text)
                                           : text);
        painter->drawText(place.box.adjusted(kNameMargin, 0, -kNameMargin, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, place.text);
        if (selected && (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Enabled)) {
            painter->setPen(QPen(palette.color(QPalette::HighlightedText), 1, Qt::DotLine));
            painter->drawRect(place.box.adjusted(0, 0, -1, -1));
        }
    }

    const CObjectListCtrl* m_owner;
};

} // namespace

// Works once per attached window: while one exists the result is null and nothing is created.
QTreeWidget* CObjectListCtrl::CreateList(QWidget* parent, int id)
{
    if (GetSafeHwnd()) return nullptr;
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::number(id));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setColumnCount(m_cellList ? 2 : m_columns ? 3 : 1);
    list->header()->hide();
    list->setItemDelegate(new ObjectRowDelegate(this, list));
    Attach(list, id);
    return list;
}

QTreeWidget* CObjectListCtrl::List() const { return GetSafeHwnd() ? qobject_cast<QTreeWidget*>(GetWidget()) : nullptr; }

// Nothing is walked here; the next lookup that needs the index rebuilds it.
void CObjectListCtrl::SetPageList(VlxPageList* pages)
{
    m_pages = pages;
    m_indexStale = true;
}

// A null table switches back to the object list.
void CObjectListCtrl::SetTable(CVlxObjectBase* table)
{
    m_table = table;
    m_cellList = table ? 1 : 0;
}

// The flag is cleared first, so without pages the empty index counts as current and is not rebuilt
// at every lookup. The entries keep the object pointers found during this walk, so the index has
// to be marked stale when objects come or go.
void CObjectListCtrl::RebuildIndex() const
{
    m_indexStale = false;
    m_index.clear();
    if (!m_pages) return;
    for (CVlxPageBase* page : *m_pages) {
        // The order starts again on each page and runs on across its layers: after a first layer
        // of 3 objects, the second layer's first object is number 4. Objects that are null or have
        // no core use up no number.
        int order = 0;
        for (CVlxLayerBase* layer : *page->GetLayerList())
            for (CVlxObjectBase* object : *layer->GetObjectList())
                if (object && object->Core()) m_index[object->Core()->GetId()] = {object, ++order};
    }
}

// The new item goes to the end and belongs to the list. The result is its row, or -1 before the
// list is created.
int CObjectListCtrl::AddItem(LONG id)
{
    QTreeWidget* list = List();
    if (!list) return -1;
    auto* item = new QTreeWidgetItem(list);
    item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(id));
    return list->indexOfTopLevelItem(item);
}

CVlxObjectBase* CObjectListCtrl::ObjectOf(LONG id) const
{
    if (m_cellList) {
        auto table = QueryObjectInterface<ITableObject>(m_table, IID_ITableObject);
        return table ? table->GetCellObjectById(id) : nullptr;
    }
    if (m_indexStale) RebuildIndex();
    const auto found = m_index.find(id);
    return found == m_index.end() ? nullptr : found->second.object;
}

// 0 means the id is unknown, as real orders start at 1.
int CObjectListCtrl::OrderOf(LONG id) const
{
    if (m_indexStale) RebuildIndex();
    const auto found = m_index.find(id);
    return found == m_index.end() ? 0 : found->second.order;
}

// A row outside the list gives 0.
LONG CObjectListCtrl::IdOfRow(int row) const
{
    QTreeWidget* list = List();
    QTreeWidgetItem* item = list ? list->topLevelItem(row) : nullptr;
    return item ? static_cast<LONG>(item->data(0, Qt::UserRole).toLongLong()) : 0;
}

// Runs the name placement again on the row's current rectangle, so the result has the ellipsis
// when the column is too narrow.
QString CObjectListCtrl::ShownTitle(int row) const
{
    QTreeWidget* list = List();
    CVlxObjectBase* object = list ? ObjectOf(IdOfRow(row)) : nullptr;
    if (!object || !object->Core()) return {};
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    return PlaceName(cell, list->font(), TitleOf(object), m_cellList != 0).text;
}

// Two pixels more than the font needs, but at least 17: a font 14 high gives 17, one 20 high gives
// 22.
int CObjectListCtrl::RowHeight(const QFontMetrics& metrics) { return std::max(17, metrics.height() + 2); }

// The narrowest column that shows the name uncut in a row of RowHeight. In a cell list with rows
// 17 high, a name 40 wide needs 21 + 40 + 6 = 67, which leaves PlaceName exactly 46 for the box. A
// change to the placement there has to be matched here.
int CObjectListCtrl::NameColumnWidth(const QFont& font, const QString& name, bool cellList)
{
    return NameLead(RowHeight(QFontMetrics(font)), cellList) + NameWidth(font, name) + 2 * kNameMargin;
}

plat::LRESULT CObjectListCtrl::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    QTreeWidget* list = List();
    // Posted and not sent, so the parent acts on it after this key press has been handled; the key
    // still goes on to the base class.
    if (message == plat::WM_KEYDOWN && wParam == plat::VK_DELETE)
        plat::PostMessage(plat::GetParent(GetSafeHwnd()), FVM_DELETESELECTION, 0, 0);
    if (message == plat::WM_LBUTTONDOWN && list && !m_cellList && !list->isPersistentEditorOpen(list->currentItem())) {
        // The message's point is relative to the list, while indexAt and visualRect work in
        // viewport coordinates.
        const QPoint point =
            list->viewport()->mapFrom(list, QPoint(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)));
        const QModelIndex hit = list->indexAt(point);
        // The distance is taken from the left edge of column 0, which moves with horizontal
        // scrolling, and not from the edge of the viewport.
        if (hit.isValid() && point.x() - list->visualRect(hit.siblingAtColumn(0)).left() < kLockBoxWidth) {
            plat::PostMessage(plat::GetParent(GetSafeHwnd()), OBM_TOGGLEITEMSTATE, static_cast<plat::WPARAM>(hit.row()),
                              0);
            // Ending here keeps the click from the base class, so toggling a lock does not also
            // select the row.
            return 0;
        }
    }
    return plat::Window::WindowProc(message, wParam, lParam);
}
