#pragma once
// The object list bar of a child frame: the objects of the current page in an upper list
// and, when exactly one table is selected there, that table's cell fields in a lower list.
// Both lists follow the view's selection (OBM_ messages) and pick objects in the view
// (FVM_SELECTOBJECT / FVM_DESELECTOBJECT). Rows are renamed in place (one undo record per
// change), locked by their lock mark, sorted by a header click, and the bar's width and
// the split between the lists are dragged.

#include "designer/shell/CFormObjectBarIndex.h"
#include "designer/shell/CFormObjectBarSort.h"
#include "designer/shell/ChildFrameBars.h"
#include "designer/pages/CObjectListCtrl.h"

#include <QFont>
#include <QObject>

#include <memory>
#include <string>
#include <vector>

class QItemSelection;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class CVellumixView;
class CVlxObjectBase;
class SplitterTrackOverlay;

class CFormObjectBar : public ChildObjectListBar {
public:
    static constexpr int kObjectListId = 1000;
    static constexpr int kCellListId = 1001;
    static constexpr int kToolBarId = 0xE800;
    static constexpr int kInitialWidth = 260;
    static constexpr int kMinimumWidth = 18;
    static constexpr int kTitleLimit = 32;

    CFormObjectBar();
    ~CFormObjectBar() override;

    // ---- what the child frame calls -------------------------------------------------
    void SetLayers(VlxLayerList* layers, LONG* currentLayer) override;
    bool DataFieldsOnly() const override { return m_dataFieldsOnly; }
    void SetDataFieldsOnly(bool on) override { m_dataFieldsOnly = on; }
    bool IsListWindow(plat::HWND window) const override;
    bool IsEditingLabel() const override;
    // Empties both lists and fills the object list; nothing until the layers are set.
    void Refill();
    // Lists the cells of the one selected table (after its attribute pages were applied).
    void ShowTableCells();

    // ---- state the tests and the frame read -----------------------------------------
    // The lists, with the rows the view has removed so far gone and those it has asked to
    // select so far selected.
    CObjectListCtrl& ObjectList()
    {
        ApplyPendingRows();
        return m_objectList;
    }
    CObjectListCtrl& CellList()
    {
        ApplyPendingRows();
        return m_cellList;
    }
    int BarWidth() const { return m_barWidth; }
    ObjectSortKey SortKey() const { return m_sortKey; }
    bool SortDescending() const { return m_descending; }
    // The identifiers of a list's rows, top to bottom.
    std::vector<LONG> RowIds(bool cellList) const { return Rows(cellList).Ids(); }
    // A header click on the object list (column 0 kind, 1 layer, 2 layer then order).
    void OnColumnClick(int column);

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    class RenameDelegate;
    friend class RenameDelegate;

    // ---- creation and layout (CFormObjectBar.cpp) ------------------------------------
    int OnCreate();
    void RecalcLayout();
    QTreeWidget* MakeList(CObjectListCtrl& control, int id, bool cellList);
    void ConnectList(QTreeWidget* list, bool cellList);
    QFont ListFont() const;
    // The width the name column needs to show a title whole, and its widening to that.
    int NameColumnWidth(bool cellList, const std::string& title) const;
    void FitNameColumn(bool cellList, CVlxObjectBase* object);
    void StretchNameColumn(bool cellList);

    // ---- rows (CFormObjectBarRows.cpp) -----------------------------------------------
    CVlxObjectBase* FindObject(LONG id);
    bool Listed(CVlxObjectBase* object) const;
    ObjectBarRowList& Rows(bool cellList) { return cellList ? m_cellRows : m_objectRows; }
    const ObjectBarRowList& Rows(bool cellList) const { return cellList ? m_cellRows : m_objectRows; }
    // A row for the object id (object: its object, when known, for the name's width).
    QTreeWidgetItem* AppendRow(bool cellList, LONG id, CVlxObjectBase* object);
    void RemoveRow(bool cellList, LONG id);
    void FillCells(CVlxObjectBase* table);
    // The object of the one selected object list row, or null.
    CVlxObjectBase* SingleSelectedObject();
    void Resort();
    void SortObjectList();
    void SortCellList();
    // The view removes and selects objects one message each: the rows go together, and
    // then are selected together, once its messages are through (or before anything reads
    // the lists), so that removing or selecting n rows is one change of a list.
    plat::LRESULT OnSelectItem(LONG id, bool cellList);
    void ApplyPendingRows();
    // After a burst of the view's messages: pending rows go or are selected and the objects
    // gathered for look-ups are let go.
    void ScheduleBurstEnd();
    void EndBurst();
    void OnDeselectItem(LONG id);
    plat::LRESULT OnAddItem(LONG id, bool cellList);
    void OnRemoveItem(LONG id, plat::LPARAM which);
    void OnUpdateItem(LONG id, bool cell);
    void OnSyncSelection(LONG id, bool cellList);

    // ---- the user's work in the lists (CFormObjectBarEdits.cpp) --------------------------
    void OnObjectSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnCellSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnContextMenu(bool cellList);
    // The title a row's editor starts with, and the end of an edit.
    std::string TitleOfRow(bool cellList, int row);
    std::string TitleOfId(bool cellList, LONG id);
    void OnEndLabelEdit(bool cellList, int row, const std::string& text);
    void OnToggleItemState(int row);
    void RecordModify(const std::vector<CVlxObjectBase*>& objects);
    CVellumixView* View() const;
    plat::HWND ViewWindow() const;

    // ---- splitters (CFormObjectBarSplitters.cpp) ---------------------------------------
    void OnLeftButtonDown(plat::Point point);
    void OnMouseMove(plat::Point point);
    void OnLeftButtonUp(plat::Point point);
    void OnCaptureLost();
    void EndDrags();
    bool InWidthZone(plat::Point point) const;
    bool InListZone(plat::Point point) const;
    void DrawTrackLine(int position, bool widthDrag);
    void PlaceCellList(int objectListBottom);

    CObjectListCtrl m_objectList;
    CObjectListCtrl m_cellList;
    ObjectBarRowList m_objectRows;
    ObjectBarRowList m_cellRows;
    ObjectBarObjectIndex m_objects;
    // Identifiers whose rows are to be selected, in the order the view named them.
    std::vector<LONG> m_pendingObjects;
    std::vector<LONG> m_pendingCells;
    bool m_burstEndScheduled = false;
    // The widest name column each list's names need.
    int m_objectNamesWidth = 0;
    int m_cellNamesWidth = 0;
    // The receiver of the burst's end and the owner of the lists' resize watchers, which go
    // with the bar (its widgets may outlive it).
    std::unique_ptr<QObject> m_lifetime = std::make_unique<QObject>();
    QToolBar* m_toolBar = nullptr;
    VlxLayerList* m_layers = nullptr;
    LONG* m_currentLayer = nullptr;
    QFont m_font;
    int m_barWidth = kInitialWidth;
    bool m_suppress = false;
    ObjectSortKey m_sortKey = ObjectSortKey::Layer;
    bool m_descending = false;
    // Whether the object list was sorted since the bar was made.
    bool m_sorted = false;
    bool m_widthDrag = false;
    bool m_listDrag = false;
    int m_dragStart = 0;
    int m_dragCurrent = 0;
    bool m_dataFieldsOnly = false;
    int m_editing = 0;
    std::unique_ptr<SplitterTrackOverlay> m_overlay;
};

// The real bar, for the frames' bar makers.
std::unique_ptr<ChildObjectListBar> MakeObjectListBar();
