#pragma once
// The form-object bar's list of objects (or of one table's cells): per row a lock box (the
// object list only), the object's kind icon and name, and in the object list its layer and
// its order on the page. Objects are found through an index by identifier, built when it is
// first needed after a change, so a repaint costs the same per row however many objects the
// page holds and a burst of changes costs one rebuild.

#include "common/api/VlxLists.h"
#include "designer/model/FrameMessages.h"
#include "platform/ui/Window.h"

#include <functional>
#include <unordered_map>

class QFont;
class QFontMetrics;
class QPainter;
class QRect;
class QString;
class QTreeWidget;
class QWidget;

// To the bar: the Delete key (FVM_DELETESELECTION, wParam 0, the view's own message) and a
// click in a row's lock box (wParam the row).
constexpr UINT OBM_TOGGLEITEMSTATE = 0xFD3;

class CObjectListCtrl : public plat::Window {
public:
    static constexpr int kLockBoxWidth = 9;

    // The height of every row: the 16-pixel kind pictures with a pixel to spare, or the
    // font's line, whichever is higher.
    static int RowHeight(const QFontMetrics& metrics);
    // The width column 0 needs to show name whole in font, the lock box (object list), the
    // kind picture and the name's margins included.
    static int NameColumnWidth(const QFont& font, const QString& name, bool cellList);

    QTreeWidget* CreateList(QWidget* parent, int id);
    QTreeWidget* List() const;
    // The document's pages whose objects the rows show; rebuilds the index.
    void SetPageList(VlxPageList* pages);
    // Cell-list mode: the rows show cells of table.
    void SetTable(CVlxObjectBase* table);
    // After objects were added, removed or reordered: the index is rebuilt at its next use.
    void InvalidateIndex() { m_indexStale = true; }
    // Appends a row for the object with identifier id; its row.
    int AddItem(LONG id);
    // The object of identifier id, or null; its 1-based order on its page (0 unknown).
    CVlxObjectBase* ObjectOf(LONG id) const;
    int OrderOf(LONG id) const;
    CVlxObjectBase* Table() const { return m_table; }
    // The identifier a row shows.
    LONG IdOfRow(int row) const;
    // The name a row shows as the rows are painted now: whole, or cut with an ellipsis.
    QString ShownTitle(int row) const;

    // 1: layer and order columns in the object list.
    LONG m_columns = 1;
    // 1: the rows are one table's cells.
    LONG m_cellList = 0;
    // Draws an object's kind icon into a 16 x 16 box (the shell's painter).
    std::function<void(QPainter&, const QRect&, CVlxObjectBase*)> m_drawKindIcon;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    struct Entry {
        CVlxObjectBase* object = nullptr;
        int order = 0;
    };
    void RebuildIndex() const;

    VlxPageList* m_pages = nullptr;
    CVlxObjectBase* m_table = nullptr;
    mutable std::unordered_map<LONG, Entry> m_index;
    mutable bool m_indexStale = false;
};
