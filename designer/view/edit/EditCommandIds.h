#pragma once
// The command identifiers of the view's edit, order, align, property and cell commands.

#include "resources/panelry/api/CommandIds.h"

enum : unsigned {
    kCommandBringToFront = ID_ARRANGE_BRING_TO_FRONT,
    kCommandSendToBack = ID_ARRANGE_SEND_TO_BACK,
    kCommandForwardOne = ID_ARRANGE_BRING_FORWARD,
    kCommandBackwardOne = ID_ARRANGE_SEND_BACKWARD,
    kCommandAlignLeft = ID_ALIGN_LEFT,
    kCommandAlignRight = ID_ALIGN_RIGHT,
    kCommandCentreHorizontally = ID_ALIGN_CENTRE,
    kCommandAlignTop = ID_ALIGN_TOP,
    kCommandAlignBottom = ID_ALIGN_BOTTOM,
    kCommandCentreVertically = ID_ALIGN_MIDDLE,
    kCommandSameWidth = ID_SIZE_SAME_WIDTH,
    kCommandSameHeight = ID_SIZE_SAME_HEIGHT,
    kCommandSameSize = ID_SIZE_SAME_SIZE,
    kCommandStackRight = ID_SIZE_STACK_ACROSS,
    kCommandStackDown = ID_SIZE_STACK_DOWN,
    kCommandProperties = ID_EDIT_PROPERTIES,
    kCommandCellProperties = ID_ARRANGE_CELL_PROPERTIES,
    kCommandMergeCells = ID_ARRANGE_MERGE_CELLS,
    kCommandSplitCells = ID_ARRANGE_SPLIT_CELLS,
    kCommandSplitCell = ID_CELL_SPLIT,
    kCommandCellBorders = ID_ARRANGE_CELL_BORDERS,
    kCommandRemoveCell = ID_ARRANGE_REMOVE_CELL,
    kCommandObjectOrder = ID_ARRANGE_OBJECT_ORDER,
};
