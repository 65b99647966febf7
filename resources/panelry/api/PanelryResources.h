#pragma once
// The entry points of the designer resource library Panelry: the designer's strings, menus,
// accelerator tables, tool bars and pictures, addressed by id. The designer loads Panelry by
// name at start-up and keeps it loaded for its run; the tables handed out by pointer stay
// valid while the library is loaded. Everything here is plain C, so any library can read it.

#include <stdint.h>

// The library's file name, found in the folder of the system's libraries.
#define PANELRY_LIBRARY_FILE "Panelry.so"

// int PanelryLoadString(unsigned id, char* buffer, unsigned size)
// As VlxLoadString: copies string id (UTF-8) into buffer, at most size - 1 bytes cut at a
// character boundary, then a terminator; returns the bytes copied, 0 for an unknown id.
// With a null buffer it returns the full length. A command id gives the command's prompt
// and, after a newline, its tool tip.
#define PANELRY_ENTRY_LOAD_STRING "PanelryLoadString"
typedef int (*PanelryLoadStringFn)(unsigned id, char* buffer, unsigned size);

// Menus: a flat list in reading order. A popup opens the items after it that are one level
// deeper; depth 0 items are the menu bar's (a context menu has one popup at depth 0).
enum PanelryMenuItemKind { PANELRY_MENU_ITEM = 0, PANELRY_MENU_POPUP = 1, PANELRY_MENU_SEPARATOR = 2 };
struct PanelryMenuItem {
    uint16_t kind;    // PanelryMenuItemKind
    uint16_t depth;   // 0 for the top level
    uint32_t command; // items only
    // Items and popups: the text with '&' before the mnemonic ("&&" is a plain '&') and, for
    // items, a tab and the accelerator's text ("&Open...\tCtrl+O"). Null for separators.
    const char* text;
};
// const PanelryMenuItem* PanelryGetMenu(unsigned id, unsigned* count)
// Menu id's items and their count; null (count 0) for an unknown id.
#define PANELRY_ENTRY_GET_MENU "PanelryGetMenu"
typedef const struct PanelryMenuItem* (*PanelryGetMenuFn)(unsigned id, unsigned* count);

// Accelerators: a virtual key (the platform's VK_ codes; letters and digits are their ASCII
// capitals) with modifier bits, and the command it sends.
enum PanelryModifiers { PANELRY_SHIFT = 0x04, PANELRY_CONTROL = 0x08, PANELRY_ALT = 0x10 };
struct PanelryAccelerator {
    uint16_t modifiers; // PanelryModifiers
    uint16_t key;
    uint32_t command;
};
// const PanelryAccelerator* PanelryGetAccelerators(unsigned id, unsigned* count)
#define PANELRY_ENTRY_GET_ACCELERATORS "PanelryGetAccelerators"
typedef const struct PanelryAccelerator* (*PanelryGetAcceleratorsFn)(unsigned id, unsigned* count);

// Tool bars: the button and image size, the bitmap holding one image per button (left to
// right, in button order, separators taking none) and the buttons' commands, 0 standing for
// a separator.
struct PanelryToolBar {
    uint16_t buttonWidth;
    uint16_t buttonHeight;
    uint16_t imageWidth;
    uint16_t imageHeight;
    uint32_t bitmap;
    uint32_t count;
    const uint32_t* commands;
};
// const PanelryToolBar* PanelryGetToolBar(unsigned id): null for an unknown id.
#define PANELRY_ENTRY_GET_TOOL_BAR "PanelryGetToolBar"
typedef const struct PanelryToolBar* (*PanelryGetToolBarFn)(unsigned id);

// Pictures: PNG bytes with the facts a caller needs to use them.
enum PanelryPictureKind { PANELRY_BITMAP = 0, PANELRY_CURSOR = 1, PANELRY_ICON = 2 };
#define PANELRY_NO_COLOR_KEY 0xFFFFFFFFu
struct PanelryPicture {
    const uint8_t* png; // owned by the library
    uint32_t size;      // bytes of png
    uint16_t width;
    uint16_t height;
    int16_t hotX; // cursors: the hot spot; else 0
    int16_t hotY;
    // The colour (0x00BBGGRR) that stands for the background and is mapped or made
    // transparent by the user, as the picture's users say; PANELRY_NO_COLOR_KEY when none.
    uint32_t colorKey;
};
// int PanelryGetPicture(unsigned kind, unsigned id, PanelryPicture* out)
// 1 and out filled when the picture exists; 0 otherwise. Drawn at first use.
#define PANELRY_ENTRY_GET_PICTURE "PanelryGetPicture"
typedef int (*PanelryGetPictureFn)(unsigned kind, unsigned id, struct PanelryPicture* out);
