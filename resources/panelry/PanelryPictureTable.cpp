// The designer's bitmaps, cursors and icon: their sizes and colour keys as their users need
// them, and simple clear drawings.
#include "resources/panelry/PanelryPictures.h"
#include "resources/panelry/PanelryTables.h"
#include "resources/panelry/api/CommandIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <cstdint>
#include <vector>

namespace panelry {
namespace {

constexpr uint32_t kLightGrey = 0xC0C0C0;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kCyan = 0xFFFF00; // 0x00BBGGRR: blue and green
constexpr uint32_t kNoKey = PANELRY_NO_COLOR_KEY;

void DrawToolBarStrip(QPainter& p, const PictureSpec& spec)
{
    const PanelryToolBar* bar = FindToolBar(spec.id);
    if (!bar) return;
    int x = 0;
    for (uint32_t i = 0; i < bar->count; ++i) {
        if (!bar->commands[i]) continue;
        p.save();
        p.translate(x, 0);
        p.setClipRect(0, 0, bar->imageWidth, bar->imageHeight);
        DrawCommandGlyph(p, bar->commands[i]);
        p.restore();
        x += bar->imageWidth;
    }
}

// Cells of width w in a strip, each a numbered tile.
void DrawCells(QPainter& p, const PictureSpec& spec, int cellWidth)
{
    for (int x = 0, n = 0; x + cellWidth <= spec.width; x += cellWidth, ++n) {
        p.setPen(Qt::black);
        p.setBrush(QColor::fromHsv((n * 53) % 360, 140, 200));
        p.drawRect(x + 2, 2, cellWidth - 5, spec.height - 5);
    }
}

void DrawKindPictures(QPainter& p, const PictureSpec& spec) { DrawCells(p, spec, 16); }
void DrawObjectListImages(QPainter& p, const PictureSpec& spec) { DrawCells(p, spec, 27); }

// Bitmap 401: the page tabs' face (white inside a black frame), arrows, pages button and
// ten 4 x 7 digit cells, each a 3 x 5 digit in black one pixel below the cell's top.
void DrawTabParts(QPainter& p, const PictureSpec&)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 13, 12);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(26, 3), QPoint(26, 11), QPoint(21, 7)}));
    p.drawPolygon(QPolygon({QPoint(37, 3), QPoint(37, 11), QPoint(42, 7)}));
    p.setBrush(Qt::white);
    p.drawRect(51, 3, 9, 9);
    // Rows of each digit, top to bottom; bit 2 is the left column.
    static constexpr uint8_t kDigitRows[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                                  {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                                  {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
    for (int d = 0; d < 10; ++d)
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (kDigitRows[d][row] & (4 >> column)) p.drawPoint(64 + d * 4 + column, 1 + row);
}

// A picture button strip: the normal picture, then the disabled one.
void DrawPictureButton(QPainter& p, const PictureSpec& spec)
{
    const int w = spec.width / 2;
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 224));
    p.drawRect(2, 2, w - 5, spec.height - 5);
    p.setPen(QColor(128, 128, 128));
    p.setBrush(Qt::NoBrush);
    p.drawRect(w + 2, 2, w - 5, spec.height - 5);
    p.drawText(QRect(0, 0, w, spec.height), Qt::AlignCenter,
               spec.id == 413 ? QStringLiteral("f") : QStringLiteral("A"));
}

void DrawCheckMark(QPainter& p, const PictureSpec&)
{
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawPolyline(QPolygon({QPoint(3, 8), QPoint(6, 12), QPoint(13, 3)}));
}

// 419 undo, 420 redo: the 16 x 16 icon at (0, 0), the 12 x 16 arrow at (16, 0), their
// disabled look 16 pixels lower. Grey 0x808080 and white are mapped to the shadow and
// highlight colours when the button loads them.
void DrawUndoRedoButton(QPainter& p, const PictureSpec& spec)
{
    const bool redo = spec.id == 420;
    for (const bool disabled : {false, true}) {
        p.save();
        p.translate(0, disabled ? 16 : 0);
        if (disabled) {
            // The embossed look: a white copy one pixel lower right under a grey one.
            p.setPen(QPen(Qt::white, 2));
            p.translate(1, 1);
        }
        for (int pass = 0; pass < (disabled ? 2 : 1); ++pass) {
            if (disabled && pass == 1) {
                p.translate(-1, -1);
                p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
            } else if (!disabled) {
                p.setPen(QPen(QColor(0, 0, 128), 2));
            }
            // A curved arrow turning left (undo) or right (redo).
            QPainterPath path;
            path.moveTo(redo ? 3 : 13, 12);
            path.cubicTo(redo ? 3 : 13, 4, redo ? 12 : 4, 4, redo ? 12 : 4, 8);
            p.drawPath(path);
            p.drawLine(redo ? 12 : 4, 8, redo ? 9 : 7, 6);
            p.drawLine(redo ? 12 : 4, 8, redo ? 14 : 2, 5);
            // The list arrow: a small black triangle.
            p.setPen(Qt::NoPen);
            p.setBrush(disabled && pass == 1 ? QColor(0x80, 0x80, 0x80)
                       : disabled            ? QColor(Qt::white)
                                             : QColor(Qt::black));
            p.drawPolygon(QPolygon({QPoint(19, 7), QPoint(25, 7), QPoint(22, 10)}));
            p.setBrush(Qt::NoBrush);
        }
        p.restore();
    }
}

