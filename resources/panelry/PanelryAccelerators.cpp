// The designer's accelerator tables: designing (101) and filling in (102).
#include "resources/panelry/PanelryTables.h"
#include "resources/panelry/api/CommandIds.h"

namespace panelry {
namespace {

// The platform's virtual keys used here.
enum : uint16_t {
    kTab = 0x09,
    kDelete = 0x2E,
    kInsert = 0x2D,
    kBack = 0x08,
    kF1 = 0x70,
    kF3 = 0x72,
    kF4 = 0x73,
    kF5 = 0x74,
    kF6 = 0x75,
    kPageUp = 0x21,
    kPageDown = 0x22,
};

constexpr uint16_t kNone = 0;
// The modifiers are bit flags that a row may combine with |, as the Ctrl+Shift rows do.
constexpr uint16_t kCtrl = PANELRY_CONTROL;
constexpr uint16_t kShift = PANELRY_SHIFT;
constexpr uint16_t kAlt = PANELRY_ALT;

// Letter keys are given as upper-case character literals because the virtual-key codes of A to Z
// equal their ASCII codes; a lower-case literal would name another key. Undo, cut, copy and paste
// each have two rows, so a change to one of these commands has to be made in both.
constexpr PanelryAccelerator kDesign[] = {
    {kCtrl, 'N', ID_FILE_NEW},
    {kCtrl, 'O', ID_FILE_OPEN},
    {kCtrl, kF4, ID_FILE_CLOSE},
    {kCtrl, 'S', ID_FILE_SAVE},
    {kCtrl, 'P', ID_FILE_PRINT},
    {kCtrl, 'Z', ID_EDIT_UNDO},
    {kAlt, kBack, ID_EDIT_UNDO},
    {kCtrl, 'Y', ID_EDIT_REDO},
    {kCtrl, 'X', ID_EDIT_CUT},
    {kShift, kDelete, ID_EDIT_CUT},
    {kCtrl, 'C', ID_EDIT_COPY},
    {kCtrl, kInsert, ID_EDIT_COPY},
    {kCtrl, 'V', ID_EDIT_PASTE},
    {kShift, kInsert, ID_EDIT_PASTE},
    {kNone, kDelete, ID_EDIT_DELETE},
    {kCtrl, 'A', ID_EDIT_SELECT_ALL},
    {kAlt, 0x0D, ID_EDIT_PROPERTIES}, // Alt+Enter: properties
    {kCtrl, 'B', ID_TEXT_BOLD},
    {kCtrl, 'I', ID_TEXT_ITALIC},
    {kCtrl, 'U', ID_TEXT_UNDERLINE},
    {kCtrl, 'L', ID_TEXT_ALIGN_LEFT},
    {kCtrl, 'E', ID_TEXT_ALIGN_CENTRE},
    {kCtrl, 'R', ID_TEXT_ALIGN_RIGHT},
    {kCtrl | kShift, 0xBE, ID_TEXT_GROW_FONT},   // Ctrl+Shift+. (>)
    {kCtrl | kShift, 0xBC, ID_TEXT_SHRINK_FONT}, // Ctrl+Shift+, (<)
    {kCtrl, kPageUp, ID_ARRANGE_BRING_TO_FRONT},
    {kCtrl, kPageDown, ID_ARRANGE_SEND_TO_BACK},
    {kNone, kF5, ID_FORM_FILL_IN_TEST},
    {kNone, kF1, ID_HELP_FINDER},
    {kShift, kF1, ID_CONTEXT_HELP},
    {kNone, kF6, ID_WINDOW_CASCADE},
    {kNone, 0x1B, ID_CANCEL_MODE}, // Escape: cancel
};

// Some keys mean something else here than in kDesign: F5 sends ID_FORM_DESIGN instead of
// ID_FORM_FILL_IN_TEST, and Ctrl+PageUp and Ctrl+PageDown move between record sets instead of
// changing the stacking order. Plain Delete has no row here, so this table does not turn it into a
// command.
constexpr PanelryAccelerator kFill[] = {
    {kCtrl, 'N', ID_FILE_NEW},
    {kCtrl, 'O', ID_FILE_OPEN},
    {kCtrl, kF4, ID_FILE_CLOSE},
    {kCtrl, 'S', ID_FILE_SAVE},
    {kCtrl, 'P', ID_FILE_PRINT},
    {kCtrl, 'Z', ID_EDIT_UNDO},
    {kCtrl, 'X', ID_EDIT_CUT},
    {kCtrl, 'C', ID_EDIT_COPY},
    {kCtrl, 'V', ID_EDIT_PASTE},
    {kCtrl, 'F', ID_DATA_SEARCH},
    {kNone, kF3, ID_DATA_SEARCH_NEXT},
    {kCtrl, kPageUp, ID_DATA_PREVIOUS_RECORD_SET},
    {kCtrl, kPageDown, ID_DATA_NEXT_RECORD_SET},
    {kCtrl, 'M', ID_DATA_APPEND_RECORD_SET},
    {kNone, kF5, ID_FORM_DESIGN},
    {kNone, kF1, ID_HELP_FINDER},
    {kNone, kTab, ID_FORM_NEXT_FIELD},
    {kShift, kTab, ID_FORM_PREVIOUS_FIELD},
};

} // namespace

// The spans refer to constant arrays with static storage and stay valid after the call. An unknown
// id gives an empty span, which a caller can loop over without a special case.
std::span<const PanelryAccelerator> FindAccelerators(unsigned id)
{
    if (id == kAcceleratorsMain) return kDesign;
    if (id == kAcceleratorsFill) return kFill;
    return {};
}

} // namespace panelry
