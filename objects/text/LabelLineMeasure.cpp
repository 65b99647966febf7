#include "objects/text/LabelLineMeasure.h"

#include "platform/richtext/TwipsPaintDevice.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QSizeF>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A paragraph whose lines start at the left edge with nothing drawn before them and
// advance by a proportion of their own height, as a paragraph holding one line alone does.
bool PlainParagraph(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    const auto type = static_cast<QTextBlockFormat::LineHeightTypes>(format.lineHeightType());
    return !block.textList() && block.textDirection() == Qt::LeftToRight && format.leftMargin() == 0 &&
           format.rightMargin() == 0 && format.textIndent() == 0 && format.indent() == 0 && format.topMargin() == 0 &&
           format.bottomMargin() == 0 &&
           (type == QTextBlockFormat::SingleHeight || type == QTextBlockFormat::ProportionalHeight);
}

// Characters whose width or height depends on more than the line they are on.
bool PlainCharacters(const QString& text)
{
    for (const QChar c : text)
        if (c == u'\t' || c == QChar::LineSeparator || c == QChar::ObjectReplacementCharacter ||
            (c.isSpace() && c != u' '))
            return false;
    return true;
}

// The one font of [first, end): its face and size, none where the characters differ in font
// or sit off the baseline, or where a size would not come back the same from RTF (half points).
struct OneFontOf {
    QFont font;
    QString face;
    double points = 0;
};
std::optional<OneFontOf> OneFont(const QTextBlock& block, int first, int end)
{
    std::optional<QFont> font;
    OneFontOf one;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid() || fragment.position() + fragment.length() <= first) continue;
        if (fragment.position() >= end) break;
        const QTextCharFormat format = fragment.charFormat();
        if (format.verticalAlignment() != QTextCharFormat::AlignNormal || format.isAnchor()) return std::nullopt;
        const QFont own = format.font();
        if (font) {
            if (own != *font) return std::nullopt;
            continue;
        }
        const double points = format.fontPointSize();
        if (points <= 0 || std::fmod(points * 2, 1) != 0) return std::nullopt;
        const QStringList families = format.fontFamilies().toStringList();
        font = own;
        one = {own, families.isEmpty() ? QString() : families.first(), points};
    }
    if (!font) return std::nullopt;
    return one;
}

// The line of layout that starts at position, if any. Read from the lines alone: asking the
// layout for the line at a position itemizes its text again, which the document's layout
// dropped once it was laid out.
QTextLine LineStartingAt(const QTextLayout& layout, int position)
{
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (line.textStart() == position) return line;
        if (line.textStart() > position) break;
    }
    return {};
}

} // namespace

std::optional<LabelLineMeasure> MeasureLabelLine(QTextDocument* document, int first, int end)
{
    const QSizeF size = document->documentLayout()->documentSize(); // finishes the layout
    if (end < 0) end = document->characterCount() - 1;
    if (end <= first) return std::nullopt;
    const QTextBlock block = document->findBlock(first);
    if (!block.isValid() || !PlainParagraph(block)) return std::nullopt;
    const QTextLayout* layout = block.layout();
    const QTextLine line = LineStartingAt(*layout, first - block.position());
    if (!line.isValid()) return std::nullopt;
    // The line ends at its paragraph's end, or at the one blank it wrapped at.
    const QString text = block.text();
    const int lineEnd = line.textStart() + line.textLength();
    const int last = end - block.position();
    const bool atParagraphEnd = last == text.size() && lineEnd >= last;
    const bool atBlank = last < text.size() && lineEnd == last + 1 && text.at(last) == u' ';
    if (!atParagraphEnd && !atBlank) return std::nullopt;
    const QString own = text.mid(line.textStart(), last - line.textStart());
    if (!PlainCharacters(own) || own.back() == u' ') return std::nullopt;
    // The blank wrapped at is part of the label's line and of its height.
    const std::optional<OneFontOf> font = OneFont(block, first, atBlank ? end + 1 : end);
    if (!font) return std::nullopt;

    const double top = layout->position().y() + line.y();
    double next;
    if (line.lineNumber() + 1 < layout->lineCount())
        next = layout->position().y() + layout->lineAt(line.lineNumber() + 1).y();
    else if (const QTextBlock after = block.next(); after.isValid()) {
        if (!PlainParagraph(after)) return std::nullopt;
        next = after.layout()->position().y();
    } else next = size.height();
    // A line alone does not wrap, and a line that does not wrap reaches to where its last
    // character's ink ends when that overhangs its advance (an italic's slant).
    const QFont shaped = font->font.resolve(document->defaultFont());
    const double overhang = -QFontMetricsF(shaped, plat::TwipsPaintDevice()).rightBearing(own.back());
    return LabelLineMeasure{next - top, line.horizontalAdvance() + std::max(0.0, overhang), font->face, font->points};
}
