// The designer's strings: captions, list titles, formats, messages and the class library's
// standard texts. Placeholders: %d and %s as printf takes them, %1 and %2 for the two-argument
// message formatting.
#include "resources/panelry/PanelryTables.h"

#include <algorithm>
#include <iterator>

namespace panelry {
namespace {

// Maps a numeric id to its text by binary search over a compile-time table, and hands ids the
// table lacks on to the command prompts. The rows must therefore stay in ascending id order, which
// the build checks. The lookup reads constant data and changes nothing, so it needs no set-up call
// and no lock. What comes back is a view of a string literal rather than a copy, so the caller has
// nothing to free.
struct StringEntry {
    // The search key. Ids may have gaps, as between 40010 and 40016, because the lookup compares
    // ids and does not index by them.
    unsigned id;
    // The length is worked out from the literal at compile time and counts bytes, not characters,
    // so a text with a non-ASCII character such as the dash in 42000 is longer than it looks. A
    // zero character inside a literal would end the text there.
    std::string_view text;
};

// Sorted by id.
constexpr StringEntry kStrings[] = {
    {100, "Vellumix"},
    // The form template: window title, new-document name, type name, filter name, filter
    // extension, file type id, file type name.
    {101, "\nForm\nVellumix Form\nVellumix Form File (*.vlx)\n.vlx\nVellumix.Form\nVellumix Form"},
    {40000, "Shown"},
    {40001, "Standard"},
    {40002, "Zoom"},
    {40003, "Drawing Tools"},
    {40004, "Form Fields"},
    {40005, "Record Sets"},
    {40006, "Text"},
    {40007, "Undo %d Action"},
    {40008, "Undo %d Actions"},
    {40009, "Redo %d Action"},
    {40010, "Redo %d Actions"},
    {40016, "(No Value)"},
    {40017, "Cross"},
    {40018, "Check Mark"},
    {40019, "%d%%"},
    {40020, "Point %d"},
    {40021, "Line"},
    {40022, "Rectangle"},
    {40023, "Polyline"},
    {40024, "Polygon"},
    {40025, "Ellipse"},
    {40026, "Static Text"},
    {40027, "Edit Field"},
    {40028, "Image"},
    {40029, "Image Field"},
    {40030, "Check Box"},
    {40031, "Table"},
    {40032, "Combo Box"},
    {40033, "OLE Object"},
    {40034, "Arial"},
    {40035, "Arial"},
    {40037, "Name"},
    {40038, "New Layer"},
    {40039, "New Page"},
    {40040, "Object"},
    {40041, "Layer"},
    {40042, "Position"},
    {40043, "Hairline"},
    {40044, "Lower-Left"},
    {40045, "Lower-Right"},
    {40046, "Upper-Left"},
    {40047, "Upper-Right"},
    {40048, "None"},
    {40049, "Formula"},
    {40050, "This page"},
    {40051, "All pages"},
    {40052, "This page and the following pages"},
    {40053, "Linked to the file"},
    {40054, "Embedded in the form"},
    {40055, "Natural size"},
    {40056, "Stretched"},
    {40057, "Fitted"},
    {40058, "Tiled"},
    {40059, "Full colour"},
    {40060, "Greyscale"},
    {40061, "Black and white"},
    {40062, "Design and fill-in"},
    {40063, "Design only"},
    {40064, "Fill-in only"},
    {40065, "No Colour"},
    {40067, "Rich Text Format Files (*.rtf)|*.rtf|"},
    {40068, "Query Files (*.vqf)|*.vqf|All Files (*.*)|*.*||"},
    {40069, "Database Files (*.db)|*.db|All Files (*.*)|*.*||"},
    {40071, "No Fill"},
    {40072, "X:"},
    {40073, "W:"},
    {40074, "Y:"},
    {40075, "H:"},
    {40076, "Arial"},
    {40077, "Properties"},
    {40078, "Properties of"},
    {40079, "Object"},
    {40080, "Add-in library"},
    {40081, "Objects"},
    {40083, "Choose a folder"},
    // The record-set chooser's "all" entry and the auto-fill list's column title: the ids
    // the wizard was given are the shadow positions' "Upper-Right" and "None".
    {40084, "All Record Sets"},
    {40085, "Auto-Fill Definitions"},
    {41000, "New Objects"},
    {41001, "Duplicate"},
    {41002, "Paste"},
    {41003, "Delete"},
    {41004, "Cut"},
    {41005, "Move"},
    {41006, "Resize"},
    {41007, "Properties"},
    {41008, "Send to Back"},
    {41009, "Bring to Front"},
    {41012, "Merge Cells"},
    {41013, "Split Cell"},
    {41014, "Drawing Order"},
    {41015, "Move Upward"},
    {41016, "Move Downward"},
    {41017, "Convert Objects"},
    {41018, "Copy from Scrapbook"},
    {41019, "Rotate"},
    {41020, "Single"},
    {41021, "1.5 Lines"},
    {41022, "Double"},
    {41023, "At least"},
    {41024, "Exactly"},
    {41025, "Lines"},
    {42000, "The current layer is hidden — show it before drawing on it."},
    {42001, "The two numbers must differ."},
    {42003, "The password and its confirmation differ. Please type them again."},
    {42004, "The OLE object could not be created."},
    {42005, "Please enter a number from %1 to %2."},
    {42007, "This form was saved by a newer version of Vellumix and cannot be opened."},
    {42008, "%1\nThis file cannot be found. Check its name and folder."},
    {42009, "%1\nThis form file is damaged or incomplete and cannot be opened."},
    {42010, "No help pages are installed with this copy of Vellumix."},
    {61440, "Open"},
    {61441, "Save As"},
    {61442, "All Files (*.*)"},
    {61444, "Save Copy As"},
    {61504, "on %1"},
    {61507, "Page %u"},
    {61513, "to %1"},
    {61700, "Failed to create the empty document."},
    {61702, "Failed to start printing."},
};

// A row put in the wrong place stops the build here, where otherwise the binary search would
// silently miss some ids. Equal neighbours still pass, since neither is less than the other; the
// lookup would then return the first of the two and the second could not be reached.
static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; }));

} // namespace

// The table is asked first, so a row here hides the prompt of a command with the same number.
std::string_view FindString(unsigned id)
{
    // Gives the first row whose id is not less than the wanted one, which need not be a match:
    // 40011 lands on the row of 40016, and 61703 lands past the end.
    const auto found = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                        [](const StringEntry& e, unsigned key) { return e.id < key; });
    // The end test has to come first, because past the last row there is no entry whose id could
    // be read.
    if (found != std::end(kStrings) && found->id == id) return found->text;
    // Reached for gaps as well as for ids beyond either end of the table. An id unknown there too
    // yields an empty view, so callers see one result for every kind of miss.
    return FindCommandPrompt(id);
}

} // namespace panelry
