// The object list bar's creation, layout, painting and message dispatch.
#include "designer/shell/CFormObjectBar.h"

#include "common/VlxObjectBase.h"
#include "designer/model/DesignerCursors.h"
#include "designer/model/FrameMessages.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/KindPicture.h"
#include "designer/pages/ObjectTypeRecord.h"
#include "designer/shell/BarFont.h"
#include "designer/shell/CFormObjectBarOverlay.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/MenuBuilder.h"
#include "designer/model/PanelryLibrary.h"
#include "objects/api/IObjComponent.h"
#include "platform/ui/Capture.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QEvent>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QTreeWidget>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace {

// Builds the bar's tool bar and its two lists, places and paints them, and routes every window
// message the bar gets. WindowProc is the hub: WM_CREATE runs OnCreate, which calls MakeList once
// per list, and WM_SIZE runs RecalcLayout, which hands the lower part to PlaceCellList. OnPaint
// computes nothing of its own about the split but draws its lines from the geometry those two left
// behind. List rows hold no titles, so RenameDelegate fetches them from the bar for column widths
// and editors and gives the edited text back to it. Rows waiting to be selected are applied before
// a message that might depend on them is handled.
constexpr UINT kObjectBarToolBar = kToolBarObjectList;
constexpr UINT kObjectBarCaption = 40081;
constexpr UINT kColumnTitles[] = {40040, 40041, 40042};
// Starting widths only: StretchNameColumn resizes column 0 as soon as the viewport is resized or a
// name is fitted, while the others keep these values.
constexpr int kObjectColumnWidths[] = {120, 60, 60};
constexpr int kCellColumnWidths[] = {120, 70};

// Calls back when the watched widget has been resized.
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QObject* parent, std::function<void()> resized) : QObject(parent), m_resized(std::move(resized)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The callback runs from inside the event filter, so anything it does that resizes the
        // watched widget again comes back here. Returning false lets the widget handle the event
        // as well.
        if (event->type() == QEvent::Resize) m_resized();
        return false;
    }

private:
    std::function<void()> m_resized;
};

// Without an application object the strings come from a library of this function's own, loaded on
// first use. The load is tried again on later calls as long as it has not succeeded.
std::string BarString(UINT id)
{
    if (const CVellumixApp* app = GetApp()) return app->Panelry().String(id);
    static PanelryLibrary resources;
    if (!resources.IsLoaded()) resources.Load();
    return resources.String(id);
}

} // namespace

// The lists' label editing: the editor starts with the object's title (the rows never
// store text), takes at most 32 characters and hands the result to the bar. Painting
// stays with the list control's own row painter. Enter and the loss of the focus end an
// edit with its text, Escape without.
class CFormObjectBar::RenameDelegate : public QStyledItemDelegate {
public:
    // The rows delegate is the one the list used before this one. It is kept as a plain pointer
    // and not deleted here, so it has to live as long as the list paints.
    RenameDelegate(CFormObjectBar& bar, bool cellList, QAbstractItemDelegate* rows, QObject* parent)
        : QStyledItemDelegate(parent), m_bar(bar), m_cellList(cellList), m_rows(rows)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_rows->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Rows are as high as the row painter lays them out; the name column fits the title,
        // which the row painter draws but the row does not store.
        const int width = index.column() == 0
                              ? m_bar.NameColumnWidth(m_cellList, m_bar.TitleOfRow(m_cellList, index.row()))
                              : m_rows->sizeHint(option, index).width();
        return {width, CObjectListCtrl::RowHeight(option.fontMetrics)};
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(kTitleLimit);
        edit->setFont(m_bar.m_font);
        // Titles are composed with the input method in every language that needs one.
        edit->setAttribute(Qt::WA_InputMethodEnabled, true);
        // Counts open editors over both lists, which is what IsEditingLabel reads. destroyEditor
        // takes the one off again, so the two must stay paired or the bar would report an edit for
        // ever.
        ++m_bar.m_editing;
        return edit;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        --m_bar.m_editing;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* edit = static_cast<QLineEdit*>(editor);
        edit->setText(QString::fromStdString(m_bar.TitleOfRow(m_cellList, index.row())));
        edit->selectAll();
    }
    // The model is left alone on purpose: the text goes to the object, and painting reads it from
    // there.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        m_bar.OnEndLabelEdit(m_cellList, index.row(), static_cast<QLineEdit*>(editor)->text().toStdString());
    }
    // The editor keeps the cell's right edge and moves only its left one. In a row 20 pixels high,
    // a cell field's editor starts 20 + 2 = 22 pixels in; in the object list the lock box and 10
    // pixels are added to the 20 instead.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        QRect box = option.rect;
        // The title sits right of the lock mark and the kind icon.
        box.setLeft(box.left() + option.rect.height() + (m_cellList ? 2 : CObjectListCtrl::kLockBoxWidth + 10));
        editor->setGeometry(box);
    }

