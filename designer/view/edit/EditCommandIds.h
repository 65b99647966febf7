#pragma once
// The command identifiers of the view's edit, order, align, property and cell commands.

enum : unsigned {
    kCommandBringToFront = 32903,
    kCommandSendToBack = 32904,
    kCommandForwardOne = 32905,
    kCommandBackwardOne = 32906,
    kCommandAlignLeft = 32803,
    kCommandAlignRight = 32804,
    kCommandCentreHorizontally = 32805,
    kCommandAlignTop = 32806,
    kCommandAlignBottom = 32807,
    kCommandCentreVertically = 32808,
    kCommandSameWidth = 32847,
    kCommandSameHeight = 32848,
    kCommandSameSize = 32849,
    kCommandStackRight = 32850,
    kCommandStackDown = 32851,
    kCommandProperties = 32907,
    kCommandCellProperties = 32908,
    kCommandMergeCells = 32795,
    kCommandSplitCells = 32794,
    kCommandSplitCell = 32914,
    kCommandCellBorders = 32796,
    kCommandRemoveCell = 32909,
    kCommandObjectOrder = 32802,
};

// Context menus of the designer resources.
enum : unsigned { kMenuCellSelection = 114, kMenuSelection = 115 };
