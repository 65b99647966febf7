// The tool-bar button pictures: one small drawing per command in a 16 x 15 cell. Colours stay
// clear of the strips' light-grey key, which the designer makes transparent.
#include "resources/panelry/PanelryPictures.h"
#include "resources/panelry/api/CommandIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace panelry::glyph {
namespace {

const QColor kInk(40, 40, 40);
const QColor kShade(110, 110, 110);
const QColor kPaper(255, 255, 255);
const QColor kBlue(30, 90, 200);
const QColor kSky(150, 200, 245);
const QColor kYellow(245, 205, 70);
const QColor kDarkYellow(200, 150, 30);
const QColor kRed(205, 35, 35);
const QColor kGreen(30, 145, 60);
const QColor kBrown(150, 95, 45);
const QColor kMetal(160, 160, 168);

// Lets the drawings below write their corners as plain brace lists of points.
QPolygonF Poly(std::initializer_list<QPointF> points) { return QPolygonF(QList<QPointF>(points)); }

// Replaces the whole pen, including a dash style or Qt::NoPen set earlier. The flat cap ends a
// thick stroke at its end point instead of half a width beyond it, and the miter join keeps
// corners pointed.
void Pen(QPainter& p, const QColor& color, qreal width = 1)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

// Off is the resting state: helpers that switch smoothing on switch it off before they return, so
// whole-number lines drawn afterwards stay crisp.
void Smooth(QPainter& p, bool on) { p.setRenderHint(QPainter::Antialiasing, on); }

// A sheet of paper with a folded corner, its lines of text optional.
void Sheet(QPainter& p, qreal left, qreal top, qreal right, qreal bottom, bool lines = false)
{
    Pen(p, kInk);
    p.setBrush(kPaper);
    // The top right corner is cut off by 3 units; the polyline after it draws the folded flap
    // inside that cut.
    p.drawPolygon(Poly({{left, top}, {right - 3, top}, {right, top + 3}, {right, bottom}, {left, bottom}}));
    p.drawPolyline(Poly({{right - 3, top}, {right - 3, top + 3}, {right, top + 3}}));
    if (!lines) return;
    Pen(p, kShade);
    // Text starts 5 below the top, clear of the fold, and stops short of the lower edge. With top
    // 1 and bottom 14 the lines fall on y = 6, 8, 10 and 12.
    for (qreal y = top + 5; y < bottom - 1; y += 2) p.drawLine(QPointF(left + 2, y), QPointF(right - 2, y));
}

// The darker back with its tab is painted first and the slanted front flap over it. dx and dy
// shift both parts together, so that two folders can be shown one over the other.
void Folder(QPainter& p, qreal dx = 0, qreal dy = 0)
{
    Pen(p, kInk);
    p.setBrush(kDarkYellow);
    p.drawPolygon(Poly({{1 + dx, 3 + dy},
                        {5 + dx, 3 + dy},
                        {6 + dx, 4 + dy},
                        {12 + dx, 4 + dy},
                        {12 + dx, 12 + dy},
                        {1 + dx, 12 + dy}}));
    p.setBrush(kYellow);
    p.drawPolygon(Poly({{1 + dx, 12 + dy}, {4 + dx, 7 + dy}, {15 + dx, 7 + dy}, {12 + dx, 12 + dy}}));
}

// A positive sign draws a plus, a negative one a minus, and 0 leaves the lens empty. The sign
// reaches 2 units from the centre whatever r is.
void Magnifier(QPainter& p, int cx, int cy, int r, int sign)
{
    Smooth(p, true);
    Pen(p, kBrown, 2.5);
    // 0.7 is about the cosine of 45 degrees, so the handle starts on the rim: for centre 6 and r 4
    // it runs from 8.8 to 13.5 on both axes. It is drawn before the lens, which covers its inner
    // end.
    p.drawLine(QPointF(cx + r * 0.7, cy + r * 0.7), QPointF(cx + r + 3.5, cy + r + 3.5));
    Pen(p, kInk, 1.2);
    p.setBrush(QColor(220, 238, 255));
    p.drawEllipse(QPointF(cx, cy), r, r);
    Smooth(p, false);
    if (!sign) return;
    Pen(p, kInk);
    p.drawLine(cx - 2, cy, cx + 2, cy);
    if (sign > 0) p.drawLine(cx, cy - 2, cx, cy + 2);
}

// A filled arrow head pointing along (dx, dy), one of the four axis directions.
void Head(QPainter& p, qreal x, qreal y, int dx, int dy, qreal size, const QColor& color)
{
    // The pen stays off after this call, so a caller that draws a line next must set one again.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // (x, y) is the tip; the base lies size behind it and spreads size to each side. Tip (14.5,
    // 13) pointing right with size 2.5 has its base corners at (12, 15.5) and (12, 10.5). Swapping
    // dx and dy gives the sideways direction only while one of them is 0.
    const qreal bx = x - dx * size, by = y - dy * size;
    p.drawPolygon(Poly({{x, y}, {bx + dy * size, by + dx * size}, {bx - dy * size, by - dx * size}}));
}

// A curved arrow: undo turns left, redo right.
void TurnArrow(QPainter& p, bool left)
{
    Smooth(p, true);
    QPainterPath path;
    // The two branches mirror each other about x = 8 (12 becomes 4, 15 becomes 1), so a change to
    // one needs the same change in the other. The shaft ends inside the arrow head, which leaves
    // no gap between them.
    if (left) {
        path.moveTo(12, 12);
        path.cubicTo(15, 7, 11, 3, 6, 4);
        path.lineTo(4, 4);
    } else {
        path.moveTo(4, 12);
        path.cubicTo(1, 7, 5, 3, 10, 4);
        path.lineTo(12, 4);
    }
    Pen(p, kBlue, 2);
    // drawPath also fills with the current brush, even for an open path, so the brush must be off
    // for a pure stroke.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(left ? Poly({{0.5, 4}, {5, 0}, {5, 8}}) : Poly({{15.5, 4}, {11, 0}, {11, 8}}));
    Smooth(p, false);
}

// Letters drawn as strokes, so no font is needed.
void LetterA(QPainter& p, const QColor& color, qreal width = 1.6)
{
    // The crossbar at y = 9 spans about the distance between the legs at that height. Callers that
    // add another mark beside or over the letter pass a thinner width.
    Smooth(p, true);
    Pen(p, color, width);
    p.drawPolyline(Poly({{3, 13}, {8, 1.5}, {13, 13}}));
    p.drawLine(QPointF(5, 9), QPointF(11, 9));
    Smooth(p, false);
}

void LetterB(QPainter& p)
{
    Smooth(p, true);
    QPainterPath path;
    // Two strokes share the start at the top of the stem: the first runs down the stem and back
    // round the lower bowl, the second round the upper one. Both end at the waist, y = 7.2, and
    // the lower bowl reaches one unit further right.
    path.moveTo(4.5, 1.5);
    path.lineTo(4.5, 13);
    path.lineTo(9, 13);
    path.quadTo(12.5, 13, 12.5, 10.2);
    path.quadTo(12.5, 7.2, 9, 7.2);
    path.lineTo(4.5, 7.2);
    path.moveTo(4.5, 1.5);
    path.lineTo(8.5, 1.5);
    path.quadTo(11.5, 1.5, 11.5, 4.3);
    path.quadTo(11.5, 7.2, 8.5, 7.2);
    Pen(p, kInk, 2.2);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    Smooth(p, false);
}

void LetterI(QPainter& p)
{
    Smooth(p, true);
    Pen(p, kInk, 1.6);
    // The slanted stem meets each serif in its middle: x = 10 within 7.5 to 12.5 at the top, x = 6
    // within 3.5 to 8.5 at the bottom.
    p.drawLine(QPointF(10, 2), QPointF(6, 13));
    p.drawLine(QPointF(7.5, 2), QPointF(12.5, 2));
    p.drawLine(QPointF(3.5, 13), QPointF(8.5, 13));
    Smooth(p, false);
}

void LetterU(QPainter& p)
{
    Smooth(p, true);
    QPainterPath path;
    path.moveTo(4, 1);
    path.lineTo(4, 8);
    path.quadTo(4, 11.5, 8, 11.5);
    path.quadTo(12, 11.5, 12, 8);
    path.lineTo(12, 1);
    Pen(p, kInk, 1.6);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // Smoothing goes off before the underline, so that the letter's curve is soft and the level
    // line sharp.
    Smooth(p, false);
    Pen(p, kInk);
    p.drawLine(2, 14, 13, 14);
}

void LetterS(QPainter& p)
{
    Smooth(p, true);
    QPainterPath path;
    // Three curves joined end to end form the letter; the strike line comes afterwards, so it lies
    // on top.
    path.moveTo(12, 3.5);
    path.cubicTo(10.5, 1, 4, 1, 4, 4.5);
    path.cubicTo(4, 7.5, 12, 6.5, 12, 10);
    path.cubicTo(12, 14, 5, 14, 3.5, 11);
    Pen(p, kInk, 1.6);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    Smooth(p, false);
    Pen(p, kRed);
    p.drawLine(1, 7, 14, 7);
}

// Lines of text aligned within columns 2..13: 0 left, 1 centre, 2 justify, 3 right.
void TextLines(QPainter& p, int alignment)
{
    Pen(p, kInk);
    const int lengths[] = {12, 8, 12, 6, 10};
    for (int row = 0; row < 5; ++row) {
        const int y = 2 + row * 3;
        // Justified text fills all 12 columns except in its last row, which keeps its own length
        // of 10, as the last line of a paragraph does.
        const int length = alignment == 2 && row < 4 ? 12 : lengths[row];
        // For the second row, 8 long, this gives columns 4..11 when centred and 6..13 when aligned
        // right; the - 1 in the call below makes the last column inclusive.
        const int left = alignment == 1 ? 2 + (12 - length) / 2 : alignment == 3 ? 14 - length : 2;
        p.drawLine(left, y, left + length - 1, y);
    }
}

// A frame with text lines at the top (0), middle (1) or bottom (2).
void BoxText(QPainter& p, int where)
{
    Pen(p, kShade);
    p.setBrush(kPaper);
    p.drawRect(1, 1, 13, 12);
    Pen(p, kInk);
    // The second line sits 2 lower, so the pair ends at 5, 8 or 11, inside the frame in all three
    // positions.
    const int top = where == 0 ? 3 : where == 1 ? 6 : 9;
    p.drawLine(3, top, 12, top);
    p.drawLine(3, top + 2, 10, top + 2);
}

// Bars lined up against an edge or a centre line: vertical guides for horizontal alignment.
void AlignBars(QPainter& p, bool horizontal, int mode) // mode 0 start, 1 centre, 2 end
{
    const int lengths[] = {10, 6, 8};
    for (int i = 0; i < 3; ++i) {
        const int len = lengths[i];
        // With lengths 10, 6 and 8, centring starts the bars at 3, 5 and 4, and end alignment at
        // 4, 8 and 6, so that each stops at 13, just before the guide at 14.
        const int start = mode == 0 ? 2 : mode == 1 ? 8 - len / 2 : 14 - len;
        const int across = 2 + i * 4;
        Pen(p, kInk);
        p.setBrush(kSky);
        if (horizontal) p.drawRect(start, across, len - 1, 2);
        else p.drawRect(across, start - 1, 2, len - 1);
    }
    Pen(p, kRed);
    const int guide = mode == 0 ? 1 : mode == 1 ? 8 : 14;
    if (horizontal) p.drawLine(guide, 0, guide, 14);
    else p.drawLine(0, guide - 1, 15, guide - 1);
}

// Two objects of equal width (0), height (1) or both (2).
void SameSize(QPainter& p, int which)
{
    Pen(p, kInk);
    p.setBrush(kSky);
    // Equal width or height is shown by two matching bars with a red dimension arrow along the
    // shared measure; equal size needs no arrow, only two identical squares.
    if (which == 0) {
        p.drawRect(3, 1, 9, 3);
        p.drawRect(3, 7, 9, 3);
        Pen(p, kRed);
        p.drawLine(1, 13, 14, 13);
        Head(p, 1, 13, -1, 0, 2.5, kRed);
        Head(p, 14.5, 13, 1, 0, 2.5, kRed);
    } else if (which == 1) {
        p.drawRect(1, 2, 3, 10);
        p.drawRect(7, 2, 3, 10);
        Pen(p, kRed);
        p.drawLine(13, 1, 13, 13);
        Head(p, 13, 0.5, 0, -1, 2.5, kRed);
        Head(p, 13, 13.5, 0, 1, 2.5, kRed);
    } else {
        p.drawRect(1, 1, 6, 6);
        p.drawRect(8, 7, 6, 6);
    }
}

// Two overlapping squares; the blue one in front or behind.
void Stack(QPainter& p, bool blueInFront)
{
    Pen(p, kInk);
    // Both lambdas use the ink pen set above and choose only the fill.
    const auto blue = [&](int x, int y) {
        p.setBrush(kBlue);
        p.drawRect(x, y, 8, 8);
    };
    const auto white = [&](int x, int y) {
        p.setBrush(kPaper);
        p.drawRect(x, y, 8, 8);
    };
    // Whatever is painted last covers the overlap, so the order of the two calls decides which
    // square is in front; its place, lower right, is the same either way.
    if (blueInFront) {
        white(1, 1);
        blue(6, 5);
    } else {
        blue(1, 1);
        white(6, 5);
    }
}

// A record-set move: a triangle (and a bar at the end for first and last).
void RecordMove(QPainter& p, int direction, bool toEnd)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // A negative direction points left, anything else right. The shapes mirror each other about x
    // = 8, and the optional bar starts or ends exactly at the tip.
    if (direction < 0) p.drawPolygon(Poly({{4, 7.5}, {11, 2}, {11, 13}}));
    else p.drawPolygon(Poly({{12, 7.5}, {5, 2}, {5, 13}}));
    if (!toEnd) return;
    p.drawRect(direction < 0 ? 2 : 12, 2, 2, 11);
}

