// The icon bitmaps are drawn once, in the manner of the tool bar's 16-colour artwork.
#include "addins/oddments/AddInIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <map>

namespace {

const QColor kIconInk(0, 0, 0);
const QColor kIconAccent(0, 0, 128);

// The format has no alpha channel, so this grey fill marks the background, and a painter that drew
// in the same grey would make its strokes count as button face too.
QImage BlankIcon(int cells)
{
    QImage image(kIconCellWidth * cells, kIconCellHeight, QImage::Format_RGB32);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    return image;
}

void PaintBarCode(QPainter& p)
{
    // Even entries are bars and odd ones the gaps after them. From x = 2 the bars start at 2, 5, 7
    // and 11 with widths 1, 1, 3 and 2, and the last gap ends at 14, inside the 16-pixel cell.
    const int widths[] = {1, 2, 1, 1, 3, 1, 2, 1};
    int x = 2;
    for (int i = 0; i < 8; ++i) {
        if (i % 2 == 0) p.fillRect(x, 2, widths[i], 11, kIconInk);
        x += widths[i];
    }
}

void PaintText(QPainter& p, const char* text, int rotation)
{
    // The origin moves to the middle of the cell so that the text turns about its centre; the
    // rectangle from (-8, -7) then covers the whole 16 x 15 cell. Save and restore keep the
    // rotation, font and pen from reaching whatever the caller draws next.
    p.save();
    p.translate(8, 7);
    p.rotate(rotation);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kIconAccent);
    p.drawText(QRect(-8, -7, 16, 15), Qt::AlignCenter, QString::fromLatin1(text));
    p.restore();
}

void PaintComb(QPainter& p)
{
    p.setPen(kIconInk);
    p.drawLine(1, 12, 14, 12);
    // Integer division makes the step 4, which puts the teeth at x = 1, 5, 9 and 13.
    for (int x = 1; x <= 14; x += 13 / 3) p.drawLine(x, 8, x, 12);
}

void PaintArrow(QPainter& p, bool annotation)
{
    p.setPen(kIconInk);
    p.drawLine(2, 12, 13, 3);
    QPainterPath head;
    head.moveTo(13, 3);
    head.lineTo(8, 4);
    head.lineTo(11, 8);
    head.closeSubpath();
    p.fillPath(head, kIconInk);
    if (annotation) p.drawLine(2, 12, 0, 12);
}

void PaintCircles(QImage& image)
{
    QPainter p(&image);
    p.setPen(kIconInk);
    // One box serves all four cells, shifted by 16 pixels for each. Qt counts angles in sixteenths
    // of a degree, counter-clockwise from three o'clock, so 270 * 16 leaves the pie's lower right
    // quarter out.
    const QRect box(2, 1, 12, 12);
    p.drawEllipse(box);                                    // circle
    p.drawArc(box.translated(16, 0), 0, 180 * 16);         // arc
    p.drawPie(box.translated(32, 0), 0, 270 * 16);         // pie
    p.drawChord(box.translated(48, 0), 30 * 16, 240 * 16); // chord
}

void PaintCurve(QPainter& p)
{
    p.setPen(kIconInk);
    QPainterPath path;
    path.moveTo(1, 12);
    path.cubicTo(4, 0, 11, 16, 14, 3);
    p.drawPath(path);
}

void PaintCircleText(QPainter& p)
{
    p.setPen(kIconInk);
    p.drawEllipse(QRect(2, 1, 12, 12));
    PaintText(p, "a", 0);
}

void PaintFormInfo(QPainter& p)
{
    p.setPen(kIconInk);
    p.drawRect(3, 1, 9, 12);
    p.drawLine(5, 4, 10, 4);
    p.drawLine(5, 7, 10, 7);
    p.drawLine(5, 10, 8, 10);
}

void PaintDate(QPainter& p)
{
    p.setPen(kIconInk);
    p.drawRect(1, 2, 13, 11);
    // The band fills x 2 to 13 and y 3 to 5, just inside the frame; the dots below it form two
    // rows of four.
    p.fillRect(2, 3, 12, 3, kIconAccent);
    for (int x = 3; x < 13; x += 3)
        for (int y = 8; y < 13; y += 3) p.drawPoint(x, y);
}

// The comb page's tool bar: append a cell, insert a cell before the focused one, delete
// the selected cells; each shows a small comb beside its sign.
void PaintCombTools(QImage& image)
{
    QPainter p(&image);
    for (int cell = 0; cell < 3; ++cell) {
        const int x = cell * kIconCellWidth;
        p.setPen(kIconInk);
        p.drawLine(x + 1, 13, x + 9, 13);
        for (int tooth = x + 1; tooth <= x + 9; tooth += 4) p.drawLine(tooth, 10, tooth, 13);
    }
    p.fillRect(11, 2, 1, 7, kIconAccent); // append: a plus after the teeth
    p.fillRect(8, 5, 7, 1, kIconAccent);
    QPainterPath arrow; // insert: an arrow pointing down between two teeth
    // Offsets of 16 and 32 move the drawing into the second and third cell.
    arrow.moveTo(16 + 5, 8);
    arrow.lineTo(16 + 2, 5);
    arrow.lineTo(16 + 8, 5);
    arrow.closeSubpath();
    p.fillPath(arrow, kIconAccent);
    p.fillRect(16 + 4, 1, 3, 4, kIconAccent);
    p.setPen(QPen(QColor(128, 0, 0), 2)); // delete: a red cross
    p.drawLine(32 + 8, 1, 32 + 14, 7);
    p.drawLine(32 + 14, 1, 32 + 8, 7);
}

std::map<uint32_t, QImage> MakeIcons()
{
    std::map<uint32_t, QImage> icons;
    auto single = [&](uint32_t id, auto paint) {
        QImage image = BlankIcon(1);
        QPainter p(&image);
        paint(p);
        // Ending the painter first lets the map share the finished pixels instead of copying an
        // image that is still being painted.
        p.end();
        icons.emplace(id, image);
    };
    single(400, PaintBarCode);
    single(401, [](QPainter& p) { PaintText(p, "A", -45); });
    single(403, PaintComb);
    single(404, [](QPainter& p) { PaintArrow(p, false); });
    single(405, [](QPainter& p) { PaintArrow(p, true); });
    QImage circles = BlankIcon(4);
    PaintCircles(circles);
    icons.emplace(406, circles);
    single(407, PaintCurve);
    QImage combTools = BlankIcon(3);
    PaintCombTools(combTools);
    icons.emplace(411, combTools);
    single(408, PaintCircleText);
    single(12008, PaintFormInfo);
    single(12010, PaintDate);
    return icons;
}

} // namespace

const QImage& AddInIconBitmap(uint32_t id)
{
    // Drawn on the first call and unchanged afterwards, so the returned references stay good until
    // the program's statics are destroyed. Some icons draw text, so that first call needs a
    // running QGuiApplication.
    static const std::map<uint32_t, QImage> icons = MakeIcons();
    static const QImage none;
    const auto it = icons.find(id);
    return it == icons.end() ? none : it->second;
}
