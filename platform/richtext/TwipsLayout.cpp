#include "platform/richtext/TwipsLayout.h"

#include "platform/gdi/FontResolver.h"
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GlyphPictures.h"
#include "platform/richtext/TwipsPaintDevice.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

namespace plat {

namespace {

// Bullet and list indents step by a quarter inch.
constexpr double kIndentTwips = kTwipsPerInch / 4.0;
// Qt scales fixed and minimum line heights by the layout device's resolution over 96 dpi.
constexpr double kLineHeightScale = kTwipsPerInch / 96.0;
// Rendering widths this close to the present layout width draw with the present layout.
constexpr double kSameWidthTwips = 1;
// Line heights come as fractions of a twip; a line that overshoots by less still fits.
constexpr double kFitTolerance = 1e-3;

// Applies a width and wrap mode, touching the document (which relays it out) only where
// they change.
void ApplyWidth(QTextDocument* document, double widthTwips, QTextOption::WrapMode wrap)
{
    QTextOption option = document->defaultTextOption();
    if (option.wrapMode() != wrap) {
        option.setWrapMode(wrap);
        document->setDefaultTextOption(option);
    }
    if (document->textWidth() != widthTwips) document->setTextWidth(widthTwips);
}

// Lays a document out at another width for the scope's life, then restores the old one.
class WidthScope {
public:
    WidthScope(QTextDocument* document, double widthTwips, QTextOption::WrapMode wrap)
        : m_document(document), m_width(document->textWidth()), m_wrap(document->defaultTextOption().wrapMode())
    {
        ApplyWidth(document, widthTwips, wrap);
    }
    ~WidthScope() { ApplyWidth(m_document, m_width, m_wrap); }
    WidthScope(const WidthScope&) = delete;
    WidthScope& operator=(const WidthScope&) = delete;

private:
    QTextDocument* m_document;
    double m_width;
    QTextOption::WrapMode m_wrap;
};

// Whether every paragraph starts its lines at the left edge (left-aligned, left to right), so
// that lines that never wrap lie at the same places whatever the layout width.
bool LinesStartAtTheLeft(const QTextDocument* document)
{
    const Qt::Alignment fallback = document->defaultTextOption().alignment();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const Qt::Alignment alignment = format.hasProperty(QTextFormat::BlockAlignment) ? format.alignment() : fallback;
        const Qt::Alignment horizontal =
            alignment & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify);
        if (block.textDirection() != Qt::LeftToRight || horizontal != Qt::AlignLeft) return false;
    }
    return true;
}

// The index of the line that holds position (the first line when none starts before it).
size_t LineAt(const std::vector<LaidOutLine>& lines, long position)
{
    const auto after = std::upper_bound(lines.begin(), lines.end(), position,
                                        [](long p, const LaidOutLine& line) { return p < line.firstChar; });
    return after == lines.begin() ? 0 : static_cast<size_t>(after - lines.begin() - 1);
}

// Whether text lies within area, give or take a hair of rounding.
bool Within(const QRectF& text, const QRectF& area)
{
    constexpr double kHair = 1e-3;
    return area.adjusted(-kHair, -kHair, kHair, kHair).contains(text);
}

// The painter of output set to draw twips at rectTwips, the lines between tops startTop and
// fitBottom at its top, and clipped to them unless text (where the lines draw) lies within;
// lines gets the clip in twips. Null when the context has no painter.
QPainter* LinesPainter(GdiContext* output, const QRectF& rectTwips, double startTop, double fitBottom,
                       const std::optional<QRectF>& text, QRectF* lines)
{
    // The context's mapping places the text and scales it: a caller that draws a page
    // smaller or larger than life gets its text at that size too.
    constexpr int kScaleProbe = 100000;
    Point origin(0, 0);
    Point probe(kScaleProbe, kScaleProbe);
    output->LPtoDP(&origin);
    output->LPtoDP(&probe);
    const double scaleX = std::abs(probe.x - origin.x) / double(kScaleProbe);
    const double scaleY = std::abs(probe.y - origin.y) / double(kScaleProbe);
    QTransform twips;
    twips.translate(origin.x, origin.y);
    twips.scale(scaleX * output->GetDeviceCaps(LOGPIXELSX) / double(kTwipsPerInch),
                scaleY * output->GetDeviceCaps(LOGPIXELSY) / double(kTwipsPerInch));
    twips.translate(rectTwips.left(), rectTwips.top() - startTop);
    *lines = QRectF(0, startTop, rectTwips.width(), fitBottom - startTop);
    // The context sets its own transform and clip again at its next call, so neither is put
    // back here: on a page description every restore would write the clip out once more.
    // A text that lies within the lines needs no clip of its own.
    const bool within = text && Within(*text, *lines);
    return output->NativePainter(twips, *lines, within ? &*text : nullptr);
}