void Plus(QPainter& p, int cx, int cy, const QColor& color)
{
    // Without a pen drawRect covers exactly the given size, so the arms are 7 by 3 and centred on
    // pixel (cx, cy); an outline would make them one wider and higher.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRect(cx - 3, cy - 1, 7, 3);
    p.drawRect(cx - 1, cy - 3, 3, 7);
}

// r is half the side of the square whose diagonals are drawn. Pictures that combine the cross with
// another shape call this last, so that it stays on top.
void Cross(QPainter& p, int cx, int cy, int r)
{
    Smooth(p, true);
    Pen(p, kRed, 2);
    p.drawLine(QPointF(cx - r, cy - r), QPointF(cx + r, cy + r));
    p.drawLine(QPointF(cx + r, cy - r), QPointF(cx - r, cy + r));
    Smooth(p, false);
}

// A closed book: the scrapbook.
void Book(QPainter& p, const QColor& cover)
{
    Pen(p, kInk);
    p.setBrush(kPaper);
    // The pages are drawn first, 2 to the right and 1 below the cover, so a white strip remains
    // visible at the right and bottom edges.
    p.drawRect(4, 2, 10, 11);
    p.setBrush(cover);
    p.drawRect(2, 1, 10, 11);
    Pen(p, kPaper);
    p.drawLine(5, 4, 9, 4);
    p.drawLine(5, 6, 8, 6);
}

