#include "common/PrintedLine.h"

#include "platform/core/ThreadCache.h"

#include <QAbstractTextDocumentLayout>
#include <QBrush>
#include <QFont>
#include <QPaintDevice>
#include <QPointF>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextFrame>
#include <QTextOption>

namespace {

// The font a printed line in font draws with on device. The last one made is kept: a page of
// fields prints line after line in the same font, and a font made anew for each line looked
// its font engines up again, where a copy of the kept one shares those it found.
QFont LineFont(const QFont& font, const QPaintDevice* device)
{
    struct Kept {
        QFont font;
        int dpi = 0;
        bool made = false;
    };
    // Emptied before the application ends, its fonts with it.
    thread_local plat::ThreadCache<Kept> cache;
    Kept& kept = *cache;
    const int dpi = device ? device->logicalDpiY() : 0;
    if (!kept.made || kept.dpi != dpi || !(kept.font == font)) {
        kept.font = device ? QFont(font, device) : font;
        kept.dpi = dpi;
        kept.made = true;
    }
    return kept.font;
}

// A left-aligned, left-to-right, single-spaced paragraph without margins, indent, list or
// background, in a frame without margins, padding or border.
bool IsBareParagraph(const QTextDocument& document, const QTextBlock& block)
{
    const QTextBlockFormat paragraph = block.blockFormat();
    const Qt::Alignment alignment = paragraph.hasProperty(QTextFormat::BlockAlignment)
                                        ? paragraph.alignment()
                                        : document.defaultTextOption().alignment();
    const QTextFrameFormat frame = document.rootFrame()->frameFormat();
    return block.textDirection() == Qt::LeftToRight && (alignment & Qt::AlignHorizontal_Mask) == Qt::AlignLeft &&
           !block.textList() && paragraph.lineHeightType() == QTextBlockFormat::SingleHeight &&
           paragraph.leftMargin() == 0 && paragraph.topMargin() == 0 && paragraph.textIndent() == 0 &&
           paragraph.indent() == 0 && !paragraph.hasProperty(QTextFormat::BackgroundBrush) && frame.leftMargin() == 0 &&
           frame.topMargin() == 0 && frame.padding() == 0 && frame.border() == 0;
}

// A run without background, lines, outline, anchor or raised or lowered text.
bool IsBareRun(const QTextCharFormat& character)
{
    return !character.hasProperty(QTextFormat::BackgroundBrush) && !character.fontUnderline() &&
           !character.fontOverline() && !character.fontStrikeOut() &&
           character.underlineStyle() == QTextCharFormat::NoUnderline &&
           character.verticalAlignment() == QTextCharFormat::AlignNormal &&
           !character.hasProperty(QTextFormat::TextOutline) && !character.isAnchor();
}

// The options the document gives a paragraph laid out on a page without a width.
QTextOption PageOption(const QTextDocument& document, const QTextBlockFormat& paragraph)
{
    QTextOption option = document.defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTabs(paragraph.tabPositions());
    return option;
}

// Lays out layout's one line as a page without a width does.
void LayOut(QTextLayout& layout)
{
    // Drawing reads the glyphs the layout shaped; without the cache the layout drops them
    // when it ends and the drawing shapes the line a second time.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine only = layout.createLine();
    only.setLeadingIncluded(true);
    // A page without a width gives the line none; it never wraps, so its text takes what it
    // needs all the same, and a left-aligned line draws from its start.
    only.setLineWidth(0);
    only.setPosition(QPointF());
    layout.endLayout();
}

} // namespace

std::unique_ptr<PrintedLine> PrintedLine::Of(QTextDocument* document)
{
    if (document->blockCount() != 1) return nullptr;
    const QTextBlock block = document->begin();
    QTextBlock::iterator run = block.begin();
    if (run.atEnd()) return nullptr;
    const QTextCharFormat character = run.fragment().charFormat();
    if (!(++run).atEnd() || !IsBareParagraph(*document, block) || !IsBareRun(character)) return nullptr;
    QPaintDevice* device = document->documentLayout()->paintDevice();
    auto line = std::make_unique<PrintedLine>(
        block.text(), LineFont(character.font().resolve(document->defaultFont()), device), device);
    line->layout.setTextOption(PageOption(*document, block.blockFormat()));
    LayOut(line->layout);
    const QBrush foreground = character.foreground();
    line->pen = foreground.style() == Qt::NoBrush ? QPen(Qt::black) : QPen(foreground, 0);
    return line;
}

std::unique_ptr<PrintedLine> PrintedLine::OfLaidOut(QTextDocument* document)
{
    if (document->blockCount() != 1) return nullptr;
    document->documentLayout()->documentSize(); // finishes the layout
    const QTextLayout* laidOut = document->begin().layout();
    if (!laidOut || laidOut->lineCount() != 1) return nullptr;
    return Of(document);
}

std::unique_ptr<PrintedLine> PrintedLine::WithText(const QString& text) const
{
    auto line = std::make_unique<PrintedLine>(text, font, device);
    line->layout.setTextOption(layout.textOption());
    LayOut(line->layout);
    line->pen = pen;
    return line;
}