private:
    CFormObjectBar& m_bar;
    bool m_cellList;
    QAbstractItemDelegate* m_rows;
};

CFormObjectBar::CFormObjectBar()
{
    m_objectList.m_columns = 1;
    m_objectList.m_cellList = 0;
    m_cellList.m_columns = 0;
    m_cellList.m_cellList = 1;
}

// The window goes while this class's members still exist, so messages raised by its destruction
// still reach this WindowProc. Left to the base destructor, they would no longer be dispatched to
// it.
CFormObjectBar::~CFormObjectBar() { DestroyWindow(); }

std::unique_ptr<ChildObjectListBar> MakeObjectListBar() { return std::make_unique<CFormObjectBar>(); }

// The test for null matters before the lists are created, when their handles are null too and a
// null window would otherwise match.
bool CFormObjectBar::IsListWindow(plat::HWND window) const
{
    return window && (window == m_objectList.GetSafeHwnd() || window == m_cellList.GetSafeHwnd());
}

bool CFormObjectBar::IsEditingLabel() const { return m_editing > 0; }

QFont CFormObjectBar::ListFont() const { return DesignerBarFont(); }

int CFormObjectBar::NameColumnWidth(bool cellList, const std::string& title) const
{
    // As the row painter lays the name out, with a little room before the next column.
    return CObjectListCtrl::NameColumnWidth(m_font, QString::fromStdString(title), cellList) + 4;
}

// An object that is null or has no title still counts, with the width of an empty name, so the
// column is fitted in that case too.
void CFormObjectBar::FitNameColumn(bool cellList, CVlxObjectBase* object)
{
    QTreeWidget* list = (cellList ? m_cellList : m_objectList).List();
    if (!list) return;
    // The widest name seen since the list was filled; names only widen it.
    const char* title = object && object->Core() ? object->Core()->GetTitle() : nullptr;
    int& widest = cellList ? m_cellNamesWidth : m_objectNamesWidth;
    widest = std::max(widest, NameColumnWidth(cellList, title ? title : ""));
    StretchNameColumn(cellList);
}

void CFormObjectBar::StretchNameColumn(bool cellList)
{
    QTreeWidget* list = (cellList ? m_cellList : m_objectList).List();
    if (!list) return;
    // The name column takes the room the other columns leave in the list as laid out now
    // (scroll bar included), and more when a name needs it.
    QHeaderView* header = list->header();
    int others = 0;
    // With columns 1 and 2 at 60 pixels each and a viewport of 260, the room is 140. A widest name
    // of 120 gives a column of 140; one of 180 gives 180, and the list then scrolls sideways.
    for (int i = 1; i < header->count(); ++i) others += header->sectionSize(i);
    const int room = list->viewport()->width() - others;
    const int width = std::max(room, cellList ? m_cellNamesWidth : m_objectNamesWidth);
    // Resizing the column can bring or remove a scroll bar, which resizes the viewport and calls
    // this method again through the ResizeWatcher. Skipping an equal width ends that round.
    if (width != header->sectionSize(0)) header->resizeSection(0, width);
}

