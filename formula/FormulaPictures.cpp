/*
 * Draws the editor's icons with QPainter instead of loading image files. The palette pictures
 * share one strip, painted on the first request and kept; PaletteIcon cuts a cell out of it and
 * masks the background colour. Tool bar icons are painted anew at each request on a transparent
 * image, so they need no mask. The small shape helpers serve both and take an x offset, which
 * places a shape in its strip cell or on a button.
 */
#include "formula/FormulaPictures.h"

#include "formula/FormulaEditorMessages.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <functional>

namespace formula {
namespace {

// Background of the strip, made transparent in PaletteIcon. No picture may use this exact colour,
// or those pixels would vanish; kPurple lightened by 170 stays clear of it, with red and blue near
// 218 instead of 255.
const QColor kMagenta(0xFF, 0x00, 0xFF);
const QColor kInk(0, 0, 0);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kFolder(0xFF, 0xD7, 0x00);
const QColor kBlue(0x00, 0x00, 0xC0);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xC0, 0x00, 0x00);
const QColor kTeal(0x00, 0x80, 0x80);
const QColor kPurple(0x80, 0x00, 0x80);

// A folder in its colour: tab and body.
void Folder(QPainter& p, int x, const QColor& colour, bool open = false)
{
    p.setPen(kInk);
    p.setBrush(colour);
    p.drawRect(x + 1, 3, 6, 2);
    p.drawRect(x + 1, 5, 13, 8);
    if (open) p.drawLine(x + 3, 8, x + 14, 8);
}

// A sheet with a few lines of the given colour.
void Sheet(QPainter& p, int x, int y, const QColor& lines)
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawRect(x, y, 9, 11);
    p.setPen(lines);
    // Gives four lines, at y + 3, 5, 7 and 9, inside a sheet whose outline ends at y + 11.
    for (int line = y + 3; line < y + 10; line += 2) p.drawLine(x + 2, line, x + 7, line);
}

// A small table grid.
void Grid(QPainter& p, int x, const QColor& rule)
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawRect(x + 1, 3, 13, 10);
    p.setPen(rule);
    p.drawLine(x + 2, 6, x + 13, 6);
    p.drawLine(x + 2, 9, x + 13, 9);
    p.drawLine(x + 6, 4, x + 6, 12);
    p.drawLine(x + 10, 4, x + 10, 12);
}

// A filled diamond, the mark of a palette's leaf items.
void Diamond(QPainter& p, int x, const QColor& colour)
{
    p.setPen(kInk);
    p.setBrush(colour);
    p.drawPolygon(QPolygon({QPoint(x + 8, 2), QPoint(x + 13, 8), QPoint(x + 8, 13), QPoint(x + 3, 8)}));
}

QImage DrawPalette()
{
    // This format has no alpha channel, which is why the background needs a colour of its own.
    QImage image(kPaletteImageSize * kPaletteImageCount, kPaletteImageSize, QImage::Format_RGB32);
    image.fill(kMagenta);
    QPainter p(&image);
    // Left edge of a cell in the strip; the cells lie side by side in index order.
    const auto at = [](int index) { return index * kPaletteImageSize; };
    Folder(p, at(kImageFieldRoot), kFolder);
    Grid(p, at(kImageTable), kBlue);
    // Sheet draws from the very x it is given, unlike the other shapes, which inset themselves, so
    // the margin is added here.
    Sheet(p, at(kImageFormulaCall) + 3, 2, kGreen);
    Diamond(p, at(kImageField), kBlue);
    Diamond(p, at(kImageTableField), kTeal);
    Folder(p, at(kImageFieldRootOpen), kFolder, true);
    // Group folders take a lighter tint of the colour their leaf items use, here the blue of the
    // fields.
    Folder(p, at(kImageFieldGroup), kBlue.lighter(170));
    Diamond(p, at(kImageOperator), kGreen);
    Folder(p, at(kImageFunctionGroup), kRed.lighter(170));
    Diamond(p, at(kImageFunction), kRed);
    Folder(p, at(kImageVariableGroup), kPurple.lighter(170));
    Diamond(p, at(kImageVariable), kPurple);
    return image;
}

