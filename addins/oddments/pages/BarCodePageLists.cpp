/*
 * Holds the fixed choices of a bar code page and the rules that tie them to a symbology. The
 * tables have static storage, so the spans handed out stay valid for the whole run. ChecksumItems
 * and ControlStatesFor take a code from the symbology table, not a list position, and both answer
 * an unknown code with a fallback instead of an error.
 */
#include "addins/oddments/pages/BarCodePageLists.h"

namespace {

// ChecksumItems and ControlStatesFor repeat these codes as bare numbers, so renumbering or adding
// an entry means checking both.
constexpr BarCodeListItem kSymbologies[] = {
    {"UPCA", 1},
    {"UPCE 11 Digit", 2},
    {"EAN/JAN-13", 3},
    {"EAN/JAN-8", 4},
    {"Code 39", 5},
    {"Extended Code 39", 6},
    {"Interleaved 2 of 5", 7},
    {"Code 128 Auto", 8},
    {"Codabar", 9},
    {"Postnet Zip + 4", 10},
    {"MSI Plessey", 11},
    {"Code 93", 12},
    {"Extended Code 93", 13},
    {"UCC128", 14},
    {"HIBC", 15},
    {"PDF417", 16},
    {"UPCE - 0 System 6 Digit", 17},
    {"UPCE - 1 System 6 Digit", 18},
    {"Code 128 A", 19},
    {"Code 128 B", 20},
    {"Code 128 C", 21},
    {"Code 49", 22},
    {"Code 16K Auto", 23},
    {"Code 16K A", 24},
    {"Code 16K B", 25},
    {"Code 16K C", 26},
    {"Maxicode", 27},
};
constexpr BarCodeListItem kTextPositions[] = {{"Off", 0},         {"Below Left", 1}, {"Below", 2},
                                              {"Below Right", 3}, {"Above Left", 4}, {"Above", 5},
                                              {"Above Right", 6}};
// Apart from Default, the code is ten times the ratio: 5:2 is 2.5 and has code 25.
constexpr BarCodeListItem kRatios[] = {{"Default", 0}, {"2:1", 20}, {"5:2", 25}, {"3:1", 30}};
constexpr BarCodeListItem kRotations[] = {{"None", 0}, {"90 Left", 1}, {"180", 2}, {"270 Left", 3}};
constexpr BarCodeListItem kSupplements[] = {{"None", 0}, {"2 Digit", 2}, {"5 Digit", 5}};
constexpr BarCodeListItem kPdfSecurity[] = {{"None", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4},
                                            {"5", 5},    {"6", 6}, {"7", 7}, {"8", 8}};
// Code 0 stands for a fixed Mod 10 here, whereas the lists with a choice use 0 for None, so a
// checksum code has a meaning only together with its symbology.
constexpr BarCodeListItem kChecksumMod10Only[] = {{"Mod 10", 0}};
constexpr BarCodeListItem kChecksumMod43[] = {{"None", 0}, {"Mod 43", 1}};
constexpr BarCodeListItem kChecksumMod10[] = {{"None", 0}, {"Mod 10", 1}};
constexpr BarCodeListItem kChecksumCodabar[] = {{"None", 0}, {"Mod 16", 1}, {"Mod 10", 2}};
constexpr BarCodeListItem kChecksumMsi[] = {{"None", 0}, {"Mod 10", 1}, {"Mod 11", 2}};
constexpr BarCodeListItem kChecksumCode93[] = {{"None", 0}, {"2 Mod 47s", 1}};
constexpr BarCodeListItem kChecksumMod103[] = {{"Mod 103", 0}};

} // namespace

std::span<const BarCodeListItem> SymbologyItems() { return kSymbologies; }
std::span<const BarCodeListItem> TextPositionItems() { return kTextPositions; }
std::span<const BarCodeListItem> RatioItems() { return kRatios; }
std::span<const BarCodeListItem> RotationItems() { return kRotations; }
std::span<const BarCodeListItem> SupplementItems() { return kSupplements; }
std::span<const BarCodeListItem> PdfSecurityItems() { return kPdfSecurity; }

std::span<const BarCodeListItem> ChecksumItems(int symbology)
{
    switch (symbology) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 17:
    case 18: return kChecksumMod10Only;
    case 5:
    case 6:
    case 15: return kChecksumMod43;
    case 7:
    case 14: return kChecksumMod10;
    case 9: return kChecksumCodabar;
    case 11: return kChecksumMsi;
    case 12:
    case 13: return kChecksumCode93;
    case 19:
    case 20:
    case 21: return kChecksumMod103;
    // Codes 8, 10, 16 and 22 to 27 end here, as does a number outside the table.
    default: return {};
    }
}

BarCodeControlStates ControlStatesFor(int s)
{
    // The values are positional and follow the field order of BarCodeControlStates, so reordering
    // that struct would silently change them. This is the one group with the supplement on.
    if ((s >= 1 && s <= 4) || s == 17 || s == 18) return {true, true, true, true, true, false, 0, true, false};
    if ((s >= 5 && s <= 7) || s == 9 || s == 11 || s == 15)
        return {true, true, true, true, false, false, 1, true, false};
    if (s == 10) return {false, false, true, false, false, false, 0, true, false};
    if (s == 16) return {false, false, true, false, false, true, 0, true, false};
    if (s >= 22 && s <= 26) return {false, true, true, false, false, false, 0, true, false};
    if (s == 27) return {false, false, false, false, false, false, 0, false, true};
    // Reached by codes 8, 12, 13, 14 and 19 to 21, and by unknown ones. The -1 keeps the ratio
    // control as it was.
    return {true, true, true, true, false, false, -1, true, false};
}
