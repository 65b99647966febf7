/*
 * Holds the utility library's texts and looks them up by number. The lookup function first makes
 * sure the table is registered with the platform's module strings, then asks the platform for the
 * text. Code that needs one of these texts should go through that function, since a direct
 * platform lookup made earlier would run before the table is registered.
 */
#include "services/utility/ToolwickStrings.h"

#include "platform/core/ModuleState.h"

namespace {

// Registered on first use, so that a program linking the library statically has it too.
void RegisterStrings()
{
    // The static object is built once, on the first call, and lives until the program ends; later
    // calls do nothing. Numbers 450 to 485 are the pattern names and equal the resourceId of the
    // pattern entries, so renumbering one side breaks the names. 40100 is also
    // pattern::ClearNameId, the name of key 16. 40111 is a format text with two string places,
    // which a new wording must keep.
    static const plat::ModuleStrings strings("Toolwick", {
        // Border picker tool tips.
        {40000, "Left Border"}, {40001, "Top Border"}, {40002, "Right Border"}, {40003, "Bottom Border"},
        {40004, "TopLeft"}, {40005, "TopRight"}, {40006, "BottomLeft"}, {40007, "BottomRight"},
        {40008, "Close"}, {40009, "Preview"},
        // Colour names.
        {40010, "Black"}, {40011, "Brown"}, {40012, "Olive Green"}, {40013, "Dark Green"},
        {40014, "Dark Teal"}, {40015, "Dark Blue"}, {40016, "Indigo"}, {40017, "Dark Red"},
        {40018, "Orange"}, {40019, "Dark Yellow"}, {40020, "Green"}, {40021, "Teal"},
        {40022, "Blue"}, {40023, "Blue-Gray"}, {40024, "Red"}, {40025, "Light Orange"},
        {40026, "Lime"}, {40027, "Sea Green"}, {40028, "Aqua"}, {40029, "Light Blue"},
        {40030, "Violet"}, {40031, "Pink"}, {40032, "Gold"}, {40033, "Yellow"},
        {40034, "Bright Green"}, {40035, "Turquoise"}, {40036, "Sky Blue"}, {40037, "Plum"},
        {40038, "Rose"}, {40039, "Tan"}, {40040, "Light Yellow"}, {40041, "Light Green"},
        {40042, "Light Turquoise"}, {40043, "Pale Blue"}, {40044, "Lavender"}, {40045, "White"},
        {40046, "Gray-5%"}, {40047, "Gray-10%"}, {40048, "Gray-12.5%"}, {40049, "Gray-15%"},
        {40050, "Gray-20%"}, {40051, "Gray-25%"}, {40052, "Gray-30%"}, {40053, "Gray-35%"},
        {40054, "Gray-37.5%"}, {40055, "Gray-40%"}, {40056, "Gray-45%"}, {40057, "Gray-50%"},
        {40058, "Gray-55%"}, {40059, "Gray-60%"}, {40060, "Gray-62.5%"}, {40061, "Gray-65%"},
        {40062, "Gray-70%"}, {40063, "Gray-75%"}, {40064, "Gray-80%"}, {40065, "Gray-85%"},
        {40066, "Gray-87.5%"}, {40067, "Gray-90%"}, {40068, "Gray-95%"},
        // Buttons, alignment names and the popup font.
        {40100, "Clear"}, {40101, "More Colors..."}, {40102, "No Fill"}, {40103, "More Fill Colors..."},
        {40104, "Left"}, {40105, "Top"}, {40106, "Right"}, {40107, "Bottom"}, {40108, "Center"},
        {40109, "Justify"}, {40110, "Align Center"}, {40111, "Align %s %s"}, {40112, "Center"},
        {40113, "MS Sans Serif"},
        // Pattern names.
        {450, "5%"}, {451, "10%"}, {452, "12.5%"}, {453, "15%"}, {454, "20%"}, {455, "25%"},
        {456, "30%"}, {457, "35%"}, {458, "37.5%"}, {459, "40%"}, {460, "45%"}, {461, "50%"},
        {462, "55%"}, {463, "60%"}, {464, "62.5%"}, {465, "65%"}, {466, "70%"}, {467, "75%"},
        {468, "80%"}, {469, "85%"}, {470, "875%"}, {471, "90%"}, {472, "95%"},
        {473, "Dk Horizontal"}, {474, "Dk Vertical"}, {475, "Dk Dwn Diagonal"}, {476, "Dk Up Diagonal"},
        {477, "Dk Grid"}, {478, "Dk Trellis"}, {479, "Lt Horizontal"}, {480, "Lt Vertical"},
        {481, "Lt Dwn Diagonal"}, {482, "Lt Up Diagonal"}, {483, "Lt Grid"}, {484, "Lt Trellis"},
        {485, "Solid(100%)"},
    });
}

} // namespace

std::string ToolwickString(uint32_t id)
{
    // Has to come before the lookup, because nothing else in this code registers the table.
    RegisterStrings();
    return plat::LoadString(id);
}
