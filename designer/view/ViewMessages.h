#pragma once
// The private messages the form view answers beyond those of the shell and the object
// model, and the ones it sends to the main frame.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"
#include "resources/panelry/api/CommandIds.h"

// wParam BOOL: the document's modified flag.
inline constexpr UINT FVM_SETMODIFIED = 0xFCF;
// wParam the address of a 32-byte record: add-in library and object kind identifiers.
inline constexpr UINT FVM_SETEXTERNALTYPE = 0x7F3;
inline constexpr UINT FVM_CANCELEXTERNALTOOL = 0x806;
inline constexpr UINT FVM_UNDOSTEPS = 0x809;
// Posted to the main frame when the add-in creation tool is given up.
inline constexpr UINT MFM_TOOLFINISHED = 0x807;

// The view's states: designing, the form shown in the frame's filler control, an embedded
// item active in place.
enum : LONG { kViewDesigning = 1, kViewFilling = 2, kViewItemActive = 3 };

// Hints of OnUpdate: relayout, realise the palette, repaint a rectangle in document units.
enum : LONG { kHintRelayout = 1, kHintPalette = 2, kHintRepaintRect = 3 };

// The commands the view answers itself.
enum : unsigned {
    kCommandComboBoxTool = ID_INSERT_COMBO_BOX,
    kCommandToolLock = ID_INSERT_TOOL_LOCK,
    kCommandRotateTool = ID_ARRANGE_ROTATE,
    kCommandFillOrder = ID_FORM_FILL_ORDER,
};
