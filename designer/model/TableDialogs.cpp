#include "designer/model/TableDialogs.h"

#include "platform/core/DialogHook.h"

int RunCellBorderDialog(CellBorderRequest& request)
{
    return plat::RunModal("CCellBorderDlg", &request, [] { return static_cast<int>(plat::IDCANCEL); });
}

int RunCellCountDialog(CellCountRequest& request)
{
    return plat::RunModal("CCellCountDlg", &request, [] { return static_cast<int>(plat::IDCANCEL); });
}

namespace {
std::function<void()>& TableCellsPresenter()
{
    static std::function<void()> presenter;
    return presenter;
}
} // namespace

void ShowTableCells()
{
    if (TableCellsPresenter()) TableCellsPresenter()();
}

void SetTableCellsPresenter(std::function<void()> presenter) { TableCellsPresenter() = std::move(presenter); }