QTreeWidget* CFormObjectBar::MakeList(CObjectListCtrl& control, int id, bool cellList)
{
    QTreeWidget* list = control.CreateList(GetWidget(), id);
    if (!list) return nullptr;
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setFont(m_font);
    // The argument list->itemDelegate() is read before setItemDelegate replaces it, which is how
    // the list's own row painter reaches RenameDelegate. The list is the new delegate's parent and
    // deletes it.
    list->setItemDelegate(new RenameDelegate(*this, cellList, list->itemDelegate(), list));
    // The palette is asked for at each painting, so a change of colours shows without setting this
    // callback again. It holds the list only, not the bar.
    control.m_drawKindIcon = [list](QPainter& painter, const QRect& box, CVlxObjectBase* object) {
        bool missing = false;
        const ObjectTypeRecord type = TypeOfObject(object, &missing);
        DrawKindPicture(painter, box, type, list->palette().color(QPalette::Base), missing, AnnexLibrary());
    };
    QStringList titles;
    const int columns = cellList ? 2 : 3;
    // The object list takes the three titles in order. The cell list has two columns and takes
    // entries 0 and 2, so its second column is headed by the third title.
    for (int i = 0; i < columns; ++i)
        titles << QString::fromStdString(BarString(kColumnTitles[cellList && i == 1 ? 2 : i]));
    list->setHeaderLabels(titles);
    list->header()->show();
    // Only the object list sorts on a header click, and ConnectList connects the click for that
    // list alone.
    list->header()->setSectionsClickable(!cellList);
    // The spare width belongs to column 0, which StretchNameColumn computes; a last section that
    // stretched by itself would work against it.
    list->header()->setStretchLastSection(false);
    for (int i = 0; i < columns; ++i)
        list->header()->resizeSection(i, cellList ? kCellColumnWidths[i] : kObjectColumnWidths[i]);
    Rows(cellList).Attach(list);
    // Whenever the list's room changes (the bar resized, shown, docked or a scroll bar come
    // or gone), the name column is fitted to it as laid out.
    list->viewport()->installEventFilter(
        new ResizeWatcher(m_lifetime.get(), [this, cellList] { StretchNameColumn(cellList); }));
    ConnectList(list, cellList);
    return list;
}

// Returns -1 when either list cannot be made, which in answer to WM_CREATE means that creation
// failed. Without an application or main frame the tool bar is still made but stays empty, so the
// layout can rely on it.
int CFormObjectBar::OnCreate()
{
    QWidget* self = GetWidget();
    m_toolBar = new QToolBar(self);
    m_toolBar->setObjectName(QString::number(kToolBarId));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    CVellumixApp* app = GetApp();
    CMainFrame* main = app ? app->MainFrame() : nullptr;
    if (const PanelryToolBar* resource = app ? app->Panelry().ToolBar(kObjectBarToolBar) : nullptr; resource && main)
        FillToolBar(m_toolBar, *resource, app->Panelry(), [main](unsigned command) { return main->Action(command); });
    // Must be set before MakeList, which gives the font to the lists; name widths and the caption
    // use it too.
    m_font = ListFont();
    if (!MakeList(m_objectList, kObjectListId, false) || !MakeList(m_cellList, kCellListId, true)) return -1;
    // The bar is as wide as its own width; the frame's layout keeps it so.
    self->resize(m_barWidth, std::max(self->height(), 1));
    m_overlay = std::make_unique<SplitterTrackOverlay>();
    return 0;
}

