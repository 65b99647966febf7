#pragma once
// Rich text laid out in twips (1,440 units per inch) with design metrics: the document is
// measured on a 1,440-dpi device, so a text breaks at the same characters whatever device
// and zoom it is finally drawn at; drawing scales the laid-out text to the device. Faces
// resolve through the platform's font mapping (Arial draws with its metric-compatible
// counterpart) while the document keeps the name the text gives.

#include "platform/core/LengthUnits.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

class QPainter;
class QPen;
class QTextDocument;
class QTextLayout;
class QTextLine;

namespace plat {

class GdiContext;

// Makes a new document lay out in twips. Call once, before the document gets text.
void UseTwipsLayout(QTextDocument* document);
// The same with font, given the twips layout's font settings, as the default font: a new
// document whose default font is set anyway takes it in one step.
void UseTwipsLayout(QTextDocument* document, QFont font);

// Lines wrap at width twips; a negative width never wraps.
void SetLayoutWidth(QTextDocument* document, double widthTwips);
double LayoutWidth(const QTextDocument* document);

// The laid-out size in twips: the widest line (its natural width when lines do not wrap)
// and the height of all lines, paragraph spacing included.
QSizeF LayoutSize(QTextDocument* document);

struct LaidOutLine {
    int firstChar = 0; // document position of the line's first character
    double top = 0;    // twips from the top of the text
    double height = 0; // twips
};
// Every line of the document in order (an empty paragraph has one line).
std::vector<LaidOutLine> LaidOutLines(QTextDocument* document);

// The rectangle the laid-out lines cover, in twips; none where something draws outside the
// lines (a list's bullets and numbers, a paragraph background).
std::optional<QRectF> LineBounds(QTextDocument* document);

// Keeps each paragraph's shaped text after its layout: Qt otherwise drops it at the end of
// every layout and shapes the text again for each drawing of it and each caret measured in
// it, which in a long line costs as much as the whole line. A paragraph made later needs
// another call.
void KeepShapedText(QTextDocument* document);

// Paints the laid-out document with painter's unit = one twip at its origin (the caller
// scales and translates), only what meets clipTwips. The painter's clip is left narrowed to
// clipTwips unless the text lies within it (and its pen, brush and font changed): a caller
// that draws on with the painter saves and restores it around the call.
void PaintTwips(QTextDocument* document, QPainter* painter, const QRectF& clipTwips);

// Lays characters [first, last) out at the width of rectTwips (never wrapping when
// noWrap; a wrapping layout within a twip of that width is kept as it is), and, when
// display is set, draws the lines that fit entirely inside rectTwips into output.
// rectTwips is measured from the origin of output's logical space and scaled to its device
// by its dots per inch. The document's own layout width is restored.
// Returns the first character not drawn (fitting): the end of the range when all fit.
long RenderRange(QTextDocument* document, GdiContext* output, const QRectF& rectTwips, long first, long last,
                 bool noWrap, bool display);

// The height a line of a single-spaced paragraph advances the text by, in twips, as the
// document layout gives it.
double LineHeightTwips(const QTextLine& line);

// Draws a layout of one line (at its position, with the leading included, in twips) as
// RenderRange draws a document whose only paragraph, single-spaced, holds that line: placed,
// fitted and clipped the same way, with pen for text that has no colour of its own.
void RenderLine(const QTextLayout& layout, GdiContext* output, const QRectF& rectTwips, const QPen& pen);

} // namespace plat
