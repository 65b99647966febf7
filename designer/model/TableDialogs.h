#pragma once
// The two cell dialogs of tables, run on the modal hook under their names until the field
// pages and dialogs are built: the border of a cell (style, colour and width lists), and the
// count and orientation of a split. A run answers IDOK to apply what the request holds.

#include "platform/com/ComBase.h"

#include <functional>

struct CellBorderRequest {
    LONG styleIndex = 0;
    COLORREF colour = 0;
    LONG widthIndex = 3;
};

struct CellCountRequest {
    LONG count = 2;       // 2..100
    BOOL sideBySide = TRUE;
};

int RunCellBorderDialog(CellBorderRequest& request);
int RunCellCountDialog(CellCountRequest& request);

// The object bar of the active form lists the selected table's cells again (after the
// table's header was switched on or off). Set by the frame that holds the object bar.
void ShowTableCells();
void SetTableCellsPresenter(std::function<void()> presenter);
