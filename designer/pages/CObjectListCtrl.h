#pragma once
// The form-object bar's list of objects (or of one table's cells): per row a lock box (the
// object list only), the object's kind icon and name, and in the object list its layer and
// its order on the page. Objects are found through an index by identifier built once per
// page list, so a repaint costs the same per row however many objects the page holds.

#include "common/api/VlxLists.h"
#include "designer/model/FrameMessages.h"
#include "platform/ui/Window.h"

#include <functional>
#include <unordered_map>

class QPainter;
class QRect;
class QTreeWidget;
class QWidget;

// To the bar: the Delete key (FVM_DELETESELECTION, wParam 0, the view's own message) and a
// click in a row's lock box (wParam the row).
constexpr UINT OBM_TOGGLEITEMSTATE = 0xFD3;

class CObjectListCtrl : public plat::Window {
public:
    static constexpr int kLockBoxWidth = 9;

    QTreeWidget* CreateList(QWidget* parent, int id);
    QTreeWidget* List() const;
    // The document's pages whose objects the rows show; rebuilds the index.
    void SetPageList(VlxPageList* pages);
    // Cell-list mode: the rows show cells of table.
    void SetTable(CVlxObjectBase* table);
    // Rebuilds the index after objects were added, removed or reordered.
    void RebuildIndex();
    // Appends a row for the object with identifier id; its row.
    int AddItem(LONG id);
    // The object of identifier id, or null; its 1-based order on its page (0 unknown).
    CVlxObjectBase* ObjectOf(LONG id) const;
    int OrderOf(LONG id) const;
    CVlxObjectBase* Table() const { return m_table; }
    // The identifier a row shows.
    LONG IdOfRow(int row) const;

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
    VlxPageList* m_pages = nullptr;
    CVlxObjectBase* m_table = nullptr;
    std::unordered_map<LONG, Entry> m_index;
};