// A torn-off scrap: a small sheet with a wavy lower edge.
void Scrap(QPainter& p)
{
    Pen(p, kInk);
    p.setBrush(QColor(255, 245, 200));
    p.drawPolygon(Poly({{2, 1}, {11, 1}, {11, 8}, {9, 10}, {7, 8}, {5, 10}, {2, 8}}));
    p.setBrush(kBlue);
    p.drawRect(4, 3, 4, 3);
}

// (x, y) is where the wood meets the shaft, not the point. Turned by -45 degrees, the pencil runs
// up to the right and its point lies about 2.1 units left of and below (x, y).
void Pencil(QPainter& p, qreal x, qreal y)
{
    Smooth(p, true);
    // The shift and the turn must not reach later drawing, so they are enclosed in save and
    // restore.
    p.save();
    p.translate(x, y);
    p.rotate(-45);
    Pen(p, kInk, 0.8);
    p.setBrush(kYellow);
    p.drawRect(QRectF(0, -1.5, 8, 3));
    p.setBrush(QColor(240, 200, 160));
    p.drawPolygon(Poly({{0, -1.5}, {-3, 0}, {0, 1.5}}));
    p.setBrush(kRed);
    p.drawRect(QRectF(8, -1.5, 2, 3));
    p.restore();
    // Smoothing was already on when the state was saved, so restore brings it back on and it still
    // has to be switched off here.
    Smooth(p, false);
}

