#pragma once
// The two cell dialogs of tables, run on the modal hook under their names: the border of a
// cell (style, colour and width lists), and the count and orientation of a split. A run
// answers IDOK to apply what the request holds. When no hook takes a request, the dialog set
// by the pages library runs on it (none set: the request is cancelled).

#include "platform/com/ComBase.h"

#include <functional>

struct CellBorderRequest {
    LONG styleIndex = 0;
    COLORREF colour = 0;
    LONG widthIndex = 3;
};

struct CellCountRequest {
    LONG count = 2; // 2..100
    BOOL sideBySide = TRUE;
};

int RunCellBorderDialog(CellBorderRequest& request);
int RunCellCountDialog(CellCountRequest& request);
void SetCellDialogs(std::function<int(CellBorderRequest&)> border, std::function<int(CellCountRequest&)> count);

// The object bar of the active form lists the selected table's cells again (after the
// table's header was switched on or off). Set by the frame that holds the object bar.
void ShowTableCells();
void SetTableCellsPresenter(std::function<void()> presenter);