// 421/424 confirm (down/up), 422/423 cancel (down/up).
void DrawConfirmCancel(QPainter& p, const PictureSpec& spec)
{
    const bool down = spec.id == 421 || spec.id == 422;
    const int shift = down ? 1 : 0;
    if (spec.id == 421 || spec.id == 424) {
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawPolyline(
            QPolygon({QPoint(3 + shift, 8 + shift), QPoint(6 + shift, 12 + shift), QPoint(13 + shift, 3 + shift)}));
    } else {
        p.setPen(QPen(QColor(192, 0, 0), 2));
        p.drawLine(4 + shift, 3 + shift, 12 + shift, 11 + shift);
        p.drawLine(12 + shift, 3 + shift, 4 + shift, 11 + shift);
    }
}

// The text colour button: an 'A' over a black bar (black is mapped to the colour).
void DrawTextColor(QPainter& p, const PictureSpec&)
{
    p.setPen(QColor(64, 64, 64));
    p.drawLine(4, 11, 8, 1);
    p.drawLine(8, 1, 12, 11);
    p.drawLine(6, 7, 10, 7);
    p.fillRect(2, 12, 12, 3, Qt::black);
}

// Two 7 x 7 halves: a closed lock, then an open one.
void DrawLock(QPainter& p, const PictureSpec&)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(192, 160, 0));
    p.drawRect(0, 3, 6, 3);
    p.drawArc(1, 0, 4, 6, 0, 180 * 16);
    p.drawRect(7, 3, 6, 3);
    p.drawArc(10, 0, 4, 6, 0, 180 * 16);
}

// Guide markers: the image half, then its mask (white where the background shows).
void DrawMarker(QPainter& p, const PictureSpec& spec)
{
    const bool horizontal = spec.id == 434 || spec.id == 435;
    const int w = horizontal ? 9 : 8;
    const QColor fill = spec.id == 435 || spec.id == 437 ? QColor(255, 0, 0) : QColor(0, 0, 255);
    p.fillRect(0, 0, w, spec.height, Qt::black);
    p.fillRect(w, 0, w, spec.height, Qt::white);
    const QPolygon arrow = horizontal ? QPolygon({QPoint(0, 0), QPoint(8, 0), QPoint(4, 7)})
                                      : QPolygon({QPoint(0, 0), QPoint(0, 8), QPoint(7, 4)});
    p.setPen(fill);
    p.setBrush(fill);
    p.drawPolygon(arrow);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(arrow.translated(w, 0));
}

void DrawOutlined(QPainter& p, const QPainterPath& path)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::white, 3));
    p.drawPath(path);
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(path);
}

// Two-headed arrows through the hot spot.
void DrawResizeCursor(QPainter& p, const PictureSpec& spec)
{
    QPainterPath path;
    const bool rows = spec.id == 704 || spec.id == 705 || spec.id == 709;
    if (rows) {
        path.moveTo(16, 6);
        path.lineTo(16, 26);
        path.moveTo(8, 15);
        path.lineTo(24, 15);
        path.moveTo(12, 10);
        path.lineTo(16, 6);
        path.lineTo(20, 10);
        path.moveTo(12, 22);
        path.lineTo(16, 26);
        path.lineTo(20, 22);
    } else {
        path.moveTo(6, 16);
        path.lineTo(26, 16);
        path.moveTo(15, 8);
        path.lineTo(15, 24);
        path.moveTo(10, 12);
        path.lineTo(6, 16);
        path.lineTo(10, 20);
        path.moveTo(22, 12);
        path.lineTo(26, 16);
        path.lineTo(22, 20);
    }
    DrawOutlined(p, path);
}