void Picture(QPainter& p, bool dashed)
{
    Pen(p, kInk);
    // Only the frame's pen differs between the plain picture and the dashed one; the scene inside
    // is the same.
    if (dashed) p.setPen(QPen(kInk, 1, Qt::DashLine));
    p.setBrush(kSky);
    p.drawRect(1, 2, 13, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(Poly({{2, 13}, {6, 7}, {9, 10}, {11, 8}, {14, 13}}));
    p.setBrush(kYellow);
    p.drawEllipse(9, 3, 3, 3);
}

// at is the fixed coordinate: the row of a horizontal arrow, the column of a vertical one. The
// length is set here, spanning nearly the whole cell.
void TwoWayArrow(QPainter& p, bool horizontal, int at, const QColor& color)
{
    Pen(p, color);
    // The shaft is drawn before the heads because Head takes the pen away.
    if (horizontal) {
        p.drawLine(3, at, 12, at);
        Head(p, 1, at, -1, 0, 2.5, color);
        Head(p, 14.5, at, 1, 0, 2.5, color);
    } else {
        p.drawLine(at, 3, at, 11);
        Head(p, at, 0.5, 0, -1, 2.5, color);
        Head(p, at, 13.5, 0, 1, 2.5, color);
    }
}

void CloseMark(QPainter& p)
{
    Pen(p, kShade);
    p.setBrush(kPaper);
    p.drawRect(2, 2, 11, 10);
    Cross(p, 8, 7, 3);
}

void Funnel(QPainter& p)
{
    Pen(p, kInk);
    p.setBrush(kSky);
    p.drawPolygon(Poly({{1, 2}, {14, 2}, {9, 8}, {9, 13}, {6, 11}, {6, 8}}));
}

void Database(QPainter& p)
{
    Smooth(p, true);
    Pen(p, kInk);
    p.setBrush(kSky);
    QPainterPath body;
    body.moveTo(2, 3.5);
    body.lineTo(2, 11.5);
    // arcTo takes degrees and counts counter-clockwise, so 180 plus a sweep of 180 follows the
    // lower half of the ellipse from left to right. The path stays open at the top, where the full
    // ellipse drawn next covers the edge.
    body.arcTo(QRectF(2, 9.5, 12, 4), 180, 180);
    body.lineTo(14, 3.5);
    p.drawPath(body);
    p.drawEllipse(QRectF(2, 1.5, 12, 4));
    p.setBrush(Qt::NoBrush);
    // drawArc, unlike arcTo, takes sixteenths of a degree, hence the factor 16.
    p.drawArc(QRectF(2, 5.5, 12, 4), 180 * 16, 180 * 16);
    Smooth(p, false);
}

void Hand(QPainter& p)
{
    Smooth(p, true);
    Pen(p, kInk, 1);
    p.setBrush(QColor(250, 220, 185));
    QPainterPath hand;
    hand.addRoundedRect(QRectF(3, 6, 10, 8), 2, 2);
    // The fingers stand 2.6 apart and are 2.4 wide, starting at x = 3, 5.6, 8.2 and 10.8; the
    // outer two begin 1.5 lower than the middle ones.
    for (int f = 0; f < 4; ++f)
        hand.addRoundedRect(QRectF(3 + f * 2.6, 1 + (f == 0 || f == 3 ? 1.5 : 0), 2.4, 7), 1.2, 1.2);
    hand.addRoundedRect(QRectF(0.5, 7, 4, 2.4), 1.2, 1.2);
    // simplified merges the overlapping palm, fingers and thumb into one outline. Without it their
    // inner edges would show, and the path's default odd-even rule would leave the overlaps
    // unfilled.
    p.drawPath(hand.simplified());
    Smooth(p, false);
}

void SelectArrow(QPainter& p)
{
    // The paper-coloured outline keeps the dark arrow visible on a dark ground.
    Pen(p, kPaper);
    p.setBrush(kInk);
    p.drawPolygon(Poly({{4, 1}, {4, 13}, {7, 10}, {9, 14}, {11, 13}, {9, 9}, {13, 9}}));
}

void Padlock(QPainter& p)
{
    Smooth(p, true);
    Pen(p, kInk, 1.6);
    p.setBrush(Qt::NoBrush);
    // The arc is the upper half of an ellipse and ends at y = 6; the two short lines carry the
    // shackle down to the body, which starts at 7.
    p.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
    p.drawLine(QPointF(4.5, 6), QPointF(4.5, 7));
    p.drawLine(QPointF(11.5, 6), QPointF(11.5, 7));
    Smooth(p, false);
    Pen(p, kInk);
    p.setBrush(kYellow);
    p.drawRect(3, 7, 10, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(7, 9, 2, 3);
}

void Ruler(QPainter& p)
{
    Pen(p, kInk);
    p.setBrush(kYellow);
    p.drawPolygon(Poly({{1, 1}, {14, 1}, {14, 5}, {5, 5}, {5, 14}, {1, 14}}));
    // Ticks start at 7, past the inner corner of the L at 5. i % 4 == 3 holds for 7 and 11, which
    // get the long tick, while 9 and 13 get the short one; the same loop serves both arms.
    for (int i = 7; i < 14; i += 2) {
        p.drawLine(i, 1, i, i % 4 == 3 ? 3 : 2);
        p.drawLine(1, i, i % 4 == 3 ? 3 : 2, i);
    }
}

void ListRows(QPainter& p)
{
    // Rows lie 4 apart, with the box of the middle one filled blue. The picture also serves as an
    // overlay on a sheet and as the base of the scrapbook menu glyph.
    for (int row = 0; row < 3; ++row) {
        const int y = 2 + row * 4;
        Pen(p, kInk);
        p.setBrush(row == 1 ? kBlue : kPaper);
        p.drawRect(1, y, 3, 3);
        p.drawLine(6, y + 1, 14, y + 1);
        p.drawLine(6, y + 2, 11, y + 2);
    }
}

void QuestionMark(QPainter& p)
{
    Smooth(p, true);
    Pen(p, kBlue, 1);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(1, 0.5, 14, 14));
    QPainterPath mark;
    mark.moveTo(5.5, 5);
    mark.cubicTo(5.5, 1.8, 10.5, 1.8, 10.5, 5);
    mark.cubicTo(10.5, 7, 8, 7, 8, 9.5);
    // The hook ends at y = 9.5 and the dot starts at 10.8, so the two stay apart in spite of the
    // thick pen.
    Pen(p, kPaper, 1.8);
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(7, 10.8, 2, 2));
    Smooth(p, false);
}

