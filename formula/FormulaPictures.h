#pragma once
// The Formula Editor's pictures, drawn here: bitmap 501, the palettes' image list (twelve
// 16 x 16 images on magenta, which is transparent), and the tool bar's 16 x 15 buttons
// (resource 100).

#include <QIcon>
#include <QImage>

namespace formula {

// Image indexes of the palettes' image list.
enum PaletteImage : int {
    kImageFieldRoot = 0,
    kImageTable = 1,
    kImageFormulaCall = 2,
    kImageField = 3,
    kImageTableField = 4,
    kImageFieldRootOpen = 5,
    kImageFieldGroup = 6,
    kImageOperator = 7,
    kImageFunctionGroup = 8,
    kImageFunction = 9,
    kImageVariableGroup = 10,
    kImageVariable = 11,
    kPaletteImageCount = 12,
};

inline constexpr int kPaletteImageSize = 16;
inline constexpr unsigned kPaletteTransparent = 0xFF00FF;

// Bitmap 501: the twelve images side by side (192 x 16) on magenta.
const QImage& PaletteBitmap();
// One image of the list with its magenta made transparent; null outside 0..11.
QIcon PaletteIcon(int index);
// The tool-bar picture of a command (16 x 15); null for a command without one.
QIcon ToolBarIcon(int command);

} // namespace formula
