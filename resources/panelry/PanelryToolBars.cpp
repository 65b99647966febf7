// The designer's tool bars: buttons of 23 x 22 with 16 x 15 images; each bar's bitmap has
// the bar's id and holds one image per button.
#include "resources/panelry/PanelryTables.h"
#include "resources/panelry/api/CommandIds.h"

#include <iterator>

namespace panelry {
namespace {

// Describes each tool bar as a constant array of command ids and finds the finished description by
// the bar's id. The arrays give the order of the buttons, with zero marking a separator, so no
// real command may have the value zero. A helper wraps each array with the shared sizes and its
// length, and one table ties these descriptions to their ids. The lookup returns a pointer into
// that table, which is constant and lives as long as the library is loaded, so callers neither
// free it nor need a lock.
constexpr uint32_t kSep = 0;

// Without a form.
constexpr uint32_t kMain[] = {ID_FILE_NEW, ID_FILE_OPEN, kSep, ID_TOOLS_FOLDERS, kSep, ID_HELP_FINDER};
// Designing: files, clipboard, undo and redo (their drop-down buttons sit over these), views.
constexpr uint32_t kStandard[] = {ID_FILE_NEW,
                                  ID_FILE_OPEN,
                                  ID_FILE_SAVE,
                                  kSep,
                                  ID_FILE_PRINT,
                                  ID_FILE_PRINT_PREVIEW,
                                  kSep,
                                  ID_EDIT_CUT,
                                  ID_EDIT_COPY,
                                  ID_EDIT_PASTE,
                                  kSep,
                                  ID_EDIT_UNDO,
                                  ID_EDIT_REDO,
                                  kSep,
                                  ID_EDIT_PROPERTIES,
                                  ID_FORM_FILL_IN_TEST,
                                  kSep,
                                  ID_VIEW_RULERS,
                                  ID_VIEW_OBJECT_BAR,
                                  ID_VIEW_SCRAPBOOK};
// Zoom: the zoom box sits over ID_ZOOM_BOX.
constexpr uint32_t kZoom[] = {ID_ZOOM_IN_TOOL,    ID_ZOOM_OUT_TOOL,  ID_HAND_TOOL, kSep, ID_ZOOM_BOX, kSep,
                              ID_ZOOM_WHOLE_PAGE, ID_ZOOM_PAGE_WIDTH};
// Drawing tools, docked at the left.
constexpr uint32_t kLeft[] = {ID_INSERT_SELECT,
                              kSep,
                              ID_INSERT_LINE,
                              ID_INSERT_POLYLINE,
                              ID_INSERT_RECTANGLE,
                              ID_INSERT_POLYGON,
                              ID_INSERT_ELLIPSE,
                              kSep,
                              ID_INSERT_STATIC_TEXT,
                              ID_INSERT_IMAGE,
                              kSep,
                              ID_INSERT_TOOL_LOCK};
// Filling in: the fill-zoom box sits over ID_FILL_ZOOM_BOX.
constexpr uint32_t kFillInBar[] = {ID_FILE_OPEN,
                                   ID_FILE_SAVE,
                                   ID_FILE_PRINT,
                                   kSep,
                                   ID_EDIT_CUT,
                                   ID_EDIT_COPY,
                                   ID_EDIT_PASTE,
                                   kSep,
                                   ID_FILL_ZOOM_IN,
                                   ID_FILL_ZOOM_OUT,
                                   ID_FILL_ZOOM_BOX,
                                   kSep,
                                   ID_DATA_FILL_OUT,
                                   ID_DATA_SHOW_DATA,
                                   kSep,
                                   ID_FORM_DESIGN};
// Form fields and arrangement, docked at the right.
constexpr uint32_t kRight[] = {ID_INSERT_EDIT_FIELD,
                               ID_INSERT_IMAGE_FIELD,
                               ID_INSERT_CHECK_BOX,
                               ID_INSERT_COMBO_BOX,
                               ID_INSERT_TABLE,
                               ID_OLE_INSERT_NEW,
                               kSep,
                               ID_ARRANGE_BRING_TO_FRONT,
                               ID_ARRANGE_SEND_TO_BACK,
                               kSep,
                               ID_ALIGN_LEFT,
                               ID_ALIGN_CENTRE,
                               ID_ALIGN_RIGHT,
                               ID_ALIGN_TOP,
                               ID_ALIGN_MIDDLE,
                               ID_ALIGN_BOTTOM,
                               kSep,
                               ID_SIZE_SAME_WIDTH,
                               ID_SIZE_SAME_HEIGHT,
                               ID_SIZE_SAME_SIZE,
                               ID_ARRANGE_ROTATE};
// The add-in object bar's more button.
constexpr uint32_t kMore[] = {ID_ADDIN_BAR_MORE};
// Record sets: the number box sits over ID_RECORD_SET_BOX.
constexpr uint32_t kRecordSet[] = {ID_DATA_FIRST_RECORD_SET,
                                   ID_DATA_PREVIOUS_RECORD_SET,
                                   ID_RECORD_SET_BOX,
                                   ID_DATA_NEXT_RECORD_SET,
                                   ID_DATA_LAST_RECORD_SET,
                                   kSep,
                                   ID_DATA_APPEND_RECORD_SET,
                                   ID_DATA_INSERT_RECORD_SET,
                                   ID_DATA_DUPLICATE_RECORD_SET,
                                   ID_DATA_DELETE_RECORD_SET,
                                   kSep,
                                   ID_DATA_SEARCH,
                                   ID_DATA_SEARCH_NEXT,
                                   ID_DATA_SORT};
// Text: the font name and size boxes sit over ID_FONT_NAME_BOX and ID_FONT_SIZE_BOX,
// line spacing over ID_LINE_SPACING_BOX.
constexpr uint32_t kText[] = {ID_FONT_NAME_BOX,
                              ID_FONT_SIZE_BOX,
                              kSep,
                              ID_TEXT_BOLD,
                              ID_TEXT_ITALIC,
                              ID_TEXT_UNDERLINE,
                              ID_TEXT_STRIKEOUT,
                              kSep,
                              ID_TEXT_COLOR,
                              ID_CHAR_SCALE_BUTTON,
                              kSep,
                              ID_TEXT_ALIGN_LEFT,
                              ID_TEXT_ALIGN_CENTRE,
                              ID_TEXT_JUSTIFY,
                              ID_TEXT_ALIGN_RIGHT,
                              kSep,
                              ID_TEXT_ALIGN_TOP,
                              ID_TEXT_ALIGN_MIDDLE,
                              ID_TEXT_ALIGN_BOTTOM,
                              kSep,
                              ID_TEXT_BULLETS,
                              ID_LINE_SPACING_BOX};
// The object list bar.
constexpr uint32_t kObjectList[] = {ID_EDIT_PROPERTIES,        ID_EDIT_DELETE, kSep,
                                    ID_OBJECT_BAR_DATA_FIELDS, kSep,           ID_HIDE_OBJECT_BAR};
// The scrapbook bar.
constexpr uint32_t kScrapbook[] = {ID_SCRAPBOOK_INSERT_SCRAP,
                                   ID_SCRAPBOOK_ADD_SELECTION,
                                   ID_SCRAPBOOK_DELETE_SCRAP,
                                   kSep,
                                   ID_SCRAPBOOK_NEW,
                                   ID_SCRAPBOOK_DELETE,
                                   kSep,
                                   ID_SCRAPBOOK_MENU,
                                   ID_SCRAPBOOK_HIDE};

// Taking the array by reference lets the compiler deduce N, so the count follows the array when a
// command is added or removed; a plain pointer parameter would lose the length. The array itself
// is not copied, only its address is kept, so it must have static storage, as the namespace-level
// arrays above do. An array of no elements cannot be passed, so a bar has at least one entry.
template <size_t N>
constexpr PanelryToolBar Bar(unsigned bitmap, const uint32_t (&commands)[N])
{
    // The values follow the field order of PanelryToolBar: button width and height, image width
    // and height, bitmap, count, commands. The count includes separators while the bitmap has no
    // image for them. For kMain it is 6, with 4 images. In kZoom the command at index 6,
    // ID_ZOOM_WHOLE_PAGE, uses image 4, because two separators come before it. A placeholder such
    // as ID_ZOOM_BOX is not zero, so it counts as a button and takes an image.
    return {23, 22, 16, 15, bitmap, static_cast<uint32_t>(N), commands};
}

// Pairs a bar with its lookup id, since PanelryToolBar has no field for an id of its own, just the
// one for its bitmap.
struct ToolBarEntry {
    // Compared with the id the caller asks for; two rows with the same id would leave the later
    // one unreachable.
    unsigned id;
    // Held by value, so the description lives inside the table and its address can be handed out;
    // the commands it points to stay in their own array.
    PanelryToolBar bar;
};

// Each row names its constant twice, first as the lookup id and then as the bitmap's id, and the
// two must agree for a bar to get its own images. The order of the rows is free, as the search is
// linear. A new bar needs a command array and a row here, and its bitmap needs one image per
// non-zero command in the same order; a button inserted in the middle moves the image index of
// those after it.
constexpr ToolBarEntry kToolBars[] = {
    {kToolBarMain, Bar(kToolBarMain, kMain)},
    {kToolBarStandard, Bar(kToolBarStandard, kStandard)},
    {kToolBarZoom, Bar(kToolBarZoom, kZoom)},
    {kToolBarDrawing, Bar(kToolBarDrawing, kLeft)},
    {kToolBarFillIn, Bar(kToolBarFillIn, kFillInBar)},
    {kToolBarFormFields, Bar(kToolBarFormFields, kRight)},
    {kToolBarMore, Bar(kToolBarMore, kMore)},
    {kToolBarRecordSet, Bar(kToolBarRecordSet, kRecordSet)},
    {kToolBarText, Bar(kToolBarText, kText)},
    {kToolBarObjectList, Bar(kToolBarObjectList, kObjectList)},
    {kToolBarScrapbook, Bar(kToolBarScrapbook, kScrapbook)},
};

} // namespace

// Repeated calls with one id return the same address, so a caller may keep the pointer or compare
// it instead of copying the structure.
const PanelryToolBar* FindToolBar(unsigned id)
{
    // The entry has to be bound by reference: with a copy, the address returned below would belong
    // to a loop variable that is gone once the function returns.
    for (const ToolBarEntry& entry : kToolBars)
        if (entry.id == id) return &entry.bar;
    // Reached when no row matches, so callers must test the result before reading the count or the
    // commands.
    return nullptr;
}

} // namespace panelry