QIcon Drawn(int height, const std::function<void(QPainter&)>& draw)
{
    QImage image(kPaletteImageSize, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    draw(p);
    // The painter must let go of the image before it is converted.
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

// Rows run from 0 to 14. An outline drawn by drawRect reaches y + height, so the lower box in
// TreeMark, at 10 with height 4, ends exactly on the last row.
constexpr int kButtonHeight = 15;

// A stem with two branches, each ending in a box; the leaf colour alone tells the four tree
// buttons apart.
void TreeMark(QPainter& p, const QColor& leaf)
{
    p.setPen(kInk);
    p.drawLine(3, 2, 3, 12);
    p.drawLine(3, 6, 7, 6);
    p.drawLine(3, 12, 7, 12);
    p.setBrush(leaf);
    p.drawRect(8, 4, 5, 4);
    p.drawRect(8, 10, 5, 4);
}

} // namespace

const QImage& PaletteBitmap()
{
    static const QImage bitmap = DrawPalette();
    return bitmap;
}

QIcon PaletteIcon(int index)
{
    // An index outside the strip gives a null icon instead of a copy from beyond its edge.
    if (index < 0 || index >= kPaletteImageCount) return {};
    QPixmap pixmap =
        QPixmap::fromImage(PaletteBitmap().copy(index * kPaletteImageSize, 0, kPaletteImageSize, kPaletteImageSize));
    // MaskInColor makes the matching pixels the transparent ones; MaskOutColor would hide the
    // picture and keep the background.
    pixmap.setMask(pixmap.createMaskFromColor(kMagenta, Qt::MaskInColor));
    return QIcon(pixmap);
}

// Icons are chosen by command id, and a command without a picture gets a null icon.
QIcon ToolBarIcon(int command)
{
    switch (static_cast<UINT>(command)) {
    case ID_APP_EXIT:
        return Drawn(kButtonHeight, [](QPainter& p) {
            p.setPen(kInk);
            p.setBrush(kFolder.darker(130));
            p.drawRect(2, 1, 7, 12); // the door
            p.setPen(QPen(kRed, 2));
            // The shaft and both strokes of the head meet at (14, 7), so the arrow points out of
            // the door.
            p.drawLine(8, 7, 14, 7);
            p.drawLine(12, 4, 14, 7);
            p.drawLine(12, 10, 14, 7);
        });
    case ID_EDIT_CUT:
        return Drawn(kButtonHeight, [](QPainter& p) {
            p.setPen(kInk);
            p.drawLine(5, 1, 10, 9);
            p.drawLine(10, 1, 5, 9);
            p.setPen(QPen(kBlue, 1));
            p.drawEllipse(2, 9, 4, 4);
            p.drawEllipse(9, 9, 4, 4);
        });
    case ID_EDIT_COPY:
        return Drawn(kButtonHeight, [](QPainter& p) {
            Sheet(p, 1, 1, kBlue);
            // Painted second, so its paper fill covers part of the first sheet and it appears to
            // lie in front.
            Sheet(p, 5, 3, kBlue);
        });
    case ID_EDIT_PASTE:
        return Drawn(kButtonHeight, [](QPainter& p) {
            p.setPen(kInk);
            p.setBrush(kFolder.darker(130));
            p.drawRect(1, 2, 10, 12);
            p.setBrush(Qt::gray);
            p.drawRect(4, 1, 4, 2);
            // Comes last so that the sheet lies over the board.
            Sheet(p, 6, 3, kBlue);
        });
    case ID_FORMULA_DELETE:
        return Drawn(kButtonHeight, [](QPainter& p) {
            p.setPen(QPen(kRed, 2));
            p.drawLine(3, 3, 12, 12);
            p.drawLine(12, 3, 3, 12);
        });
    case ID_VARIABLE_SETUP:
        return Drawn(kButtonHeight, [](QPainter& p) {
            Diamond(p, 0, kPurple);
            p.setPen(kInk);
            p.drawLine(11, 11, 15, 11); // a pencil's stroke under the variable
        });
    case ID_FORMULA_SWITCH_SETUP:
        return Drawn(kButtonHeight, [](QPainter& p) {
            p.setPen(kInk);
            p.drawLine(1, 7, 6, 7);
            p.drawLine(6, 7, 12, 2);
            p.drawLine(6, 7, 12, 7);
            p.drawLine(6, 7, 12, 12);
            p.setBrush(kGreen);
            // Starting one pixel above the branch end centres each box on it: the branch at y 7
            // gets a box from 6 to 8.
            for (int y : {2, 7, 12}) p.drawRect(12, y - 1, 2, 2);
        });
    case ID_FORMULA_SYNTAX_CHECK:
        return Drawn(kButtonHeight, [](QPainter& p) {
            p.setPen(QPen(kGreen, 2));
            p.drawLine(2, 8, 6, 12);
            p.drawLine(6, 12, 14, 2);
        });
    case ID_SHOW_FIELD_TREE: return Drawn(kButtonHeight, [](QPainter& p) { TreeMark(p, kBlue); });
    case ID_SHOW_OPERATOR_TREE: return Drawn(kButtonHeight, [](QPainter& p) { TreeMark(p, kGreen); });
    case ID_SHOW_FUNCTION_TREE: return Drawn(kButtonHeight, [](QPainter& p) { TreeMark(p, kRed); });
    case ID_SHOW_VARIABLE_TREE: return Drawn(kButtonHeight, [](QPainter& p) { TreeMark(p, kPurple); });
    case ID_REARRANGE:
        return Drawn(kButtonHeight, [](QPainter& p) {
            p.setPen(kInk);
            p.setBrush(kPaper);
            // With their outlines the three boxes cover x 1 to 5, 6 to 10 and 11 to 15, so they
            // touch without overlapping and together match the wide box below, from 1 to 15.
            p.drawRect(1, 1, 4, 5);
            p.drawRect(6, 1, 4, 5);
            p.drawRect(11, 1, 4, 5);
            p.setBrush(kBlue.lighter(170));
            p.drawRect(1, 8, 14, 5);
        });
    default: return {};
    }
}

} // namespace formula