void CFormObjectBar::RecalcLayout()
{
    // A size message can arrive before OnCreate has made all three children.
    if (!m_toolBar || !m_objectList.List() || !m_cellList.List()) return;
    const plat::Rect client = GetClientRect();
    const plat::Rect inner(client.left + 6, client.top + 4, client.right - 4, client.bottom - 2);
    const QSize tools = m_toolBar->sizeHint();
    m_toolBar->setGeometry(inner.right - 4 - tools.width(), inner.top, tools.width(), tools.height());
    const plat::Rect area(client.left + 6, inner.top + tools.height() + 3, client.right - 2, client.bottom - 2);
    QTreeWidget* objects = m_objectList.List();
    // The object list's present bottom edge is the split, so resizing the bar keeps the split
    // where it was in pixels. QRect::bottom() is the last row inside the rectangle, hence the + 1.
    int bottom = objects->geometry().bottom() + 1;
    int height = bottom - area.top;
    // Takes two thirds when the list has no usable height yet. In a client area 400 high with a
    // tool bar 24 high, the area runs from 31 to 398, so its height is 367 and the list gets 367 /
    // 3 * 2 = 244. It then ends at 275, and the cell list runs from 281 to 398.
    if (height < 20) height = area.Height() / 3 * 2;
    // Keeps 24 pixels below for the gap of 6 and 18 of the cell list. In a very low bar this turns
    // negative, which the std::max calls below cut to 0.
    if (height > area.Height() - 24) height = area.Height() - 24;
    objects->setGeometry(area.left, area.top, area.Width(), std::max(height, 0));
    PlaceCellList(area.top + std::max(height, 0));
}

// Takes the split in client coordinates and changes only heights and the cell list's top. Left
// edge and width are copied from the object list, so that list must already be placed.
void CFormObjectBar::PlaceCellList(int objectListBottom)
{
    const plat::Rect client = GetClientRect();
    QTreeWidget* objects = m_objectList.List();
    QTreeWidget* cells = m_cellList.List();
    objects->setGeometry(objects->x(), objects->y(), objects->width(), std::max(objectListBottom - objects->y(), 0));
    const int top = objectListBottom + 6;
    cells->setGeometry(objects->x(), top, objects->width(), std::max(static_cast<int>(client.bottom) - 2 - top, 0));
}

void CFormObjectBar::OnPaint(QPainter& painter, const plat::Rect&)
{
    const plat::Rect client = GetClientRect();
    const QPalette& palette = GetWidget()->palette();
    const QRect all(client.left, client.top, client.Width(), client.Height());
    // Fills the whole client area, which WM_ERASEBKGND relies on when it reports the background as
    // done.
    painter.fillRect(all, palette.button());
    const auto etched = [&](int y, int left, int right) {
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawLine(left, y, right, y);
        painter.setPen(palette.color(QPalette::Light));
        painter.drawLine(left, y + 1, right, y + 1);
    };
    QTreeWidget* objects = m_objectList.List();
    QTreeWidget* cells = m_cellList.List();
    if (m_toolBar) etched(m_toolBar->geometry().bottom() + 1, client.left + 6, client.right - 4);
    // Both lines lie in the 6 pixel gap between the lists. With the object list ending at 275 and
    // the cells starting at 281, they take rows 275 and 276, then 278 and 279.
    if (objects) etched(objects->geometry().bottom() + 1, client.left + 6, client.right - 4);
    if (cells) etched(cells->geometry().top() - 3, client.left + 6, client.right - 4);
    // A double frame, sunken outside and raised inside; the left 4 pixels stay free for
    // the width splitter.
    const QRect frame(client.left + 4, client.top, client.Width() - 4, client.Height());
    // The bottom and right sides are drawn last, so the two corners shared with the first pair
    // take the second colour.
    const auto edge = [&](const QRect& r, QPalette::ColorRole topLeft, QPalette::ColorRole bottomRight) {
        painter.setPen(palette.color(topLeft));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(palette.color(bottomRight));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    edge(frame.adjusted(0, 0, -1, -1), QPalette::Dark, QPalette::Light);
    edge(frame.adjusted(1, 1, -2, -2), QPalette::Light, QPalette::Dark);
    if (!m_toolBar) return;
    const QRect caption(client.left + 8, m_toolBar->y(), m_toolBar->x() - 2 - (client.left + 8), m_toolBar->height());
    painter.setFont(m_font);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdString(BarString(kObjectBarCaption)));
}

