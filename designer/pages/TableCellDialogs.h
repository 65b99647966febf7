#pragma once
// The cell border and cell count dialogs run on a table's cell requests: each preset from
// the request and, on OK, written back into it.

struct CellBorderRequest;
struct CellCountRequest;

int RunCellBorderRequest(CellBorderRequest& request);
int RunCellCountRequest(CellCountRequest& request);
// Makes the two the answer to the requests when no modal hook takes them.
void InstallTableCellDialogs();
