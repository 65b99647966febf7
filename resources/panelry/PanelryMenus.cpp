// The designer's menus: the frame's menu without a form (100), the design menu (101), the
// fill-in menu (104) and the context and drop-down menus (113-120, 123).
#include "resources/panelry/PanelryTables.h"
#include "resources/panelry/api/CommandIds.h"

#include <iterator>

namespace panelry {
namespace {

// Holds the designer's menus as flat constant tables and finds one of them by its number. Three
// small helpers build the entries, and the depth given to each one carries the nesting: a popup at
// depth d owns the entries after it that lie deeper, up to the next entry at depth d or less.
// kMenus then ties each menu number to a view of its table, and FindMenu searches kMenus for
// callers such as PanelryGetMenu. The tables and kMenus are constants with static storage, so a
// returned view needs no freeing and no set-up call has to come first.
constexpr PanelryMenuItem Popup(uint16_t depth, const char* text)
{
    // A popup opens a submenu and runs nothing itself, so its command is 0. In the design menu
    // Popup(1, "&Zoom") becomes {PANELRY_MENU_POPUP, 1, 0, "&Zoom"}; the entries at depth 2 that
    // follow are its contents, and the next Separator(1) is back in the View popup at depth 0.
    // There is no end marker, so a wrong depth on one row moves that row, and perhaps its
    // followers, into another menu.
    return {PANELRY_MENU_POPUP, depth, 0, text};
}
// Builds an entry that runs a command. The label belongs to the entry and not to the command, so
// one command can read differently from menu to menu: ID_EDIT_CUT is "Cu&t\tCtrl+X" in the Edit
// menu and plain "Cu&t" in the context menus. A key named after the tab is only label text here.
// The key tables are looked up apart from the menus, through FindAccelerators, so editing the
// label changes no key.
constexpr PanelryMenuItem Item(uint16_t depth, uint32_t command, const char* text)
{
    // The values go in by position: kind, depth, command, text. Braces reject a narrowing
    // conversion from these parameters, so the fields of PanelryMenuItem must stay wide enough for
    // a 16-bit depth and a 32-bit command, or the build stops here. The call itself has no such
    // check: depth and command are both integers, and swapped arguments that fit would compile
    // unnoticed. The text is kept as a pointer, which is sound because the tables pass string
    // literals, and these live as long as the library is loaded.
    return {PANELRY_MENU_ITEM, depth, command, text};
}
// Builds a dividing line. It takes a depth like the other entries because it belongs to one level
// of the menu: in the design menu Separator(2) after "800%" divides the Zoom submenu, while the
// Separator(1) after "&Other..." has already left Zoom and divides the View menu. Giving the first
// one depth 1 would end Zoom early and leave the three entries after it at depth 2 with no popup
// of their own.
constexpr PanelryMenuItem Separator(uint16_t depth)
{
    // The text is a null pointer, not an empty string, and the command is 0 as it is for a popup.
    // Code that walks a table must therefore look at the kind before it reads the text, and can't
    // tell a separator from a popup by the command alone.
    return {PANELRY_MENU_SEPARATOR, depth, 0, nullptr};
}

// Without a form: files, bars, folders and help.
constexpr PanelryMenuItem kFrameMenu[] = {
    Popup(0, "&File"),
    Item(1, ID_FILE_NEW, "&New\tCtrl+N"),
    Item(1, ID_FILE_OPEN, "&Open...\tCtrl+O"),
    Separator(1),
    Item(1, ID_FILE_IMPORT_TEMPLATES, "&Import Templates..."),
    Item(1, ID_FILE_EXPORT_TEMPLATES, "Ex&port Templates..."),
    Separator(1),
    Item(1, ID_FILE_PRINT_SETUP, "P&rint Setup..."),
    Separator(1),
    Item(1, ID_FILE_MRU_FILE1, "Recent File"),
    Separator(1),
    Item(1, ID_APP_EXIT, "E&xit"),
    Popup(0, "&View"),
    Item(1, ID_VIEW_STANDARD_BAR, "&Standard Bar"),
    Item(1, ID_VIEW_DRAWING_BAR, "&Drawing Bar"),
    Item(1, ID_VIEW_SCRAPBOOK, "S&crapbook"),
    Item(1, ID_VIEW_STATUS_BAR, "Status &Bar"),
    Popup(0, "&Tools"),
    Item(1, ID_TOOLS_FOLDERS, "&Folders..."),
    Popup(0, "&Help"),
    Item(1, ID_HELP_FINDER, "&Help Topics"),
    Separator(1),
    Item(1, ID_APP_ABOUT, "&About Vellumix..."),
};

// Designing a form.
constexpr PanelryMenuItem kDesignMenu[] = {
    Popup(0, "&File"),
    Item(1, ID_FILE_NEW, "&New\tCtrl+N"),
    Item(1, ID_FILE_OPEN, "&Open...\tCtrl+O"),
    Item(1, ID_FILE_CLOSE, "&Close"),
    Item(1, ID_FILE_SAVE, "&Save\tCtrl+S"),
    Item(1, ID_FILE_SAVE_AS, "Save &As..."),
    Item(1, ID_FILE_SAVE_AS_TEMPLATE, "Save as &Template..."),
    Separator(1),
    Item(1, ID_FILE_EXPORT, "&Export..."),
    Item(1, ID_FILE_DOCUMENT_INFO, "Document &Information..."),
    Separator(1),
    Item(1, ID_FILE_PRINT, "&Print...\tCtrl+P"),
    Item(1, ID_FILE_PRINT_PREVIEW, "Print Pre&view"),
    Item(1, ID_FILE_PRINT_SETUP, "P&rint Setup..."),
    Item(1, ID_FILE_PRINT_TUNING, "Print T&uning..."),
    Separator(1),
    Item(1, ID_FILE_MRU_FILE1, "Recent File"),
    Separator(1),
    Item(1, ID_APP_EXIT, "E&xit"),
    Popup(0, "&Edit"),
    Item(1, ID_EDIT_UNDO, "&Undo\tCtrl+Z"),
    Item(1, ID_EDIT_REDO, "&Redo\tCtrl+Y"),
    Separator(1),
    Item(1, ID_EDIT_CUT, "Cu&t\tCtrl+X"),
    Item(1, ID_EDIT_COPY, "&Copy\tCtrl+C"),
    Item(1, ID_EDIT_PASTE, "&Paste\tCtrl+V"),
    Item(1, ID_EDIT_DELETE, "&Delete\tDel"),
    Item(1, ID_EDIT_SELECT_ALL, "Select &All\tCtrl+A"),
    Separator(1),
    Item(1, ID_EDIT_PROPERTIES, "Pr&operties..."),
    Item(1, ID_EDIT_CONVERT, "Con&vert..."),
    Item(1, ID_EDIT_ADD_TO_SCRAPBOOK, "Add to &Scrapbook"),
    Popup(0, "&View"),
    Popup(1, "&Zoom"),
    Item(2, ID_ZOOM_10, "10%"),
    Item(2, ID_ZOOM_25, "25%"),
    Item(2, ID_ZOOM_50, "50%"),
    Item(2, ID_ZOOM_75, "75%"),
    Item(2, ID_ZOOM_100, "100%"),
    Item(2, ID_ZOOM_150, "150%"),
    Item(2, ID_ZOOM_200, "200%"),
    Item(2, ID_ZOOM_300, "300%"),
    Item(2, ID_ZOOM_400, "400%"),
    Item(2, ID_ZOOM_600, "600%"),
    Item(2, ID_ZOOM_800, "800%"),
    Separator(2),
    Item(2, ID_ZOOM_WHOLE_PAGE, "&Whole Page"),
    Item(2, ID_ZOOM_PAGE_WIDTH, "Page Wi&dth"),
    Item(2, ID_ZOOM_OTHER, "&Other..."),
    Separator(1),
    Item(1, ID_VIEW_RULERS, "R&ulers"),
    Item(1, ID_VIEW_OBJECT_BAR, "&Object List"),
    Item(1, ID_VIEW_STATUS_BAR, "Status &Bar"),
    Popup(1, "&Tool Bars"),
    Item(2, ID_VIEW_STANDARD_BAR, "&Standard"),
    Item(2, ID_VIEW_ZOOM_BAR, "&Zoom"),
    Item(2, ID_VIEW_DRAWING_BAR, "&Drawing"),
    Item(2, ID_VIEW_FIELD_BAR, "&Form Fields"),
    Item(2, ID_VIEW_TEXT_BAR, "&Text"),
    Item(2, ID_VIEW_ADDIN_BAR, "&Add-in Objects"),
    Item(2, ID_VIEW_SCRAPBOOK, "S&crapbook"),
    Separator(1),
    Item(1, ID_VIEW_HIGHLIGHT_FIELDS, "&Highlight Fill-in Areas"),
    Item(1, ID_HIGHLIGHT_COLOR, "Highlight &Colour..."),
    Popup(0, "&Insert"),
    Item(1, ID_INSERT_SELECT, "&Select"),
    Separator(1),
    Item(1, ID_INSERT_LINE, "&Line"),
    Item(1, ID_INSERT_POLYLINE, "Pol&yline"),
    Item(1, ID_INSERT_RECTANGLE, "&Rectangle"),
    Item(1, ID_INSERT_POLYGON, "&Polygon"),
    Item(1, ID_INSERT_ELLIPSE, "&Ellipse"),
    Separator(1),
    Item(1, ID_INSERT_STATIC_TEXT, "Static &Text"),
    Item(1, ID_INSERT_EDIT_FIELD, "Edit &Field"),
    Item(1, ID_INSERT_IMAGE_FIELD, "Image F&ield"),
    Item(1, ID_INSERT_IMAGE, "I&mage"),
    Item(1, ID_INSERT_CHECK_BOX, "&Check Box"),
    Item(1, ID_INSERT_COMBO_BOX, "Com&bo Box"),
    Item(1, ID_INSERT_TABLE, "T&able"),
    Separator(1),
    Item(1, ID_OLE_INSERT_NEW, "OLE &Object..."),
    Separator(1),
    Item(1, ID_INSERT_TOOL_LOCK, "Tool Loc&k"),
    Popup(0, "&Arrange"),
    Item(1, ID_ARRANGE_BRING_TO_FRONT, "Bring to &Front"),
    Item(1, ID_ARRANGE_SEND_TO_BACK, "Send to &Back"),
    Item(1, ID_ARRANGE_BRING_FORWARD, "Bring For&ward"),
    Item(1, ID_ARRANGE_SEND_BACKWARD, "Send Bac&kward"),
    Item(1, ID_ARRANGE_OBJECT_ORDER, "&Object Order..."),
    Separator(1),
    Popup(1, "&Align"),
    Item(2, ID_ALIGN_LEFT, "&Left"),
    Item(2, ID_ALIGN_CENTRE, "&Centre"),
    Item(2, ID_ALIGN_RIGHT, "&Right"),
    Separator(2),
    Item(2, ID_ALIGN_TOP, "&Top"),
    Item(2, ID_ALIGN_MIDDLE, "&Middle"),
    Item(2, ID_ALIGN_BOTTOM, "&Bottom"),
    Popup(1, "&Size"),
    Item(2, ID_SIZE_SAME_WIDTH, "Same &Width"),
    Item(2, ID_SIZE_SAME_HEIGHT, "Same &Height"),
    Item(2, ID_SIZE_SAME_SIZE, "Same &Size"),
    Separator(2),
    Item(2, ID_SIZE_STACK_ACROSS, "Stack &Across"),
    Item(2, ID_SIZE_STACK_DOWN, "Stack &Down"),
    Item(1, ID_ARRANGE_ROTATE, "&Rotate"),
    Separator(1),
    Item(1, ID_ARRANGE_CELL_PROPERTIES, "C&ell Properties..."),
    Item(1, ID_ARRANGE_MERGE_CELLS, "&Merge Cells"),
    Item(1, ID_ARRANGE_SPLIT_CELLS, "S&plit Cells"),
    Item(1, ID_ARRANGE_REMOVE_CELL, "Remo&ve Cell"),
    Item(1, ID_ARRANGE_CELL_BORDERS, "Cell Bor&ders..."),
    Popup(0, "F&orm"),
    Item(1, ID_FORM_PAGES, "&Pages..."),
    Item(1, ID_FORM_LAYERS, "&Layers..."),
    Item(1, ID_FORM_BACKGROUND, "&Background..."),
    Item(1, ID_FORM_GRID, "&Grid..."),
    Item(1, ID_FORM_PAGE_SETUP, "Page &Setup..."),
    Separator(1),
    Item(1, ID_FORM_FORMULAS, "&Formulas..."),
    Item(1, ID_FORM_FILL_ORDER, "Fill &Order"),
    Item(1, ID_FORM_PASSWORD, "Pass&word..."),
    Item(1, ID_FORM_DATA_EXCHANGE, "&Data Exchange..."),
    Separator(1),
    Item(1, ID_FORM_FILL_IN_TEST, "Fill-in &Test\tF5"),
    Popup(0, "&Tools"),
    Item(1, ID_TOOLS_OPTIONS, "&Options..."),
    Item(1, ID_TOOLS_FOLDERS, "&Folders..."),
    Popup(0, "&Window"),
    Item(1, ID_WINDOW_CASCADE, "&Cascade"),
    Item(1, ID_WINDOW_TILE_HORZ, "&Tile"),
    Popup(0, "&Help"),
    Item(1, ID_HELP_FINDER, "&Help Topics"),
    Item(1, ID_CONTEXT_HELP, "&What's This?\tShift+F1"),
    Separator(1),
    Item(1, ID_APP_ABOUT, "&About Vellumix..."),
};

// Filling in a form.
constexpr PanelryMenuItem kFillMenu[] = {
    Popup(0, "&File"),
    Item(1, ID_FILE_NEW, "&New\tCtrl+N"),
    Item(1, ID_FILE_OPEN, "&Open...\tCtrl+O"),
    Item(1, ID_FILE_CLOSE, "&Close"),
    Item(1, ID_FILE_SAVE, "&Save\tCtrl+S"),
    Item(1, ID_FILE_SAVE_AS, "Save &As..."),
    Separator(1),
    Item(1, ID_FILE_EXPORT, "&Export..."),
    Separator(1),
    Item(1, ID_FILE_PRINT, "&Print...\tCtrl+P"),
    Item(1, ID_FILE_PRINT_SETUP, "P&rint Setup..."),
    Separator(1),
    Item(1, ID_APP_EXIT, "E&xit"),
    Popup(0, "&Edit"),
    Item(1, ID_EDIT_UNDO, "&Undo\tCtrl+Z"),
    Separator(1),
    Item(1, ID_EDIT_CUT, "Cu&t\tCtrl+X"),
    Item(1, ID_EDIT_COPY, "&Copy\tCtrl+C"),
    Item(1, ID_EDIT_PASTE, "&Paste\tCtrl+V"),
    Popup(0, "&View"),
    Item(1, ID_FILL_ZOOM_IN, "Zoom &In"),
    Item(1, ID_FILL_ZOOM_OUT, "Zoom &Out"),
    Item(1, ID_FILL_WHOLE_PAGE, "&Whole Page"),
    Item(1, ID_FILL_PAGE_WIDTH, "Page Wi&dth"),
    Separator(1),
    Item(1, ID_VIEW_STANDARD_BAR, "&Fill Tool Bar"),
    Item(1, ID_VIEW_RECORD_SET_BAR, "&Record-Set Bar"),
    Item(1, ID_VIEW_STATUS_BAR, "Status &Bar"),
    Popup(0, "&Data"),
    Item(1, ID_DATA_FILL_OUT, "&Fill Out"),
    Item(1, ID_DATA_SHOW_DATA, "&Show Data"),
    Separator(1),
    Item(1, ID_DATA_APPEND_RECORD_SET, "&Append Record Set"),
    Item(1, ID_DATA_INSERT_RECORD_SET, "&Insert Record Set"),
    Item(1, ID_DATA_DUPLICATE_RECORD_SET, "D&uplicate Record Set"),
    Item(1, ID_DATA_DELETE_RECORD_SET, "&Delete Record Set"),
    Item(1, ID_DATA_DELETE_ALL_RECORD_SETS, "Delete A&ll Record Sets"),
    Item(1, ID_DATA_LOCK_RECORD_SETS, "Loc&k Record Sets"),
    Separator(1),
    Item(1, ID_DATA_SEARCH, "Searc&h...\tCtrl+F"),
    Item(1, ID_DATA_SEARCH_NEXT, "Search &Next\tF3"),
    Item(1, ID_DATA_SORT, "S&ort..."),
    Separator(1),
    Item(1, ID_DATA_FIRST_RECORD_SET, "Fi&rst Record Set"),
    Item(1, ID_DATA_PREVIOUS_RECORD_SET, "&Previous Record Set"),
    Item(1, ID_DATA_NEXT_RECORD_SET, "Ne&xt Record Set"),
    Item(1, ID_DATA_LAST_RECORD_SET, "Las&t Record Set"),
    Separator(1),
    Item(1, ID_DATA_IMPORT, "I&mport Data..."),
    Item(1, ID_DATA_EXPORT, "&Export Data..."),
    Item(1, ID_EXPORT_XML, "XML Data Exchan&ge..."),
    Popup(0, "F&orm"),
    Item(1, ID_FORM_NEXT_FIELD, "&Next Field\tTab"),
    Item(1, ID_FORM_PREVIOUS_FIELD, "&Previous Field\tShift+Tab"),
    Separator(1),
    Item(1, ID_FORM_PROTECTION, "Form P&rotection..."),
    Item(1, ID_FORM_UNLOCK, "&Unlock"),
    Separator(1),
    Item(1, ID_FORM_DESIGN, "&Design\tF5"),
    Popup(0, "&Window"),
    Item(1, ID_WINDOW_CASCADE, "&Cascade"),
    Item(1, ID_WINDOW_TILE_HORZ, "&Tile"),
    Popup(0, "&Help"),
    Item(1, ID_HELP_FINDER, "&Help Topics"),
    Separator(1),
    Item(1, ID_APP_ABOUT, "&About Vellumix..."),
};

// An object's context menu.
constexpr PanelryMenuItem kObjectMenu[] = {
    Popup(0, "Object"),
    Item(1, ID_EDIT_CUT, "Cu&t"),
    Item(1, ID_EDIT_COPY, "&Copy"),
    Item(1, ID_EDIT_PASTE, "&Paste"),
    Item(1, ID_EDIT_DELETE, "&Delete"),
    Separator(1),
    Item(1, ID_ARRANGE_BRING_TO_FRONT, "Bring to &Front"),
    Item(1, ID_ARRANGE_SEND_TO_BACK, "Send to &Back"),
    Item(1, ID_ARRANGE_BRING_FORWARD, "Bring For&ward"),
    Item(1, ID_ARRANGE_SEND_BACKWARD, "Send Bac&kward"),
    Separator(1),
    Item(1, ID_EDIT_ADD_TO_SCRAPBOOK, "Add to &Scrapbook"),
    Item(1, ID_EDIT_CONVERT, "Con&vert..."),
    Item(1, ID_EDIT_PROPERTIES, "Pr&operties..."),
};

// The cell context menu of a table.
constexpr PanelryMenuItem kCellMenu[] = {
    Popup(0, "Cell"),
    Item(1, ID_ARRANGE_CELL_PROPERTIES, "Cell &Properties..."),
    Item(1, ID_ARRANGE_CELL_BORDERS, "Cell &Borders..."),
    Separator(1),
    Item(1, ID_ARRANGE_MERGE_CELLS, "&Merge Cells"),
    Item(1, ID_CELL_SPLIT, "&Split Cells"),
    Item(1, ID_ARRANGE_REMOVE_CELL, "&Remove Cell"),
};

// The selection's context menu.
constexpr PanelryMenuItem kSelectionMenu[] = {
    Popup(0, "Selection"),
    Item(1, ID_EDIT_CUT, "Cu&t"),
    Item(1, ID_EDIT_COPY, "&Copy"),
    Item(1, ID_EDIT_PASTE, "&Paste"),
    Item(1, ID_EDIT_DELETE, "&Delete"),
    Separator(1),
    Item(1, ID_ARRANGE_BRING_TO_FRONT, "Bring to &Front"),
    Item(1, ID_ARRANGE_SEND_TO_BACK, "Send to &Back"),
    Item(1, ID_ARRANGE_BRING_FORWARD, "Bring For&ward"),
    Item(1, ID_ARRANGE_SEND_BACKWARD, "Send Bac&kward"),
    Separator(1),
    Item(1, ID_EDIT_ADD_TO_SCRAPBOOK, "Add to &Scrapbook"),
    Item(1, ID_EDIT_CONVERT, "Con&vert..."),
    Item(1, ID_EDIT_PROPERTIES, "Pr&operties..."),
};

// A table's context menu; its cell commands act on the cell under the click.
constexpr PanelryMenuItem kTableMenu[] = {
    Popup(0, "Table"),
    Item(1, ID_EDIT_CUT, "Cu&t"),
    Item(1, ID_EDIT_COPY, "&Copy"),
    Item(1, ID_EDIT_PASTE, "&Paste"),
    Item(1, ID_EDIT_DELETE, "&Delete"),
    Separator(1),
    Item(1, ID_ARRANGE_BRING_TO_FRONT, "Bring to &Front"),
    Item(1, ID_ARRANGE_SEND_TO_BACK, "Send to &Back"),
    Item(1, ID_ARRANGE_BRING_FORWARD, "Bring For&ward"),
    Item(1, ID_ARRANGE_SEND_BACKWARD, "Send Bac&kward"),
    Separator(1),
    Item(1, ID_ARRANGE_CELL_PROPERTIES, "Cell Prop&erties..."),
    Item(1, ID_ARRANGE_CELL_BORDERS, "Ce&ll Borders..."),
    Item(1, ID_ARRANGE_MERGE_CELLS, "&Merge Cells"),
    Item(1, ID_CELL_SPLIT, "Spl&it Cells"),
    Separator(1),
    Item(1, ID_EDIT_ADD_TO_SCRAPBOOK, "Add to &Scrapbook"),
    Item(1, ID_EDIT_PROPERTIES, "Pr&operties..."),
};

// The bars' context menu.
constexpr PanelryMenuItem kBarsMenu[] = {
    Popup(0, "Bars"),
    Item(1, ID_VIEW_STANDARD_BAR, "&Standard"),
    Item(1, ID_VIEW_ZOOM_BAR, "&Zoom"),
    Item(1, ID_VIEW_DRAWING_BAR, "&Drawing"),
    Item(1, ID_VIEW_FIELD_BAR, "&Form Fields"),
    Item(1, ID_VIEW_TEXT_BAR, "&Text"),
    Item(1, ID_VIEW_RECORD_SET_BAR, "&Record Sets"),
    Item(1, ID_VIEW_ADDIN_BAR, "&Add-in Objects"),
    Item(1, ID_VIEW_SCRAPBOOK, "S&crapbook"),
    Item(1, ID_VIEW_OBJECT_BAR, "&Object List"),
    Item(1, ID_VIEW_STATUS_BAR, "Status &Bar"),
};

// An OLE object's context menu; the fourth entry is the place of the item's verbs.
constexpr PanelryMenuItem kOleObjectMenu[] = {
    Popup(0, "OLE Object"),
    Item(1, ID_EDIT_CUT, "Cu&t"),
    Item(1, ID_EDIT_COPY, "&Copy"),
    Item(1, ID_EDIT_PASTE, "&Paste"),
    Item(1, ID_OLE_VERB_FIRST, "&Object"),
    Item(1, ID_EDIT_DELETE, "&Delete"),
    Separator(1),
    Item(1, ID_ARRANGE_BRING_TO_FRONT, "Bring to &Front"),
    Item(1, ID_ARRANGE_SEND_TO_BACK, "Send to &Back"),
    Item(1, ID_ARRANGE_BRING_FORWARD, "Bring For&ward"),
    Item(1, ID_ARRANGE_SEND_BACKWARD, "Send Bac&kward"),
    Separator(1),
    Item(1, ID_EDIT_ADD_TO_SCRAPBOOK, "Add to &Scrapbook"),
    Item(1, ID_EDIT_CONVERT, "Con&vert..."),
    Item(1, ID_EDIT_PROPERTIES, "P&roperties..."),
};

// Character scales under the text bar's scale button.
constexpr PanelryMenuItem kCharScaleMenu[] = {
    Popup(0, "Character Scale"),
    Item(1, ID_CHAR_SCALE_33, "33%"),
    Item(1, ID_CHAR_SCALE_50, "50%"),
    Item(1, ID_CHAR_SCALE_66, "66%"),
    Item(1, ID_CHAR_SCALE_80, "80%"),
    Item(1, ID_CHAR_SCALE_90, "90%"),
    Item(1, ID_CHAR_SCALE_100, "100%"),
    Item(1, ID_CHAR_SCALE_150, "150%"),
    Item(1, ID_CHAR_SCALE_200, "200%"),
    Separator(1),
    Item(1, ID_CHAR_SCALE_OTHER, "&Other..."),
};

// Zoom factors under the zoom bar's button.
constexpr PanelryMenuItem kZoomMenu[] = {
    Popup(0, "Zoom"),
    Item(1, ID_ZOOM_10, "10%"),
    Item(1, ID_ZOOM_25, "25%"),
    Item(1, ID_ZOOM_50, "50%"),
    Item(1, ID_ZOOM_75, "75%"),
    Item(1, ID_ZOOM_100, "100%"),
    Item(1, ID_ZOOM_150, "150%"),
    Item(1, ID_ZOOM_200, "200%"),
    Item(1, ID_ZOOM_300, "300%"),
    Item(1, ID_ZOOM_400, "400%"),
    Item(1, ID_ZOOM_600, "600%"),
    Item(1, ID_ZOOM_800, "800%"),
    Separator(1),
    Item(1, ID_ZOOM_WHOLE_PAGE, "&Whole Page"),
    Item(1, ID_ZOOM_PAGE_WIDTH, "Page Wi&dth"),
    Item(1, ID_ZOOM_OTHER, "&Other..."),
};

// The scrapbook's context menu.
constexpr PanelryMenuItem kScrapbookMenu[] = {
    Popup(0, "Scrapbook"),
    Item(1, ID_SCRAPBOOK_INSERT_SCRAP, "&Insert Scrap"),
    Item(1, ID_SCRAPBOOK_ADD_SELECTION, "&Add Selection"),
    Item(1, ID_SCRAPBOOK_RENAME_SCRAP, "&Rename Scrap..."),
    Item(1, ID_SCRAPBOOK_DELETE_SCRAP, "&Delete Scrap"),
    Separator(1),
    Item(1, ID_SCRAPBOOK_NEW, "&New Scrapbook..."),
    Item(1, ID_SCRAPBOOK_RENAME, "Rena&me Scrapbook..."),
    Item(1, ID_SCRAPBOOK_DELETE, "D&elete Scrapbook"),
    Separator(1),
    Item(1, ID_SCRAPBOOK_IMPORT, "Im&port..."),
    Item(1, ID_SCRAPBOOK_EXPORT, "E&xport..."),
    Separator(1),
    Item(1, ID_SCRAPBOOK_HIDE, "&Hide"),
};

// One row of the lookup table: a menu number and a view of the entries that belong to it. The row
// owns nothing. It lets tables of different lengths sit in one array, for example the 23 entries
// of kFrameMenu beside the 7 of kCellMenu.
struct MenuEntry {
    // Compared for equality with the number a caller passes in. It should be unique within kMenus,
    // since the search stops at the first match and a second row with the same number would never
    // be reached.
    unsigned id;
    // The span takes its length from the array it is built from, so a table needs no closing
    // entry, and adding or removing a row needs no count changed by hand. Positions do matter,
    // though: index 0 is the popup row, so the fourth entry of kOleObjectMenu, the place of the
    // verbs, is items[4].
    std::span<const PanelryMenuItem> items;
};

// A table can be found only if it has a row here, so a new menu needs both its array above and a
// row in this list. The order of the rows has no meaning as long as the numbers differ. Each array
// turns into a span as the row is built: {kMenuZoom, kZoomMenu} holds a view of 16 entries, namely
// the popup, 11 factors, a separator and 3 more commands. The first three tables hold several
// popups at depth 0, one for each top-level menu; the other nine have a single one that wraps the
// whole menu.
constexpr MenuEntry kMenus[] = {
    {kMenuNoDocument, kFrameMenu}, {kMenuDocument, kDesignMenu}, {kMenuFillMode, kFillMenu},
    {kMenuObject, kObjectMenu}, {kMenuCellSelection, kCellMenu}, {kMenuSelection, kSelectionMenu},
    {kMenuTable, kTableMenu}, {kMenuBars, kBarsMenu}, {kMenuOleObject, kOleObjectMenu},
    {kMenuCharScale, kCharScaleMenu}, {kMenuZoom, kZoomMenu}, {kMenuScrapbook, kScrapbookMenu},
};

} // namespace

// Returns a view into the constant tables, not a copy. It can be kept and read as long as the
// library stays loaded, and its entries can't be changed through it. Nothing is written on the
// way, so calls from several threads don't disturb each other.
std::span<const PanelryMenuItem> FindMenu(unsigned id)
{
    // A plain walk from the first row is enough for twelve rows and spares the list from having to
    // be sorted. Asking for kMenuDocument fails on the first row, matches the second and returns
    // the view of kDesignMenu without looking further.
    for (const MenuEntry& menu : kMenus)
        if (menu.id == id) return menu.items;
    // An unknown number gives an empty view with a null data pointer, and no other menu is put in
    // its place. Since each listed table has at least its popup row, an empty result can only mean
    // that the number was not found. PanelryGetMenu relies on this when it reports a count of 0
    // and a null pointer.
    return {};
}

} // namespace panelry