// Narrows the painter's clip to clipTwips unless what it has lies inside (a clip change costs
// a page description the whole clip again) or text (where the drawing lies) is within it.
// clipTwips is widened by a hair against rounding in the clip's mapping to twips, so a clip
// that shares an edge with it counts as inside.
void ClipToLines(QPainter* painter, const QRectF& clipTwips, const std::optional<QRectF>& text)
{
    constexpr double kHair = 1e-3;
    const bool inside = painter->hasClipping() &&
                        clipTwips.adjusted(-kHair, -kHair, kHair, kHair).contains(painter->clipBoundingRect());
    if (!inside && (!text || !Within(*text, clipTwips))) painter->setClipRect(clipTwips, Qt::IntersectClip);
}

// Draws the document's text between tops startTop and fitBottom at rectTwips on output.
void DrawLines(QTextDocument* document, GdiContext* output, const QRectF& rectTwips, double startTop, double fitBottom)
{
    QRectF lines;
    QPainter* painter = LinesPainter(output, rectTwips, startTop, fitBottom, LineBounds(document), &lines);
    if (painter) PaintTwips(document, painter, lines);
}

// The application's palette with black text. Made once per palette: setting a colour copies
// the palette, and every field drawn would pay for that.
const QPalette& TextPalette(const QPalette& application)
{
    thread_local QPalette source;
    thread_local QPalette text;
    thread_local bool made = false;
    if (!made || application.cacheKey() != source.cacheKey()) {
        source = application;
        text = application;
        text.setColor(QPalette::Text, Qt::black);
        made = true;
    }
    return text;
}

} // namespace

void KeepShapedText(QTextDocument* document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (QTextLayout* layout = block.layout(); !layout->cacheEnabled()) layout->setCacheEnabled(true);
}

std::optional<QRectF> LineBounds(QTextDocument* document)
{
    document->documentLayout()->documentSize(); // finishes the layout
    QRectF bounds;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Bullets and numbers draw outside the lines, backgrounds across the whole block.
        if (block.textList() || block.blockFormat().hasProperty(QTextFormat::BackgroundBrush)) return std::nullopt;
        const QTextLayout* layout = block.layout();
        const QPointF position = layout->position();
        for (int i = 0; i < layout->lineCount(); ++i)
            bounds |= layout->lineAt(i).naturalTextRect().translated(position);
    }
    return bounds;
}

void UseTwipsLayout(QTextDocument* document) { UseTwipsLayout(document, document->defaultFont()); }

void UseTwipsLayout(QTextDocument* document, QFont font)
{
    static std::once_flag substitutions;
    std::call_once(substitutions, InstallFaceSubstitutions);
    // Unhinted and unkerned, like the fonts the device contexts draw with, so advances scale
    // linearly with the size.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferOutline);
    // Each setting handed to a document that has a layout makes the layout take in the whole
    // document again; a new one gets its layout once they are all made.
    document->setDefaultFont(font);
    document->setDocumentMargin(0);
    // Qt scales list indents by the layout device's resolution over 96 dpi.
    document->setIndentWidth(kIndentTwips * 96 / kTwipsPerInch);
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    document->setDefaultTextOption(option);
    document->documentLayout()->setPaintDevice(TwipsPaintDevice());
}

void SetLayoutWidth(QTextDocument* document, double widthTwips)
{
    if (widthTwips < 0) ApplyWidth(document, -1, QTextOption::NoWrap);
    else ApplyWidth(document, widthTwips, QTextOption::WrapAtWordBoundaryOrAnywhere);
}

double LayoutWidth(const QTextDocument* document)
{
    return document->defaultTextOption().wrapMode() == QTextOption::NoWrap ? -1 : document->textWidth();
}

QSizeF LayoutSize(QTextDocument* document)
{
    const QSizeF size = document->documentLayout()->documentSize();
    return {document->idealWidth(), size.height()};
}

