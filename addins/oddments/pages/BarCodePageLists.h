#pragma once
// The lists of the bar code page: texts with their codes, in the order shown, and which of
// the page's controls each symbology uses.

#include <span>
#include <string>

struct BarCodeListItem {
    const char* text;
    int code;
};

std::span<const BarCodeListItem> SymbologyItems();
std::span<const BarCodeListItem> TextPositionItems();
std::span<const BarCodeListItem> RatioItems();
std::span<const BarCodeListItem> RotationItems();
std::span<const BarCodeListItem> SupplementItems();
std::span<const BarCodeListItem> PdfSecurityItems();
// The checksum choices of a symbology; empty when it has none.
std::span<const BarCodeListItem> ChecksumItems(int symbology);

// Which option controls a symbology uses; ratio unset means "leave its state".
struct BarCodeControlStates {
    bool humanReadable, height, width, textPosition, supplement, pdfSecurity;
    int ratio; // 1 on, 0 off, -1 unchanged
    bool data, maxicode;
};
BarCodeControlStates ControlStatesFor(int symbology);
