#pragma once
// Object proxy of the table (kind 12). Besides the rectangle's answers it finds the cell
// under a point: the label row when the header is shown, then the data rows, each of
// which repeats the first data row's cells.

#include "common/RectObject_Base.h"
#include "objects/api/ITableObject.h"

class CVlxTableObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CVlxTableObject_Base)
public:
    CVlxTableObject_Base();

    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;
    // The cell object under the point: clicks go to it, moved up into the first data row.
    LONG OnFillClick(LONG x, LONG y) override;
    void OnFillRightClick(LONG x, LONG y) override;
    // -3 on a cell, else 0 on the table and -1 elsewhere.
    LONG HitTestCode(LONG x, LONG y) override;
    // Finds the cell object under the point: keeps it as the hit cell and stores the layer
    // (0 labels, 1 fields) in the cell tag. TRUE when found.
    virtual BOOL HitTestCell(plat::Point point);

    ITableObject* TableObject() const { return m_table.Get(); }

protected:
    // Where a point falls: its layer's root cell, the layer code, the data row and the
    // point moved up into the first data row (or the label row). Null root outside both.
    struct CellTarget {
        CVlxTableCell* root = nullptr;
        LONG layer = 0;
        LONG row = 0;
        LONG rowHeight = 1;
        plat::Point point;
    };
    CellTarget FindCellTarget(plat::Point point);

private:
    plat::ComPtr<ITableObject> m_table;
};