void Field(QPainter& p)
{
    Pen(p, kInk);
    p.setBrush(kPaper);
    p.drawRect(1, 3, 13, 8);
    Pen(p, kShade);
    p.drawLine(3, 7, 7, 7);
    Pen(p, kInk);
    p.drawLine(9, 5, 9, 9);
    p.drawLine(8, 5, 10, 5);
    p.drawLine(8, 9, 10, 9);
}

void Table(QPainter& p)
{
    Pen(p, kInk);
    p.setBrush(kPaper);
    p.drawRect(1, 2, 13, 11);
    // The header band fills the inside of the frame only, and comes before the grid lines so that
    // they stay visible over it.
    p.fillRect(2, 3, 12, 3, kBlue);
    p.drawLine(1, 6, 14, 6);
    p.drawLine(1, 9, 14, 9);
    p.drawLine(5, 2, 5, 13);
    p.drawLine(10, 2, 10, 13);
}

void CheckBox(QPainter& p)
{
    Pen(p, kInk);
    p.setBrush(kPaper);
    p.drawRect(2, 2, 11, 11);
    Smooth(p, true);
    Pen(p, kGreen, 2);
    p.drawPolyline(Poly({{4.5, 7.5}, {7, 10.5}, {11.5, 4}}));
    Smooth(p, false);
}

void ComboBox(QPainter& p)
{
    Pen(p, kInk);
    p.setBrush(kPaper);
    p.drawRect(0, 3, 15, 8);
    p.setBrush(kMetal);
    p.drawRect(10, 3, 5, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(Poly({{11, 6}, {15, 6}, {13, 9}}));
    Pen(p, kShade);
    p.drawLine(2, 7, 7, 7);
}

void Rotate(QPainter& p)
{
    Smooth(p, true);
    Pen(p, kBlue, 1.8);
    p.setBrush(Qt::NoBrush);
    // The arc starts at 100 degrees, just left of the top, and sweeps 270 counter-clockwise to 10
    // degrees, leaving the gap at the upper right. The arrow head sits over the start and points
    // left.
    p.drawArc(QRectF(2.5, 2.5, 11, 10), 100 * 16, 270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(Poly({{9.5, 0}, {9.5, 6}, {5.5, 3}}));
    Smooth(p, false);
}

void Scissors(QPainter& p)
{
    Smooth(p, true);
    Pen(p, kMetal.darker(150), 1.4);
    // Each blade runs from one ring to the opposite upper side, so the two cross. darker(150)
    // divides the brightness of the metal colour by 1.5.
    p.drawLine(QPointF(5.5, 9), QPointF(11, 1));
    p.drawLine(QPointF(10.5, 9), QPointF(5, 1));
    Pen(p, kRed, 1.4);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1.5, 9, 4, 4));
    p.drawEllipse(QRectF(10.5, 9, 4, 4));
    Smooth(p, false);
}

