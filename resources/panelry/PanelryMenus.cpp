// The designer's menus: the frame's menu without a form (100), the design menu (101), the
// fill-in menu (104) and the context and drop-down menus (113-120, 123).
#include "resources/panelry/PanelryTables.h"

#include <iterator>

namespace panelry {
namespace {

constexpr PanelryMenuItem Popup(uint16_t depth, const char* text)
{
    return {PANELRY_MENU_POPUP, depth, 0, text};
}
constexpr PanelryMenuItem Item(uint16_t depth, uint32_t command, const char* text)
{
    return {PANELRY_MENU_ITEM, depth, command, text};
}
constexpr PanelryMenuItem Separator(uint16_t depth)
{
    return {PANELRY_MENU_SEPARATOR, depth, 0, nullptr};
}

// Without a form: files, bars, folders and help.
constexpr PanelryMenuItem kFrameMenu[] = {
    Popup(0, "&File"),
    Item(1, 57600, "&New\tCtrl+N"),
    Item(1, 57601, "&Open...\tCtrl+O"),
    Separator(1),
    Item(1, 32912, "&Import Templates..."),
    Item(1, 32801, "Ex&port Templates..."),
    Separator(1),
    Item(1, 57606, "P&rint Setup..."),
    Separator(1),
    Item(1, 57616, "Recent File"),
    Separator(1),
    Item(1, 57665, "E&xit"),
    Popup(0, "&View"),
    Item(1, 32809, "&Standard Bar"),
    Item(1, 32811, "&Drawing Bar"),
    Item(1, 32815, "S&crapbook"),
    Item(1, 32911, "Status &Bar"),
    Popup(0, "&Tools"),
    Item(1, 32862, "&Folders..."),
    Popup(0, "&Help"),
    Item(1, 57667, "&Help Topics"),
    Separator(1),
    Item(1, 57664, "&About Vellumix..."),
};

// Designing a form.
constexpr PanelryMenuItem kDesignMenu[] = {
    Popup(0, "&File"),
    Item(1, 57600, "&New\tCtrl+N"),
    Item(1, 57601, "&Open...\tCtrl+O"),
    Item(1, 57602, "&Close"),
    Item(1, 57603, "&Save\tCtrl+S"),
    Item(1, 57604, "Save &As..."),
    Item(1, 32859, "Save as &Template..."),
    Separator(1),
    Item(1, 32853, "&Export..."),
    Item(1, 32800, "Document &Information..."),
    Separator(1),
    Item(1, 57607, "&Print...\tCtrl+P"),
    Item(1, 57609, "Print Pre&view"),
    Item(1, 57606, "P&rint Setup..."),
    Item(1, 32888, "Print T&uning..."),
    Separator(1),
    Item(1, 57616, "Recent File"),
    Separator(1),
    Item(1, 57665, "E&xit"),
    Popup(0, "&Edit"),
    Item(1, 57643, "&Undo\tCtrl+Z"),
    Item(1, 57644, "&Redo\tCtrl+Y"),
    Separator(1),
    Item(1, 57635, "Cu&t\tCtrl+X"),
    Item(1, 57634, "&Copy\tCtrl+C"),
    Item(1, 57637, "&Paste\tCtrl+V"),
    Item(1, 32788, "&Delete\tDel"),
    Item(1, 57642, "Select &All\tCtrl+A"),
    Separator(1),
    Item(1, 32907, "Pr&operties..."),
    Item(1, 32913, "Con&vert..."),
    Item(1, 32928, "Add to &Scrapbook"),
    Popup(0, "&View"),
    Popup(1, "&Zoom"),
    Item(2, 32871, "10%"),
    Item(2, 32872, "25%"),
    Item(2, 32873, "50%"),
    Item(2, 32874, "75%"),
    Item(2, 32875, "100%"),
    Item(2, 32876, "150%"),
    Item(2, 32877, "200%"),
    Item(2, 32878, "300%"),
    Item(2, 32879, "400%"),
    Item(2, 32880, "600%"),
    Item(2, 32881, "800%"),
    Separator(2),
    Item(2, 32869, "&Whole Page"),
    Item(2, 32870, "Page Wi&dth"),
    Item(2, 32882, "&Other..."),
    Separator(1),
    Item(1, 32769, "R&ulers"),
    Item(1, 32774, "&Object List"),
    Item(1, 32911, "Status &Bar"),
    Popup(1, "&Tool Bars"),
    Item(2, 32809, "&Standard"),
    Item(2, 32810, "&Zoom"),
    Item(2, 32811, "&Drawing"),
    Item(2, 32812, "&Form Fields"),
    Item(2, 32858, "&Text"),
    Item(2, 32787, "&Add-in Objects"),
    Item(2, 32815, "S&crapbook"),
    Separator(1),
    Item(1, 32902, "&Highlight Fill-in Areas"),
    Item(1, 32813, "Highlight &Colour..."),
    Popup(0, "&Insert"),
    Item(1, 32790, "&Select"),
    Separator(1),
    Item(1, 32777, "&Line"),
    Item(1, 32778, "Pol&yline"),
    Item(1, 32779, "&Rectangle"),
    Item(1, 32780, "&Polygon"),
    Item(1, 32781, "&Ellipse"),
    Separator(1),
    Item(1, 32782, "Static &Text"),
    Item(1, 32783, "Edit &Field"),
    Item(1, 32784, "Image F&ield"),
    Item(1, 32868, "I&mage"),
    Item(1, 32786, "&Check Box"),
    Item(1, 32846, "Com&bo Box"),
    Item(1, 32785, "T&able"),
    Separator(1),
    Item(1, 57856, "OLE &Object..."),
    Separator(1),
    Item(1, 32797, "Tool Loc&k"),
    Popup(0, "&Arrange"),
    Item(1, 32903, "Bring to &Front"),
    Item(1, 32904, "Send to &Back"),
    Item(1, 32905, "Bring For&ward"),
    Item(1, 32906, "Send Bac&kward"),
    Item(1, 32802, "&Object Order..."),
    Separator(1),
    Popup(1, "&Align"),
    Item(2, 32803, "&Left"),
    Item(2, 32805, "&Centre"),
    Item(2, 32804, "&Right"),
    Separator(2),
    Item(2, 32806, "&Top"),
    Item(2, 32808, "&Middle"),
    Item(2, 32807, "&Bottom"),
    Popup(1, "&Size"),
    Item(2, 32847, "Same &Width"),
    Item(2, 32848, "Same &Height"),
    Item(2, 32849, "Same &Size"),
    Separator(2),
    Item(2, 32850, "Stack &Across"),
    Item(2, 32851, "Stack &Down"),
    Item(1, 32932, "&Rotate"),
    Separator(1),
    Item(1, 32908, "C&ell Properties..."),
    Item(1, 32795, "&Merge Cells"),
    Item(1, 32794, "S&plit Cells"),
    Item(1, 32909, "Remo&ve Cell"),
    Item(1, 32796, "Cell Bor&ders..."),
    Popup(0, "F&orm"),
    Item(1, 32793, "&Pages..."),
    Item(1, 32775, "&Layers..."),
    Item(1, 32861, "&Background..."),
    Item(1, 32776, "&Grid..."),
    Item(1, 32791, "Page &Setup..."),
    Separator(1),
    Item(1, 32852, "&Formulas..."),
    Item(1, 32941, "Fill &Order"),
    Item(1, 32814, "Pass&word..."),
    Item(1, 32935, "&Data Exchange..."),
    Separator(1),
    Item(1, 32771, "Fill-in &Test\tF5"),
    Popup(0, "&Tools"),
    Item(1, 32887, "&Options..."),
    Item(1, 32862, "&Folders..."),
    Popup(0, "&Window"),
    Item(1, 57650, "&Cascade"),
    Item(1, 57651, "&Tile"),
    Popup(0, "&Help"),
    Item(1, 57667, "&Help Topics"),
    Item(1, 57669, "&What's This?\tShift+F1"),
    Separator(1),
    Item(1, 57664, "&About Vellumix..."),
};

// Filling in a form.
constexpr PanelryMenuItem kFillMenu[] = {
    Popup(0, "&File"),
    Item(1, 57600, "&New\tCtrl+N"),
    Item(1, 57601, "&Open...\tCtrl+O"),
    Item(1, 57602, "&Close"),
    Item(1, 57603, "&Save\tCtrl+S"),
    Item(1, 57604, "Save &As..."),
    Separator(1),
    Item(1, 57607, "&Print...\tCtrl+P"),
    Item(1, 57606, "P&rint Setup..."),
    Separator(1),
    Item(1, 57665, "E&xit"),
    Popup(0, "&Edit"),
    Item(1, 57643, "&Undo\tCtrl+Z"),
    Separator(1),
    Item(1, 57635, "Cu&t\tCtrl+X"),
    Item(1, 57634, "&Copy\tCtrl+C"),
    Item(1, 57637, "&Paste\tCtrl+V"),
    Popup(0, "&View"),
    Item(1, 32865, "Zoom &In"),
    Item(1, 32866, "Zoom &Out"),
    Item(1, 32863, "&Whole Page"),
    Item(1, 32864, "Page Wi&dth"),
    Separator(1),
    Item(1, 32809, "&Fill Tool Bar"),
    Item(1, 32817, "&Record-Set Bar"),
    Item(1, 32911, "Status &Bar"),
    Popup(0, "&Data"),
    Item(1, 32854, "&Fill Out"),
    Item(1, 32855, "&Show Data"),
    Separator(1),
    Item(1, 32889, "&Append Record Set"),
    Item(1, 32856, "&Insert Record Set"),
    Item(1, 32890, "D&uplicate Record Set"),
    Item(1, 32891, "&Delete Record Set"),
    Item(1, 32892, "Delete A&ll Record Sets"),
    Item(1, 32934, "Loc&k Record Sets"),
    Separator(1),
    Item(1, 32893, "Searc&h...\tCtrl+F"),
    Item(1, 32894, "Search &Next\tF3"),
    Item(1, 32895, "S&ort..."),
    Separator(1),
    Item(1, 32896, "Fi&rst Record Set"),
    Item(1, 32898, "&Previous Record Set"),
    Item(1, 32900, "Ne&xt Record Set"),
    Item(1, 32897, "Las&t Record Set"),
    Separator(1),
    Item(1, 32772, "I&mport Data..."),
    Item(1, 32773, "&Export Data..."),
    Item(1, 32936, "XML Data Exchan&ge..."),
    Popup(0, "F&orm"),
    Item(1, 32910, "&Next Field\tTab"),
    Item(1, 32860, "&Previous Field\tShift+Tab"),
    Separator(1),
    Item(1, 32938, "Form P&rotection..."),
    Item(1, 32939, "&Unlock"),
    Separator(1),
    Item(1, 32770, "&Design\tF5"),
    Popup(0, "&Window"),
    Item(1, 57650, "&Cascade"),
    Item(1, 57651, "&Tile"),
    Popup(0, "&Help"),
    Item(1, 57667, "&Help Topics"),
    Separator(1),
    Item(1, 57664, "&About Vellumix..."),
};

// An object's context menu.
constexpr PanelryMenuItem kObjectMenu[] = {
    Popup(0, "Object"),
    Item(1, 57635, "Cu&t"),
    Item(1, 57634, "&Copy"),
    Item(1, 57637, "&Paste"),
    Item(1, 32788, "&Delete"),
    Separator(1),
    Item(1, 32903, "Bring to &Front"),
    Item(1, 32904, "Send to &Back"),
    Item(1, 32905, "Bring For&ward"),
    Item(1, 32906, "Send Bac&kward"),
    Separator(1),
    Item(1, 32928, "Add to &Scrapbook"),
    Item(1, 32913, "Con&vert..."),
    Item(1, 32907, "Pr&operties..."),
};

// The cell context menu of a table.
constexpr PanelryMenuItem kCellMenu[] = {
    Popup(0, "Cell"),
    Item(1, 32908, "Cell &Properties..."),
    Item(1, 32796, "Cell &Borders..."),
    Separator(1),
    Item(1, 32795, "&Merge Cells"),
    Item(1, 32914, "&Split Cells"),
    Item(1, 32909, "&Remove Cell"),
};

// The selection's context menu.
constexpr PanelryMenuItem kSelectionMenu[] = {
    Popup(0, "Selection"),
    Item(1, 57635, "Cu&t"),
    Item(1, 57634, "&Copy"),
    Item(1, 57637, "&Paste"),
    Item(1, 32788, "&Delete"),
    Separator(1),
    Item(1, 32903, "Bring to &Front"),
    Item(1, 32904, "Send to &Back"),
    Item(1, 32905, "Bring For&ward"),
    Item(1, 32906, "Send Bac&kward"),
    Separator(1),
    Item(1, 32928, "Add to &Scrapbook"),
    Item(1, 32913, "Con&vert..."),
    Item(1, 32907, "Pr&operties..."),
};

// A table's context menu; its cell commands act on the cell under the click.
constexpr PanelryMenuItem kTableMenu[] = {
    Popup(0, "Table"),
    Item(1, 57635, "Cu&t"),
    Item(1, 57634, "&Copy"),
    Item(1, 57637, "&Paste"),
    Item(1, 32788, "&Delete"),
    Separator(1),
    Item(1, 32903, "Bring to &Front"),
    Item(1, 32904, "Send to &Back"),
    Item(1, 32905, "Bring For&ward"),
    Item(1, 32906, "Send Bac&kward"),
    Separator(1),
    Item(1, 32908, "Cell Prop&erties..."),
    Item(1, 32796, "Ce&ll Borders..."),
    Item(1, 32795, "&Merge Cells"),
    Item(1, 32914, "Spl&it Cells"),
    Separator(1),
    Item(1, 32928, "Add to &Scrapbook"),
    Item(1, 32907, "Pr&operties..."),
};

// The bars' context menu.
constexpr PanelryMenuItem kBarsMenu[] = {
    Popup(0, "Bars"),
    Item(1, 32809, "&Standard"),
    Item(1, 32810, "&Zoom"),
    Item(1, 32811, "&Drawing"),
    Item(1, 32812, "&Form Fields"),
    Item(1, 32858, "&Text"),
    Item(1, 32817, "&Record Sets"),
    Item(1, 32787, "&Add-in Objects"),
    Item(1, 32815, "S&crapbook"),
    Item(1, 32774, "&Object List"),
    Item(1, 32911, "Status &Bar"),
};

// An OLE object's context menu; the fourth entry is the place of the item's verbs.
constexpr PanelryMenuItem kOleObjectMenu[] = {
    Popup(0, "OLE Object"),
    Item(1, 57635, "Cu&t"),
    Item(1, 57634, "&Copy"),
    Item(1, 57637, "&Paste"),
    Item(1, 57872, "&Object"),
    Item(1, 32788, "&Delete"),
    Separator(1),
    Item(1, 32903, "Bring to &Front"),
    Item(1, 32904, "Send to &Back"),
    Item(1, 32905, "Bring For&ward"),
    Item(1, 32906, "Send Bac&kward"),
    Separator(1),
    Item(1, 32928, "Add to &Scrapbook"),
    Item(1, 32913, "Con&vert..."),
    Item(1, 32907, "P&roperties..."),
};

// Character scales under the text bar's scale button.
constexpr PanelryMenuItem kCharScaleMenu[] = {
    Popup(0, "Character Scale"),
    Item(1, 32833, "33%"),
    Item(1, 32834, "50%"),
    Item(1, 32835, "66%"),
    Item(1, 32836, "80%"),
    Item(1, 32837, "90%"),
    Item(1, 32838, "100%"),
    Item(1, 32839, "150%"),
    Item(1, 32840, "200%"),
    Separator(1),
    Item(1, 32841, "&Other..."),
};

// Zoom factors under the zoom bar's button.
constexpr PanelryMenuItem kZoomMenu[] = {
    Popup(0, "Zoom"),
    Item(1, 32871, "10%"),
    Item(1, 32872, "25%"),
    Item(1, 32873, "50%"),
    Item(1, 32874, "75%"),
    Item(1, 32875, "100%"),
    Item(1, 32876, "150%"),
    Item(1, 32877, "200%"),
    Item(1, 32878, "300%"),
    Item(1, 32879, "400%"),
    Item(1, 32880, "600%"),
    Item(1, 32881, "800%"),
    Separator(1),
    Item(1, 32869, "&Whole Page"),
    Item(1, 32870, "Page Wi&dth"),
    Item(1, 32882, "&Other..."),
};

// The scrapbook's context menu.
constexpr PanelryMenuItem kScrapbookMenu[] = {
    Popup(0, "Scrapbook"),
    Item(1, 32929, "&Insert Scrap"),
    Item(1, 32922, "&Add Selection"),
    Item(1, 32923, "&Rename Scrap..."),
    Item(1, 32924, "&Delete Scrap"),
    Separator(1),
    Item(1, 32925, "&New Scrapbook..."),
    Item(1, 32926, "Rena&me Scrapbook..."),
    Item(1, 32927, "D&elete Scrapbook"),
    Separator(1),
    Item(1, 32930, "Im&port..."),
    Item(1, 32931, "E&xport..."),
    Separator(1),
    Item(1, 32921, "&Hide"),
};

struct MenuEntry {
    unsigned id;
    std::span<const PanelryMenuItem> items;
};

constexpr MenuEntry kMenus[] = {
    {100, kFrameMenu},     {101, kDesignMenu},    {104, kFillMenu},  {113, kObjectMenu},
    {114, kCellMenu},      {115, kSelectionMenu}, {116, kTableMenu}, {117, kBarsMenu},
    {118, kOleObjectMenu}, {119, kCharScaleMenu}, {120, kZoomMenu},  {123, kScrapbookMenu},
};

} // namespace

std::span<const PanelryMenuItem> FindMenu(unsigned id)
{
    for (const MenuEntry& menu : kMenus)
        if (menu.id == id) return menu.items;
    return {};
}

} // namespace panelry
