#pragma once
// Character-format properties of rich-text documents beyond Qt's own, shared by the RTF
// reader and writer and the edit control. The face a text names ("Arial") is kept as the
// format's font family; it resolves to an installed family only when laid out.

#include <QTextFormat>

namespace plat {

enum RichTextProperty : int {
    kCharSetProperty = QTextFormat::UserProperty + 1,        // int: the face's character set
    kPitchAndFamilyProperty = QTextFormat::UserProperty + 2, // int: pitch and family byte
};

// Block-format lengths on the twips layout. Indents (left, right, first line) are twips.
// Qt's document layout scales paragraph spacing (top and bottom margins) and fixed or
// minimum line heights by the layout device's dots per inch over 96, so on the 1,440-dpi
// layout device a block format holds those in 1/96 inch, 15 twips each.
inline constexpr double kTwipsPerSpacingUnit = 15;
inline double SpacingUnitsFromTwips(double twips) { return twips / kTwipsPerSpacingUnit; }
inline double TwipsFromSpacingUnits(double units) { return units * kTwipsPerSpacingUnit; }

} // namespace plat
