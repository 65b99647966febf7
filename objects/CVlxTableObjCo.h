#pragma once
// The table (kind 12): a rectangle object holding an optional label row of static texts
// and a data row of edit fields repeated down the table, one copy per record row. The
// layout of each row is a tree of cells; the table owns both trees, the field objects of
// all cells and the table-format block (rows, row heights, line settings).

#include "objects/CVlxRectObjCo.h"
#include "objects/CVlxTableCell.h"
#include "objects/api/ITableObject.h"

#include <memory>

class CVlxTableObjCo : public CVlxRectObjCo, public ITableObject {
public:
    CVlxTableObjCo();

    VLX_IUNKNOWN_METHODS

    // ITableObject
    HRESULT GetTableFormat(void* out76) override;
    HRESULT SetTableFormat(const void* in76) override;
    HRESULT GetTableFormatHead(void* out40) override;
    HRESULT SetTableFormatHead(const void* in40) override;
    CVlxTableCell* GetLabelRoot() override { return m_labelRoot.get(); }
    CVlxTableCell* GetFieldRoot() override { return m_fieldRoot.get(); }
    VlxObjectList* GetCellObjectList() override { return &m_cellObjects; }
    LONG GetCellNumberOfObject(CVlxObjectBase* object) override;
    CVlxObjectBase* GetCellObjectById(LONG id) override;
    CVlxTableCell* FindCellOfObject(CVlxObjectBase* object) override;
    LONG GetTableValue4() override { return m_format.rows; }
    LONG GetOptionalValue() override { return m_format.optionalFlag ? m_format.optionalValue : 0; }
    LONG GetTableValue36() override { return m_format.value36; }
    LONG GetCurrentCell() override { return m_currentRow; }
    HRESULT SetCurrentCell(LONG row) override;
    BOOL IsSameLayout(CVlxObjectBase* otherTable) override;
    HRESULT GetCellBlock(CVlxTableCell* cell, void* out36) override;
    HRESULT SetCellBlock(CVlxTableCell* cell, const void* in36) override;
    HRESULT GetCellRect(CVlxTableCell* cell, plat::Rect* out) override;
    HRESULT SetCellRect(CVlxTableCell* cell, const plat::Rect* in) override;
    CVlxTableCell* GetNextLabelCell(CVlxTableCell* cell, BOOL leavesOnly) override;
    CVlxTableCell* GetNextFieldCell(CVlxTableCell* cell, BOOL leavesOnly) override;
    BOOL SplitCell(CVlxTableCell* cell, LONG count, BOOL fieldLayer, BOOL sideBySide) override;
    HRESULT InitCells() override;
    HRESULT DrawCell(CVlxTableCell* cell, plat::DeviceContext* dc, const plat::Rect* clip, BOOL plain, LONG dx,
                     LONG dy) override;
    HRESULT VisitCells(CVlxTableCell* cell, const plat::Rect* rect) override;
    LONG CellFromPoint(CVlxTableCell* cell, plat::Point* point) override;
    CVlxTableCell* CellContainsPoint(CVlxTableCell* cell, plat::Point* point) override;
    CVlxObjectBase* GetCellObject(CVlxTableCell* cell) override { return cell ? cell->Object() : nullptr; }
    CVlxTableCell* FindCellByKey(CVlxTableCell* cell, LONG key, LONG* index) override;
    CVlxTableCell* GetChildCell(CVlxTableCell* cell, LONG index) override;
    CVlxTableCell* GetParentCell(CVlxTableCell* cell) override { return cell ? cell->Parent() : nullptr; }
    HRESULT NumberCells() override;
    HRESULT RemoveCell(CVlxTableCell** cell) override;
    HRESULT ResetLayer(BOOL fieldLayer) override;
    HRESULT AssignCellKeys() override;
    CVlxTableCell* FindCellByRect(CVlxTableCell* cell, const plat::Rect* rect) override;
    LONG GetCellNumberOfId(CVlxTableCell* cell, LONG id) override;
    CVlxObjectBase* GetObjectOfCellNumber(CVlxTableCell* cell, LONG number) override;
    HRESULT SetCellObject(CVlxTableCell* cell, CVlxObjectBase* object) override;
    HRESULT ForEachCellObject(CVlxTableCell* cell, plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds,
                              BOOL xorPen) override;
    HRESULT DrawCellRows(CVlxTableCell* cell, plat::DeviceContext* dc, const plat::Rect* clip, BOOL plain, LONG dx,
                         LONG dy, LONG rows, LONG rowHeight) override;

    // IDrawObject
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    HRESULT ToggleFillIn(BOOL forward) override;
    LONG GetFillWindow() override;
    HRESULT RegisterField() override;
    HRESULT UnregisterField() override { return 1; }
    BOOL IsDataField() override;
    HRESULT AddToRegion(plat::Region* region) override;
    HRESULT Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

    // For the cells.
    const TableFormatBlock& Format() const { return m_format; }
    // Data rows, never below 0.
    LONG RowCount() const { return m_format.rows > 0 ? m_format.rows : 0; }
    CVlxObjectBase* NewCellObject(LONG kind);
    void DeleteCellObject(CVlxObjectBase* object);
    // Whether a cell of either tree shows object.
    bool IsShownByCell(const CVlxObjectBase* object) const;
    LONG TakeFieldNumber() { return m_format.nextFieldNumber++; }
    void RenumberLeaves();
    int16_t DocumentWorkingMode() const { return WorkingMode(); }

protected:
    ~CVlxTableObjCo() override;
    void* FindInterface(REFIID iid) override;
    void SerializeRecord(plat::Archive& ar) override;
    std::function<void()> CaptureRecordState() override;
    void ForEachTableCellObject(const std::function<void(IObjComponent*)>& visit) override;

private:
    struct RowSpan {
        LONG first = 0;
        LONG end = 0; // exclusive
    };
    void LoadTableRecord(plat::Archive& ar);
    void DeleteTrees();
    std::unique_ptr<CVlxTableCell> NewRoot(LONG kind);
    // The data rows whose band, drawn with offset dy, meets clip.
    RowSpan VisibleRows(const plat::Rect& clip, LONG dy) const;
    void PaintContent(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy, bool printing);
    void DrawRowLines(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy, bool printing, bool faded);
    CVlxTableCell* FirstFillable(bool forward);
    LONG OpenCellField(CVlxTableCell* cell);
    // The leaf of the focus field (number -1 when the focus is in neither layer).
    struct FocusedLeaf {
        CVlxTableCell* layer = nullptr;
        LONG number = -1;
        bool inLabels = false;
    };
    FocusedLeaf FindFocusedLeaf();
    // True when the focused field moved on within itself.
    bool FieldTogglesWithin(const FocusedLeaf& leaf, BOOL forward);
    LONG ToggleForward();
    LONG ToggleBackward();
    // The database's current record set, -1 without one.
    LONG CurrentRecordSet();

    VlxObjectList m_cellObjects; // owned
    TableFormatBlock m_format;
    std::unique_ptr<CVlxTableCell> m_labelRoot;
    std::unique_ptr<CVlxTableCell> m_fieldRoot;
    LONG m_currentRow = -1;
    // The record set m_currentRow was reached in: another one starts at the first row.
    LONG m_rowRecordSet = -1;
    LONG m_fieldKeyCounter = kFieldKeyBase;
    LONG m_labelKeyCounter = kLabelKeyBase;
};