void Clipboard(QPainter& p)
{
    Pen(p, kInk);
    p.setBrush(kBrown);
    p.drawRect(1, 2, 10, 12);
    p.setBrush(kMetal);
    p.drawRect(4, 1, 4, 2);
    // The sheet comes last, so that it overlaps the board, and sets its own pen and brush.
    Sheet(p, 6, 5, 14, 14, true);
}

void Printer(QPainter& p)
{
    Pen(p, kInk);
    p.setBrush(kPaper);
    // The painting order gives the depth: the upper paper goes partly behind the body, the lower
    // one comes out in front of it.
    p.drawRect(4, 1, 7, 5);
    p.setBrush(kMetal);
    p.drawRect(1, 5, 13, 6);
    p.setBrush(kPaper);
    p.drawRect(4, 9, 7, 5);
    p.fillRect(12, 7, 1, 1, kGreen);
}

void Disk(QPainter& p)
{
    Pen(p, kInk);
    p.setBrush(kBlue);
    p.drawPolygon(Poly({{1, 1}, {13, 1}, {14, 2}, {14, 14}, {1, 14}}));
    p.setBrush(kPaper);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(kMetal);
    p.drawRect(4, 9, 7, 5);
    p.fillRect(6, 10, 2, 3, kInk);
}

void SetSquare(QPainter& p)
{
    Pen(p, kInk);
    p.setBrush(QColor(120, 190, 120));
    p.drawPolygon(Poly({{1, 1}, {1, 14}, {14, 14}}));
    // The opening of the set square is painted in paper white and is not transparent.
    p.setBrush(kPaper);
    p.drawPolygon(Poly({{4, 7}, {4, 11}, {8, 11}}));
}

void Dots(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (int x : {2, 7, 12}) p.drawRect(x, 10, 2, 2);
}

} // namespace