plat::LRESULT CFormObjectBar::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const auto id = static_cast<LONG>(wParam);
    const plat::Point point(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam));
    // The messages of a burst that select, add, remove or redraw object rows leave the rows
    // to select pending; every other message sees them selected first.
    const bool keepsPending = message == OBM_SELECTITEM || message == OBM_DESELECTITEM || message == OBM_ADDITEM ||
                              message == OBM_SYNCSELECTION ||
                              ((message == OBM_REMOVEITEM || message == OBM_UPDATEITEM) && lParam == 0);
    if (!keepsPending) ApplyPendingRows();
    switch (message) {
    case plat::WM_CREATE: return OnCreate();
    case plat::WM_SIZE: {
        // The default handling comes first so that the layout works with the new size.
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        RecalcLayout();
        return result;
    }
    case plat::WM_DESTROY:
        // Drags end while the overlay still exists, since it belongs to the track line they show.
        EndDrags();
        m_overlay.reset();
        return DefWindowProc(message, wParam, lParam);
    case plat::WM_ERASEBKGND: return 1;
    case plat::WM_SETCURSOR:
        // This message carries a hit-test code and no position, so the cursor is asked for
        // separately. The width zone wins where both zones match, and TRUE keeps the cursor from
        // being replaced by the default handling.
        if (plat::LOWORD(static_cast<uintptr_t>(lParam)) == plat::HTCLIENT) {
            plat::Point cursor;
            plat::GetCursorPos(&cursor);
            plat::ScreenToClient(GetSafeHwnd(), &cursor);
            const int zone = InWidthZone(cursor) ? 706 : InListZone(cursor) ? 705 : 0;
            if (zone) {
                plat::SetCursor(LoadDesignerCursor(zone));
                return TRUE;
            }
        }
        return DefWindowProc(message, wParam, lParam);
    case plat::WM_LBUTTONDOWN: OnLeftButtonDown(point); return DefWindowProc(message, wParam, lParam);
    case plat::WM_MOUSEMOVE: OnMouseMove(point); return 0;
    case plat::WM_LBUTTONUP: OnLeftButtonUp(point); return 0;
    case plat::WM_RBUTTONDOWN:
        // While the bar holds the capture, releasing it ends the drag by way of WM_CAPTURECHANGED
        // and OnCaptureLost. Without the capture no such message would come, so the drags are
        // ended directly.
        if (plat::GetCapture() == GetSafeHwnd() && (m_widthDrag || m_listDrag)) plat::ReleaseCapture();
        else if (plat::GetCapture() != GetSafeHwnd()) EndDrags();
        return DefWindowProc(message, wParam, lParam);
    case plat::WM_CAPTURECHANGED: OnCaptureLost(); return 0;
    case OBM_SELECTITEM: return OnSelectItem(id, lParam != 0);
    case OBM_DESELECTITEM: OnDeselectItem(id); return 0;
    case OBM_RESORT: Resort(); return 0;
    case OBM_ADDITEM: return OnAddItem(id, lParam != 0);
    // Unlike its neighbours this passes lParam on whole, as OnRemoveItem needs more than whether
    // it is zero.
    case OBM_REMOVEITEM: OnRemoveItem(id, lParam); return 0;
    case OBM_UPDATEITEM: OnUpdateItem(id, lParam != 0); return 0;
    case OBM_SYNCSELECTION: OnSyncSelection(id, lParam != 0); return 0;
    case OBM_TOGGLEITEMSTATE: OnToggleItemState(static_cast<int>(wParam)); return 0;
    case FVM_DELETESELECTION:
        // Posted, so the deletion starts after this handler has returned; without a view it is
        // dropped.
        if (const plat::HWND view = ViewWindow()) plat::PostMessage(view, FVM_DELETESELECTION, wParam, lParam);
        return 0;
    default: return DefWindowProc(message, wParam, lParam);
    }
}