// A selecting arrow for a whole row (710: a column, pointing down).
void DrawSelectCursor(QPainter& p, const PictureSpec& spec)
{
    p.setPen(Qt::white);
    p.setBrush(Qt::black);
    if (spec.id == 710)
        p.drawPolygon(QPolygon({QPoint(16, 28), QPoint(10, 18), QPoint(14, 18), QPoint(14, 4), QPoint(18, 4),
                                QPoint(18, 18), QPoint(22, 18)}));
    else
        p.drawPolygon(QPolygon({QPoint(28, 16), QPoint(18, 10), QPoint(18, 14), QPoint(4, 14), QPoint(4, 18),
                                QPoint(18, 18), QPoint(18, 22)}));
}

// The arrow with a mark: 707 moves (four arrows), 708 copies (a plus), 702 and 711 a frame
// and a turning arc.
void DrawArrowCursor(QPainter& p, const PictureSpec& spec)
{
    p.setPen(Qt::white);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon(
        {QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 18), QPoint(9, 17), QPoint(6, 11), QPoint(11, 11)}));
    QPainterPath mark;
    switch (spec.id) {
    case 708:
        mark.addRect(16, 16, 10, 10);
        mark.moveTo(21, 18);
        mark.lineTo(21, 24);
        mark.moveTo(18, 21);
        mark.lineTo(24, 21);
        break;
    case 711:
        mark.arcMoveTo(14, 14, 14, 14, 30);
        mark.arcTo(14, 14, 14, 14, 30, 270);
        break;
    case 702: mark.addRect(14, 14, 12, 12); break;
    default: // 707
        mark.moveTo(21, 13);
        mark.lineTo(21, 29);
        mark.moveTo(13, 21);
        mark.lineTo(29, 21);
        break;
    }
    DrawOutlined(p, mark);
}

// The program's icon: a form sheet with a title band, fields and a ticked box, and a pen
// filling it in. Drawn in a 32-unit square; a scaled painter draws it larger.
void DrawProgramIcon(QPainter& p, const PictureSpec&)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(28, 52, 110);
    QPainterPath sheet;
    sheet.moveTo(4.5, 2.5);
    sheet.lineTo(21.5, 2.5);
    sheet.lineTo(27.5, 8.5);
    sheet.lineTo(27.5, 29.5);
    sheet.lineTo(4.5, 29.5);
    sheet.closeSubpath();
    p.setPen(QPen(ink, 1.2));
    p.setBrush(QColor(252, 252, 248));
    p.drawPath(sheet);
    p.setBrush(QColor(214, 224, 244));
    p.drawPolygon(QPolygonF({QPointF(21.5, 2.5), QPointF(21.5, 8.5), QPointF(27.5, 8.5)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(44, 96, 200));
    p.drawRect(QRectF(7, 5, 12, 3.5));
    for (int row = 0; row < 3; ++row) {
        const qreal y = 11.5 + row * 5;
        p.setBrush(QColor(140, 150, 170));
        p.drawRect(QRectF(7, y + 1, 5, 1.5));
        p.setPen(QPen(ink, 0.8));
        p.setBrush(QColor(255, 236, 150));
        p.drawRect(QRectF(13.5, y - 0.5, 11, 4));
        p.setPen(Qt::NoPen);
    }
    p.setPen(QPen(ink, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 24.5, 3.5, 3.5));
    p.setPen(QPen(QColor(20, 140, 60), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(7.6, 26.2), QPointF(8.7, 27.4), QPointF(10.8, 24.2)}));
    // The pen, from the lower right corner towards the second field.
    p.save();
    p.translate(17.5, 23.5);
    p.rotate(-40);
    p.setPen(QPen(QColor(60, 40, 20), 0.8));
    p.setBrush(QColor(230, 70, 50));
    p.drawRect(QRectF(3, -1.8, 13, 3.6));
    p.setBrush(QColor(245, 215, 170));
    p.drawPolygon(QPolygonF({QPointF(3, -1.8), QPointF(-1.5, 0), QPointF(3, 1.8)}));
    p.setBrush(QColor(40, 40, 40));
    p.drawPolygon(QPolygonF({QPointF(0, -0.7), QPointF(-1.5, 0), QPointF(0, 0.7)}));
    p.restore();
}