// Draws one command's picture from the painter's current origin, with x to the right and y down.
// Save and restore enclose the whole switch, so the caller gets back its own pen, brush and render
// hints, even after a case that leaves smoothing on.
void Draw(QPainter& p, uint32_t command)
{
    p.save();
    // The helpers count on smoothing being off at the start, whatever the caller had set.
    Smooth(p, false);
    switch (command) {
    // Files.
    case ID_FILE_NEW: Sheet(p, 3, 1, 13, 14); break;
    case ID_FILE_OPEN: Folder(p); break;
    case ID_FILE_SAVE: Disk(p); break;
    case ID_FILE_PRINT: Printer(p); break;
    case ID_FILE_PRINT_PREVIEW:
        Sheet(p, 1, 1, 11, 14, true);
        // The lens is filled, so drawn after the sheet it hides the text beneath it.
        Magnifier(p, 10, 8, 3, 0);
        break;
    case ID_TOOLS_FOLDERS:
        // Shifted by (-1, -2) and (0, 2), the two folders together use the rows from 1 to 14; the
        // second one is in front.
        Folder(p, -1, -2);
        Folder(p, 0, 2);
        break;
    case ID_HELP_FINDER: QuestionMark(p); break;
    // Clipboard and undo.
    case ID_EDIT_CUT: Scissors(p); break;
    case ID_EDIT_COPY:
        Sheet(p, 1, 1, 9, 10, true);
        Sheet(p, 6, 4, 14, 14, true);
        break;
    case ID_EDIT_PASTE: Clipboard(p); break;
    case ID_EDIT_UNDO: TurnArrow(p, true); break;
    case ID_EDIT_REDO: TurnArrow(p, false); break;
    // Views.
    case ID_EDIT_PROPERTIES:
        Sheet(p, 1, 1, 11, 14, false);
        ListRows(p);
        break;
    case ID_FORM_FILL_IN_TEST:
        Field(p);
        Pencil(p, 5, 13);
        break;
    case ID_VIEW_RULERS: Ruler(p); break;
    case ID_VIEW_OBJECT_BAR: ListRows(p); break;
    case ID_VIEW_SCRAPBOOK: Book(p, kRed); break;
    // Zoom.
    case ID_ZOOM_IN_TOOL:
    // The designing and the filling-in command share one picture through joined case labels, so a
    // change shows in both.
    case ID_FILL_ZOOM_IN: Magnifier(p, 6, 6, 4, +1); break;
    case ID_ZOOM_OUT_TOOL:
    case ID_FILL_ZOOM_OUT: Magnifier(p, 6, 6, 4, -1); break;
    case ID_ZOOM_BOX:
    case ID_FILL_ZOOM_BOX: Magnifier(p, 6, 6, 4, 0); break;
    case ID_HAND_TOOL: Hand(p); break;
    case ID_ZOOM_WHOLE_PAGE:
        Sheet(p, 4, 3, 11, 12);
        Pen(p, kBlue);
        // With a brush set, the frame would paint over the page drawn just before.
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 1, 13, 13);
        break;
    case ID_ZOOM_PAGE_WIDTH:
        Sheet(p, 3, 1, 12, 14);
        TwoWayArrow(p, true, 8, kBlue);
        break;
    // Drawing tools.
    case ID_INSERT_SELECT: SelectArrow(p); break;
    case ID_INSERT_LINE:
        Pen(p, kInk);
        p.drawLine(2, 13, 13, 2);
        break;
    case ID_INSERT_POLYLINE:
        Pen(p, kInk);
        p.drawPolyline(Poly({{1, 12}, {5, 3}, {9, 11}, {14, 2}}));
        break;
    case ID_INSERT_RECTANGLE:
        Pen(p, kInk);
        p.setBrush(Qt::NoBrush);
        p.drawRect(2, 3, 11, 9);
        break;
    case ID_INSERT_POLYGON:
        Pen(p, kInk);
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(Poly({{2, 6}, {8, 1}, {14, 5}, {11, 13}, {4, 12}}));
        break;
    case ID_INSERT_ELLIPSE:
        Smooth(p, true);
        Pen(p, kInk);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1.5, 2.5, 13, 10));
        break;
    case ID_INSERT_STATIC_TEXT: LetterA(p, kInk); break;
    case ID_INSERT_IMAGE: Picture(p, false); break;
    case ID_INSERT_TOOL_LOCK: Padlock(p); break;
    // Filling in.
    case ID_DATA_FILL_OUT:
        Sheet(p, 1, 1, 11, 14, true);
        Pencil(p, 8, 13);
        break;
    case ID_DATA_SHOW_DATA: Database(p); break;
    case ID_FORM_DESIGN: SetSquare(p); break;
    // Form fields and arrangement.
    case ID_INSERT_EDIT_FIELD: Field(p); break;
    case ID_INSERT_IMAGE_FIELD: Picture(p, true); break;
    case ID_INSERT_CHECK_BOX: CheckBox(p); break;
    case ID_INSERT_COMBO_BOX: ComboBox(p); break;
    case ID_INSERT_TABLE: Table(p); break;
    case ID_OLE_INSERT_NEW:
        Pen(p, kInk);
        p.setBrush(kPaper);
        p.drawRect(1, 1, 13, 12);
        p.fillRect(2, 2, 12, 2, kBlue);
        p.setBrush(kRed);
        p.drawEllipse(3, 6, 5, 5);
        p.setBrush(kYellow);
        p.drawRect(8, 7, 4, 4);
        break;
    case ID_ARRANGE_BRING_TO_FRONT: Stack(p, true); break;
    case ID_ARRANGE_SEND_TO_BACK: Stack(p, false); break;
    case ID_ALIGN_LEFT: AlignBars(p, true, 0); break;
    case ID_ALIGN_CENTRE: AlignBars(p, true, 1); break;
    case ID_ALIGN_RIGHT: AlignBars(p, true, 2); break;
    case ID_ALIGN_TOP: AlignBars(p, false, 0); break;
    case ID_ALIGN_MIDDLE: AlignBars(p, false, 1); break;
    case ID_ALIGN_BOTTOM: AlignBars(p, false, 2); break;
    case ID_SIZE_SAME_WIDTH: SameSize(p, 0); break;
    case ID_SIZE_SAME_HEIGHT: SameSize(p, 1); break;
    case ID_SIZE_SAME_SIZE: SameSize(p, 2); break;
    case ID_ARRANGE_ROTATE: Rotate(p); break;
    case ID_ADDIN_BAR_MORE: Dots(p); break;
    // Record sets.
    case ID_DATA_FIRST_RECORD_SET: RecordMove(p, -1, true); break;
    case ID_DATA_PREVIOUS_RECORD_SET: RecordMove(p, -1, false); break;
    case ID_DATA_NEXT_RECORD_SET: RecordMove(p, +1, false); break;
    case ID_DATA_LAST_RECORD_SET: RecordMove(p, +1, true); break;
    case ID_RECORD_SET_BOX:
        Pen(p, kInk);
        // Two slanted and two level strokes form a number sign.
        p.drawLine(6, 2, 4, 13);
        p.drawLine(11, 2, 9, 13);
        p.drawLine(2, 5, 13, 5);
        p.drawLine(2, 10, 13, 10);
        break;
    case ID_DATA_APPEND_RECORD_SET:
        Sheet(p, 1, 1, 10, 12, true);
        Plus(p, 11, 11, kGreen);
        break;
    case ID_DATA_INSERT_RECORD_SET:
        Sheet(p, 4, 1, 14, 14, true);
        Pen(p, kGreen, 2);
        p.drawLine(0, 8, 5, 8);
        Head(p, 9, 8, 1, 0, 3, kGreen);
        break;
    case ID_DATA_DUPLICATE_RECORD_SET:
        Sheet(p, 1, 1, 9, 10, true);
        Sheet(p, 5, 4, 13, 13, true);
        Plus(p, 12, 11, kGreen);
        break;
    case ID_DATA_DELETE_RECORD_SET:
        Sheet(p, 1, 1, 10, 13, true);
        Cross(p, 11, 10, 3);
        break;
    case ID_DATA_SEARCH:
        Sheet(p, 1, 1, 11, 14, true);
        Magnifier(p, 9, 7, 3, 0);
        break;
    case ID_DATA_SEARCH_NEXT:
        Magnifier(p, 5, 5, 3, 0);
        Head(p, 15, 12, 1, 0, 3, kGreen);
        // Head has just removed the pen, so it must be set again for the shaft.
        Pen(p, kGreen, 2);
        p.drawLine(9, 12, 12, 12);
        break;
    case ID_DATA_SORT:
        // The bars grow by 2 per row, from 3 to 9 wide.
        for (int i = 0; i < 4; ++i) p.fillRect(1, 2 + i * 3, 3 + i * 2, 2, kBlue);
        Pen(p, kInk);
        p.drawLine(12, 1, 12, 11);
        // With size 3 the head's base lies at y = 11, exactly where the shaft ends.
        Head(p, 12, 14, 0, 1, 3, kInk);
        break;
    // Text.
    case ID_FONT_NAME_BOX:
        Pen(p, kInk);
        p.drawLine(4, 2, 4, 13);
        p.drawLine(4, 2, 11, 2);
        p.drawLine(4, 7, 9, 7);
        break;
    case ID_FONT_SIZE_BOX:
        LetterA(p, kInk, 1.2);
        TwoWayArrow(p, false, 14, kBlue);
        break;
    case ID_TEXT_BOLD: LetterB(p); break;
    case ID_TEXT_ITALIC: LetterI(p); break;
    case ID_TEXT_UNDERLINE: LetterU(p); break;
    case ID_TEXT_STRIKEOUT: LetterS(p); break;
    case ID_TEXT_COLOR:
        LetterA(p, kInk, 1.4);
        // The colour band covers rows 12 to 14 and so hides the feet of the letter, which reach
        // down to 13.
        p.fillRect(1, 12, 14, 3, kRed);
        break;
    case ID_CHAR_SCALE_BUTTON:
        LetterA(p, kInk, 1.4);
        TwoWayArrow(p, true, 14, kBlue);
        break;
    case ID_TEXT_ALIGN_LEFT: TextLines(p, 0); break;
    case ID_TEXT_ALIGN_CENTRE: TextLines(p, 1); break;
    case ID_TEXT_JUSTIFY: TextLines(p, 2); break;
    case ID_TEXT_ALIGN_RIGHT: TextLines(p, 3); break;
    case ID_TEXT_ALIGN_TOP: BoxText(p, 0); break;
    case ID_TEXT_ALIGN_MIDDLE: BoxText(p, 1); break;
    case ID_TEXT_ALIGN_BOTTOM: BoxText(p, 2); break;
    case ID_TEXT_BULLETS:
        for (int row = 0; row < 3; ++row) {
            p.fillRect(1, 2 + row * 4, 3, 3, kInk);
            Pen(p, kInk);
            // Each line runs through the middle row of its 3 by 3 bullet.
            p.drawLine(6, 3 + row * 4, 14, 3 + row * 4);
        }
        break;
    case ID_LINE_SPACING_BOX:
        Pen(p, kInk);
        for (int y : {2, 7, 12}) p.drawLine(6, y, 14, y);
        TwoWayArrow(p, false, 2, kBlue);
        break;
    // Object list and scrapbook.
    case ID_EDIT_DELETE: Cross(p, 7, 7, 5); break;
    case ID_OBJECT_BAR_DATA_FIELDS: Funnel(p); break;
    case ID_HIDE_OBJECT_BAR:
    case ID_SCRAPBOOK_HIDE: CloseMark(p); break;
    case ID_SCRAPBOOK_INSERT_SCRAP:
        Scrap(p);
        Pen(p, kGreen, 2);
        p.drawLine(13, 5, 13, 10);
        Head(p, 13, 14, 0, 1, 3, kGreen);
        break;
    case ID_SCRAPBOOK_ADD_SELECTION:
        Scrap(p);
        Plus(p, 12, 11, kGreen);
        break;
    case ID_SCRAPBOOK_DELETE_SCRAP:
        Scrap(p);
        Cross(p, 12, 11, 3);
        break;
    case ID_SCRAPBOOK_NEW:
        Book(p, kGreen);
        Plus(p, 12, 11, kYellow.darker(120));
        break;
    case ID_SCRAPBOOK_DELETE:
        Book(p, kGreen);
        Cross(p, 12, 11, 3);
        break;
    case ID_SCRAPBOOK_MENU:
        ListRows(p);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        // The triangle is painted over the lower right end of the last row, as the mark of a
        // drop-down.
        p.drawPolygon(Poly({{9, 12}, {15, 12}, {12, 15}}));
        break;
    default: // an outlined square marks a command without its own picture
        Pen(p, kShade);
        p.setBrush(Qt::NoBrush);
        p.drawRect(3, 3, 9, 8);
        break;
    }
    p.restore();
}

} // namespace panelry::glyph

namespace panelry {

// Nothing here clips or positions the drawing: the painter's origin has to be the top left corner
// of the button's cell before the call.
void DrawCommandGlyph(QPainter& painter, uint32_t command) { glyph::Draw(painter, command); }

} // namespace panelry
