#pragma once
// ITableObject: the table's format, its two cell trees (label row and data row) and the
// field objects of their cells, for the designer, the filler and the export code. Cells
// are opaque pointers obtained from this interface. Slot order is the contract.

#include "common/api/VlxLists.h"
#include "objects/api/RectBlocks.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

#include <cstddef>
#include <cstdint>

class CVlxTableCell;
class CVlxObjectBase;
namespace plat {
class DeviceContext;
}

// The table-format block (76 bytes, stored as it is in memory).
struct TableFormatBlock {
    int32_t labelRowShown = 1;
    int32_t rows = 10;       // data rows
    int32_t rowHeight = 250; // units
    int32_t labelHeight = 250;
    int32_t designerWords[3] = {1, 1, 0}; // held for the designer and filler, not read here
    int32_t optionalFlag = 0;             // the value at 32 is in force
    int32_t optionalValue = 0;
    int32_t value36 = 0;
    LineStyleBlock labelLine; // line under the label row
    LineStyleBlock rowLine;   // lines between data rows
    int32_t nextFieldNumber = 1;
};
static_assert(sizeof(TableFormatBlock) == 76);
static_assert(offsetof(TableFormatBlock, optionalFlag) == 28);
static_assert(offsetof(TableFormatBlock, labelLine) == 40);
static_assert(offsetof(TableFormatBlock, rowLine) == 56);
static_assert(offsetof(TableFormatBlock, nextFieldNumber) == 72);
constexpr size_t kTableFormatHeadSize = 40;

// The stored part of a cell (36 bytes): the split direction of its children (non-zero
// side by side, 0 stacked), its rectangle and the line of the boundary after it.
struct TableCellBlock {
    int32_t sideBySide = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    LineStyleBlock line;
};
static_assert(sizeof(TableCellBlock) == 36);
static_assert(offsetof(TableCellBlock, line) == 20);

// Key counters start values: label keys begin at 0x40000000, field keys at 31.
constexpr LONG kLabelKeyBase = 0x3FFFFFFF;
constexpr LONG kFieldKeyBase = 30;

struct ITableObject : IUnknown {
    virtual HRESULT GetTableFormat(void* out76) = 0;          // 3
    virtual HRESULT SetTableFormat(const void* in76) = 0;     // 4
    virtual HRESULT GetTableFormatHead(void* out40) = 0;      // 5
    virtual HRESULT SetTableFormatHead(const void* in40) = 0; // 6
    virtual CVlxTableCell* GetLabelRoot() = 0;                // 7
    virtual CVlxTableCell* GetFieldRoot() = 0;                // 8
    virtual VlxObjectList* GetCellObjectList() = 0;           // 9
    // 10: position among the object-holding cells, labels first when shown; -1 when absent.
    virtual LONG GetCellNumberOfObject(CVlxObjectBase* object) = 0;
    virtual CVlxObjectBase* GetCellObjectById(LONG id) = 0;                                        // 11
    virtual CVlxTableCell* FindCellOfObject(CVlxObjectBase* object) = 0;                           // 12
    virtual LONG GetTableValue4() = 0;                                                             // 13: data rows
    virtual LONG GetOptionalValue() = 0;                                                           // 14
    virtual LONG GetTableValue36() = 0;                                                            // 15
    virtual LONG GetCurrentCell() = 0;                                                             // 16: fill-in row
    virtual HRESULT SetCurrentCell(LONG row) = 0;                                                  // 17
    virtual BOOL IsSameLayout(CVlxObjectBase* otherTable) = 0;                                     // 18
    virtual HRESULT GetCellBlock(CVlxTableCell* cell, void* out36) = 0;                            // 19
    virtual HRESULT SetCellBlock(CVlxTableCell* cell, const void* in36) = 0;                       // 20
    virtual HRESULT GetCellRect(CVlxTableCell* cell, plat::Rect* out) = 0;                         // 21
    virtual HRESULT SetCellRect(CVlxTableCell* cell, const plat::Rect* in) = 0;                    // 22
    virtual CVlxTableCell* GetNextLabelCell(CVlxTableCell* cell, BOOL leavesOnly) = 0;             // 23: pre-order
    virtual CVlxTableCell* GetNextFieldCell(CVlxTableCell* cell, BOOL leavesOnly) = 0;             // 24: mirrored
    virtual BOOL SplitCell(CVlxTableCell* cell, LONG count, BOOL fieldLayer, BOOL sideBySide) = 0; // 25
    virtual HRESULT InitCells() = 0;                                                               // 26
    virtual HRESULT DrawCell(CVlxTableCell* cell, plat::DeviceContext* dc, const plat::Rect* clip, BOOL plain, LONG dx,
                             LONG dy) = 0;                                                  // 27
    virtual HRESULT VisitCells(CVlxTableCell* cell, const plat::Rect* rect) = 0;            // 28: resize
    virtual LONG CellFromPoint(CVlxTableCell* cell, plat::Point* point) = 0;                // 29: boundary key
    virtual CVlxTableCell* CellContainsPoint(CVlxTableCell* cell, plat::Point* point) = 0;  // 30
    virtual CVlxObjectBase* GetCellObject(CVlxTableCell* cell) = 0;                         // 31
    virtual CVlxTableCell* FindCellByKey(CVlxTableCell* cell, LONG key, LONG* index) = 0;   // 32
    virtual CVlxTableCell* GetChildCell(CVlxTableCell* cell, LONG index) = 0;               // 33
    virtual CVlxTableCell* GetParentCell(CVlxTableCell* cell) = 0;                          // 34
    virtual HRESULT NumberCells() = 0;                                                      // 35
    virtual HRESULT RemoveCell(CVlxTableCell** cell) = 0;                                   // 36
    virtual HRESULT ResetLayer(BOOL fieldLayer) = 0;                                        // 37
    virtual HRESULT AssignCellKeys() = 0;                                                   // 38
    virtual CVlxTableCell* FindCellByRect(CVlxTableCell* cell, const plat::Rect* rect) = 0; // 39
    virtual LONG GetCellNumberOfId(CVlxTableCell* cell, LONG id) = 0;                       // 40
    virtual CVlxObjectBase* GetObjectOfCellNumber(CVlxTableCell* cell, LONG number) = 0;    // 41
    virtual HRESULT SetCellObject(CVlxTableCell* cell, CVlxObjectBase* object) = 0;         // 42
    // 43: the designer's move outline of every cell object, displaced by (dx, dy).
    virtual HRESULT ForEachCellObject(CVlxTableCell* cell, plat::DeviceContext* dc, LONG dx, LONG dy,
                                      plat::Rect* bounds, BOOL xorPen) = 0;
    // 44: what DrawCell draws, for rows copies of the cell, each rowHeight below the last.
    virtual HRESULT DrawCellRows(CVlxTableCell* cell, plat::DeviceContext* dc, const plat::Rect* clip, BOOL plain,
                                 LONG dx, LONG dy, LONG rows, LONG rowHeight) = 0;
};
