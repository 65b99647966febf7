#pragma once
// Private messages and commands of the Formula Editor's windows.

#include "platform/gdi/Geometry.h"
#include "platform/ui/Messages.h"
#include "resources/panelry/api/CommandIds.h"

class QMimeData;

namespace formula {

enum : UINT {
    // To the window under a drop: wParam the address of a FormulaDropRecord, lParam the effect.
    FEM_DROP = plat::WM_USER + 1000,
    // Posted to the editor after a selection change or an edit: recompute menu states ...
    FEM_UPDATE_MENU = plat::WM_USER + 1001,
    // ... and tool bar button states.
    FEM_UPDATE_TOOLBAR = plat::WM_USER + 1002,
    // To the formula window: lay the formula out again.
    FEM_LAYOUT = plat::WM_USER + 1003,
};

// The editor's own commands; Exit, About, Help, Cut, Copy and Paste are the class library's
// standard ones (ID_APP_EXIT, ID_HELP, ID_EDIT_COPY...).
enum : UINT {
    ID_FORMULA_DELETE = 32780,
    ID_FORMULA_SYNTAX_CHECK = 32781,
    ID_FORMULA_ENTER_VALUE = 32811,
    ID_FORMULA_SWITCH_SETUP = 32814,
    // The field, operator, function and variable palettes, in this order.
    ID_SHOW_FIELD_TREE = 32776,
    ID_SHOW_OPERATOR_TREE = 32777,
    ID_SHOW_FUNCTION_TREE = 32778,
    ID_SHOW_VARIABLE_TREE = 32779,
    ID_ADD_VARIABLE = 32812,
    ID_REMOVE_VARIABLE = 32817,
    ID_REARRANGE = 32818,
    ID_VARIABLE_SETUP = 32834,
};

enum : DWORD { DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2, DROPEFFECT_LINK = 4 };

// What a drop hands the window under it, for the duration of the call.
struct FormulaDropRecord {
    const QMimeData* data = nullptr;
    plat::Point point; // client coordinates
    DWORD effect = DROPEFFECT_NONE;
};

} // namespace formula
