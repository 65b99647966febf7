#pragma once
// Command identifiers the shell handles itself, and the private messages of the frames.

enum : unsigned {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_APP_EXIT = 57665,
    ID_APP_ABOUT = 57664,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_FILE_SAVE_AS_TEMPLATE = 32859,
    ID_ZOOM_BOX = 32886,
    ID_FILL_ZOOM_BOX = 32867,
    ID_FONT_SIZE_BOX = 32844,
};

// Main frame working modes.
enum : int { kModeNone = 0, kModeDesign = 1, kModeFill = 2, kModeOleActive = 3, kModePreview = 4 };

// Menus, accelerators and tool bars of the designer resource library.
enum : unsigned {
    kMenuNoDocument = 100,
    kMenuDocument = 101,
    kMenuFillMode = 104,
    kAcceleratorsMain = 101,
    kAcceleratorsFill = 102,
};
