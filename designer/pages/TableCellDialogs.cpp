/*
 * Runs the cell border and cell count dialogs for the table code, which reaches them through the
 * two functions installed at the end. Each copies the request into its dialog, runs it modally and
 * copies the fields back on OK.
 */
#include "designer/pages/TableCellDialogs.h"

#include "designer/model/TableDialogs.h"
#include "designer/pages/CCellBorderDlg.h"
#include "designer/pages/CCellCountDlg.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

int RunCellBorderRequest(CellBorderRequest& request)
{
    CCellBorderDlg dialog(plat::GetActiveWindow());
    dialog.m_styleIndex = static_cast<int>(request.styleIndex);
    dialog.m_widthIndex = static_cast<int>(request.widthIndex);
    dialog.m_colour = request.colour;
    const int result = dialog.DoModal();
    // On any other result the request keeps its old values.
    if (result != plat::IDOK) return result;
    request.styleIndex = dialog.m_styleIndex;
    request.widthIndex = dialog.m_widthIndex;
    request.colour = dialog.m_colour;
    return result;
}

int RunCellCountRequest(CellCountRequest& request)
{
    CCellCountDlg dialog(plat::GetActiveWindow());
    // A negative count becomes 0 first; cast directly, -1 would turn into 4294967295.
    dialog.m_count = static_cast<UINT>(std::max<LONG>(request.count, 0));
    dialog.m_direction = request.sideBySide;
    const int result = dialog.DoModal();
    if (result != plat::IDOK) return result;
    request.count = static_cast<LONG>(dialog.m_count);
    request.sideBySide = dialog.m_direction;
    return result;
}

// Must run before the table code asks for either dialog.
void InstallTableCellDialogs() { SetCellDialogs(&RunCellBorderRequest, &RunCellCountRequest); }