std::vector<LaidOutLine> LaidOutLines(QTextDocument* document)
{
    document->documentLayout()->documentSize(); // finishes the layout
    std::vector<LaidOutLine> lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const double blockTop = layout->position().y();
        const QTextBlockFormat format = block.blockFormat();
        const auto type = static_cast<QTextBlockFormat::LineHeightTypes>(format.lineHeightType());
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // The line's slot: what it advances the text by. Qt places a line of fixed height
            // with its baseline at four fifths of the slot and a line of minimum height at the
            // slot's bottom; other lines advance by their whole-unit height, scaled.
            double top = blockTop + line.y();
            double height;
            if (type == QTextBlockFormat::FixedHeight) {
                height = format.lineHeight(line.height(), kLineHeightScale);
                top += line.ascent() + std::max(line.leading(), 0.0) - height * 4 / 5;
            } else if (type == QTextBlockFormat::MinimumHeight) {
                height = format.lineHeight(line.height(), kLineHeightScale);
                top += line.height() - height;
            } else {
                height = format.lineHeight(LineHeightTwips(line), kLineHeightScale);
            }
            lines.push_back({block.position() + line.textStart(), top, height});
        }
    }
    return lines;
}

void PaintTwips(QTextDocument* document, QPainter* painter, const QRectF& clipTwips)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clipTwips;
    // Text without a colour of its own draws black; nothing draws a background.
    context.palette = TextPalette(context.palette);
    ClipToLines(painter, clipTwips, LineBounds(document));
    // On screen, lines outside the painter's clip (a long value in a small box) would be
    // drawn only to be cut away. Paper keeps them: a page description holds clipped text too.
    // An empty clip left to the layout would draw everything.
    if (painter->paintEngine()->type() == QPaintEngine::Raster && painter->hasClipping()) {
        context.clip &= painter->clipBoundingRect();
        if (context.clip.isEmpty()) return;
    }
    KeepShapedText(document);
    document->documentLayout()->draw(painter, context);
    // A page description shows colour emoji blank: they go on it as pictures.
    if (ShowsBitmapGlyphsBlank(painter))
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            DrawLayoutBitmapGlyphs(painter, *block.layout(), block.text(), QPointF(), &clipTwips);
}

long RenderRange(QTextDocument* document, GdiContext* output, const QRectF& rectTwips, long first, long last,
                 bool noWrap, bool display)
{
    const long length = std::max(0, document->characterCount() - 1);
    const long end = last < 0 ? length : std::min(last, length);
    first = std::clamp(first, 0L, length);
    if (first >= end) return end;

    // Renderers measure a text at its window's width and then draw it into a rectangle whose
    // right edge is exclusive, one twip narrower; a difference that small keeps the layout
    // rather than paying for a second one. Left-aligned lines that never wrap keep their
    // layout at any width, which spares laying them out for the draw and again after it.
    const double present = LayoutWidth(document);
    const bool keepLayout = noWrap ? present < 0 && LinesStartAtTheLeft(document)
                                   : present >= 0 && std::abs(present - rectTwips.width()) <= kSameWidthTwips;
    const WidthScope scope(document, keepLayout ? present : rectTwips.width(),
                           noWrap ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    const std::vector<LaidOutLine> lines = LaidOutLines(document);
    if (lines.empty()) return end;
    const size_t startLine = LineAt(lines, first);
    const double startTop = lines[startLine].top;
    double fitBottom = startTop;
    long notFitting = end;
    for (size_t i = startLine; i < lines.size() && lines[i].firstChar < end; ++i) {
        const double bottom = lines[i].top + lines[i].height;
        if (bottom - startTop > rectTwips.height() + kFitTolerance) {
            notFitting = std::max(first, static_cast<long>(lines[i].firstChar));
            break;
        }
        fitBottom = bottom;
    }
    if (display && output && fitBottom > startTop) DrawLines(document, output, rectTwips, startTop, fitBottom);
    return notFitting;
}

double LineHeightTwips(const QTextLine& line) { return std::ceil(line.ascent() + line.descent() + line.leading()); }

void RenderLine(const QTextLayout& layout, GdiContext* output, const QRectF& rectTwips, const QPen& pen)
{
    if (layout.lineCount() != 1 || !output) return;
    const QTextLine line = layout.lineAt(0);
    const double top = layout.position().y() + line.y();
    const double bottom = top + LineHeightTwips(line);
    if (bottom - top > rectTwips.height() + kFitTolerance) return;
    const QRectF text = line.naturalTextRect().translated(layout.position());
    QRectF lines;
    QPainter* painter = LinesPainter(output, rectTwips, top, bottom, text, &lines);
    if (!painter) return;
    ClipToLines(painter, lines, text);
    painter->setPen(pen);
    layout.draw(painter, QPointF());
    if (ShowsBitmapGlyphsBlank(painter)) DrawLayoutBitmapGlyphs(painter, layout, layout.text(), QPointF());
}

} // namespace plat
