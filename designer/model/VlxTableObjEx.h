#pragma once
// The table's extension. Besides the rectangle's handles a table has its header line (hit
// code 9), its first row line (10, only without a fixed row count), the split lines between
// cells (their keys) and its cells (-3). Every change of geometry lays the cells out again.

#include "designer/model/VlxRectObjEx.h"
#include "objects/api/ITableObject.h"

class CVlxTableObject;

class CVlxTableObjEx : public CVlxRectObjEx {
    VLX_DECLARE_SERIAL(CVlxTableObjEx)
public:
    void OffsetBy(LONG dx, LONG dy) override;
    void OffsetByWithAreas(LONG dx, LONG dy, VlxMoveAreas* areas) override
    {
        CVlxObjBaseEx::OffsetByWithAreas(dx, dy, areas);
    }
    void GetTrackInfo(LONG hit, uint16_t* rulerFlags, plat::Size* extent) override;
    BOOL ComputeTrackRect(LONG hit, LONG previousX, LONG previousY, plat::Point* point, uint16_t* rulerFlags,
                          plat::Size* extent) override;
    void ApplyTrackPoint(plat::Point* current, LONG hit, LONG x, LONG y) override;
    void SetBounds(LONG hit, LONG x, LONG y) override;
    void DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                            VlxMeasureLineList* lines) override;
    // A ghost of the whole table at the offset: fill, cell boundaries, row and header lines,
    // then the border.
    void DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                         VlxMeasureLineList* lines) override;
    // Inverts each selected cell in light grey; a field cell in every row.
    void DrawExtraHandles(plat::DeviceContext* dc) override;
    void ShowContextMenu() override;
    BOOL SetTrackCursor(LONG hit) override;
    void UpdatePosition() override;
    LONG HitTestHandles(LONG x, LONG y) override;
    BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single) override;
    LONG ApplyPages(CVlxPropertySheet* sheet, BOOL single) override;

    // Lays the cells out in the table's rectangle by its format.
    void Relayout();

private:
    CVlxTableObject* Table() const;
    ITableObject* Cells() const;
    // The split cell of a key, the boundary's index and the two cells beside it.
    struct SplitLine {
        CVlxTableCell* parent = nullptr;
        bool sideBySide = false;
        plat::Rect first;
        plat::Rect second;
        CVlxTableCell* firstCell = nullptr;
        CVlxTableCell* secondCell = nullptr;
    };
    bool FindSplit(LONG key, SplitLine* split) const;
    // Gives each cell object of a layer its cell's size.
    void SizeCellObjects(bool fieldLayer);
    // The cells and the row and header lines of a ghost moved by (dx, dy).
    void DrawGhostInside(plat::DeviceContext* dc, const TableFormatBlock& format, const plat::Rect& moved, LONG dx,
                         LONG dy);
    // Offsets each cell of a layer and its object.
    void OffsetCells(bool fieldLayer, LONG dx, LONG dy);
};
