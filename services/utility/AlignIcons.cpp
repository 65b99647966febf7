/*
 * Draws the icons of the alignment picker in code, as one image with a cell for each pair of
 * column and row. The image is made on the first call of AlignIcons and shared by all later ones;
 * callers cut out the cell they need.
 */
#include "services/utility/AlignIcons.h"

#include <QColor>

namespace {

constexpr int LineCount = 3;
// Lengths of the text lines of the ragged alignments.
constexpr int LineLengths[LineCount] = {12, 8, 10};

QImage MakeIcons()
{
    QImage icons(4 * AlignIconSize, 3 * AlignIconSize, QImage::Format_RGB32);
    icons.fill(Qt::white);
    const QColor ink(0, 0, 0);
    for (int row = 0; row < 3; ++row) {
        // Lines 2 pixels apart; the block sits at the top, middle or bottom.
        const int blockHeight = LineCount * 2 - 1;
        // The block is 5 pixels high, so in a cell of 16 it starts at 2, at (16 - 5) / 2 = 5 or at
        // 16 - 2 - 5 = 9.
        const int top = row == 0 ? 2 : row == 1 ? (AlignIconSize - blockHeight) / 2 : AlignIconSize - 2 - blockHeight;
        for (int column = 0; column < 4; ++column) {
            for (int line = 0; line < LineCount; ++line) {
                // Justified lines are all 12 long, which with a margin of 2 on both sides fills
                // the 16 pixels. A line of 8 starts at 2, 4 or 6 when left, centred or right.
                const int length = column == 3 ? 12 : LineLengths[line];
                const int left = column == 0 || column == 3 ? 2
                                 : column == 1              ? (AlignIconSize - length) / 2
                                                            : AlignIconSize - 2 - length;
                const int y = row * AlignIconSize + top + line * 2;
                for (int x = 0; x < length; ++x) icons.setPixelColor(column * AlignIconSize + left + x, y, ink);
            }
        }
    }
    return icons;
}

} // namespace

const QImage& AlignIcons()
{
    // Built once and kept until the program ends, so the returned reference stays valid.
    static const QImage icons = MakeIcons();
    return icons;
}
