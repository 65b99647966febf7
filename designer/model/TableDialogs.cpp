/*
 * Keeps three replaceable callbacks, two for modal cell dialogs and one that refreshes the cell
 * list. The setters fill them and the run functions look them up at the moment of use, so a
 * callback set later serves from the next call on.
 */
#include "designer/model/TableDialogs.h"

#include "platform/core/DialogHook.h"

namespace {
std::function<int(CellBorderRequest&)>& CellBorderDialog()
{
    // Built on first use, so a setter that runs during another file's static initialization still
    // finds it constructed.
    static std::function<int(CellBorderRequest&)> dialog;
    return dialog;
}

std::function<int(CellCountRequest&)>& CellCountDialog()
{
    static std::function<int(CellCountRequest&)> dialog;
    return dialog;
}
} // namespace

int RunCellBorderDialog(CellBorderRequest& request)
{
    return plat::RunModal("CCellBorderDlg", &request, [&request] {
        return CellBorderDialog() ? CellBorderDialog()(request) : static_cast<int>(plat::IDCANCEL);
    });
}

int RunCellCountDialog(CellCountRequest& request)
{
    return plat::RunModal("CCellCountDlg", &request, [&request] {
        return CellCountDialog() ? CellCountDialog()(request) : static_cast<int>(plat::IDCANCEL);
    });
}

void SetCellDialogs(std::function<int(CellBorderRequest&)> border, std::function<int(CellCountRequest&)> count)
{
    // Both slots are replaced together; an empty function puts its dialog back to cancelling.
    CellBorderDialog() = std::move(border);
    CellCountDialog() = std::move(count);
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