std::vector<PictureSpec> BuildSpecs()
{
    std::vector<PictureSpec> specs = {
        {PANELRY_BITMAP, 401, 104, 15, 0, 0, kLightGrey, &DrawTabParts},
        {PANELRY_BITMAP, 413, 34, 16, 0, 0, kCyan, &DrawPictureButton},
        {PANELRY_BITMAP, 414, 34, 16, 0, 0, kCyan, &DrawPictureButton},
        {PANELRY_BITMAP, 415, 16, 16, 0, 0, kLightGrey, &DrawCheckMark},
        // Built-in kinds 1 to 17 at x = (kind - 1) x 16; green stands for the background.
        {PANELRY_BITMAP, 417, 17 * 16, 15, 0, 0, kGreen, &DrawKindPictures},
        {PANELRY_BITMAP, 418, 18 * 27, 16, 0, 0, kLightGrey, &DrawObjectListImages},
        {PANELRY_BITMAP, 419, 28, 32, 0, 0, kNoKey, &DrawUndoRedoButton},
        {PANELRY_BITMAP, 420, 28, 32, 0, 0, kNoKey, &DrawUndoRedoButton},
        {PANELRY_BITMAP, 421, 16, 15, 0, 0, kLightGrey, &DrawConfirmCancel},
        {PANELRY_BITMAP, 422, 16, 15, 0, 0, kLightGrey, &DrawConfirmCancel},
        {PANELRY_BITMAP, 423, 16, 15, 0, 0, kLightGrey, &DrawConfirmCancel},
        {PANELRY_BITMAP, 424, 16, 15, 0, 0, kLightGrey, &DrawConfirmCancel},
        {PANELRY_BITMAP, 425, 16, 15, 0, 0, kLightGrey, &DrawTextColor},
        {PANELRY_BITMAP, 426, 14, 7, 0, 0, kGreen, &DrawLock},
        {PANELRY_BITMAP, 434, 18, 8, 0, 0, kNoKey, &DrawMarker},
        {PANELRY_BITMAP, 435, 18, 8, 0, 0, kNoKey, &DrawMarker},
        {PANELRY_BITMAP, 436, 16, 9, 0, 0, kNoKey, &DrawMarker},
        {PANELRY_BITMAP, 437, 16, 9, 0, 0, kNoKey, &DrawMarker},
        {PANELRY_CURSOR, 702, 32, 32, 0, 0, kNoKey, &DrawArrowCursor},
        {PANELRY_CURSOR, 703, 32, 32, 15, 16, kNoKey, &DrawResizeCursor},
        {PANELRY_CURSOR, 704, 32, 32, 16, 15, kNoKey, &DrawResizeCursor},
        {PANELRY_CURSOR, 705, 32, 32, 16, 15, kNoKey, &DrawResizeCursor},
        {PANELRY_CURSOR, 706, 32, 32, 15, 16, kNoKey, &DrawResizeCursor},
        {PANELRY_CURSOR, 707, 32, 32, 0, 0, kNoKey, &DrawArrowCursor},
        {PANELRY_CURSOR, 708, 32, 32, 0, 0, kNoKey, &DrawArrowCursor},
        {PANELRY_CURSOR, 709, 32, 32, 28, 16, kNoKey, &DrawSelectCursor},
        {PANELRY_CURSOR, 710, 32, 32, 16, 28, kNoKey, &DrawSelectCursor},
        {PANELRY_CURSOR, 711, 32, 32, 0, 0, kNoKey, &DrawArrowCursor},
        {PANELRY_ICON, 100, 32, 32, 0, 0, kNoKey, &DrawProgramIcon},
    };
    // Each tool bar's button images, one 16 x 15 cell per button.
    for (unsigned id :
         {kToolBarMain, kToolBarStandard, kToolBarZoom, kToolBarDrawing, kToolBarFillIn, kToolBarFormFields,
          kToolBarMore, kToolBarRecordSet, kToolBarText, kToolBarObjectList, kToolBarScrapbook}) {
        const PanelryToolBar* bar = FindToolBar(id);
        uint16_t buttons = 0;
        for (uint32_t i = 0; i < bar->count; ++i) buttons += bar->commands[i] ? 1 : 0;
        specs.push_back({PANELRY_BITMAP, id, static_cast<uint16_t>(buttons * bar->imageWidth), bar->imageHeight, 0, 0,
                         kLightGrey, &DrawToolBarStrip});
    }
    return specs;
}

} // namespace

const PictureSpec* FindPictureSpec(unsigned kind, unsigned id)
{
    static const std::vector<PictureSpec> specs = BuildSpecs();
    for (const PictureSpec& spec : specs)
        if (spec.kind == kind && spec.id == id) return &spec;
    return nullptr;
}

} // namespace panelry
