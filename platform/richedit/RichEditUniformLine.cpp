// Lines whose height depends only on the fonts their characters are drawn with. Qt gives a
// line the largest ascent, descent and leading of the font engines it draws its characters
// with: the format's own font for the characters it holds, for any other the first fallback
// font that holds it, which is always the same one for that character and format font. So a
// line in a document like another one's, drawn with the same fonts, measures as that one
// did, whatever characters and alphabets it holds.
#include "platform/richedit/RichEditCtrl.h"

#include "platform/core/CharacterClasses.h"
#include "platform/core/ThreadCache.h"
#include "platform/richedit/RichEditCtrlImpl.h"

#include <QFont>
#include <QRawFont>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>

#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace plat {

namespace {

// Lines of that many documents unlike each other are kept per thread, and the fallback fonts
// of that many characters (forgotten all at once beyond it).
constexpr size_t kMaxLines = 64;
constexpr size_t kMaxCharacters = 65536;

// Everything but the characters that the height of a line of one format depends on.
struct LineLayout {
    double scale = 1;
    int dpi = 0;
    QFont defaultFont;
    QSizeF page;
    qreal margin = 0;
    qreal indent = 0;
    Qt::Alignment alignment;
    QTextOption::Flags flags;
    qreal tabStop = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QTextFrameFormat frame;
    QTextBlockFormat block;
    QTextCharFormat blockChar;
    QTextCharFormat run;
    std::optional<QTextListFormat> list;

    bool operator==(const LineLayout&) const = default;
};

// A font by the names that tell it apart.
QString FontName(const QRawFont& font) { return font.familyName() + u'/' + font.styleName(); }

struct MeasuredLine {
    LineLayout layout;
    int height = 0;
    // The format's own font.
    QRawFont font;
    // The fallback fonts the line measured was drawn with besides it, by name, sorted.
    QStringList fallbacks;
};

// What this thread has measured, emptied before the application ends (the fonts in it go
// with it): the heights, with what they depend on, and the fallback font each character a
// format font lacks was drawn with, by the format font's and the fallback's names.
struct Measured {
    std::vector<MeasuredLine> lines;
    std::map<std::pair<QString, char32_t>, QString> fallbackOf;
};

Measured& MeasuredState()
{
    thread_local ThreadCache<Measured> measured;
    return *measured;
}

bool IsPrintableAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return plat::IsPrintableAscii(c.unicode()); });
}

// Characters only (no controls, line or paragraph separators or objects), not only spaces.
bool IsOneRunOfCharacters(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return BreaksCharacterRun(c.unicode()); }) &&
           std::any_of(text.begin(), text.end(), [](QChar c) { return c != u' '; });
}

// The characters of text that font does not hold, each with where it starts in text;
// printable ASCII is checked once, when the font is kept.
std::vector<std::pair<int, char32_t>> Lacking(const QRawFont& font, const QString& text)
{
    std::vector<std::pair<int, char32_t>> lacking;
    if (IsPrintableAscii(text)) return lacking;
    for (int i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair) c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        if (!font.supportsCharacter(c)) lacking.emplace_back(i, c);
        if (pair) ++i;
    }
    return lacking;
}

// The names of the fallback fonts that draw the characters of text that font lacks, sorted,
// as this thread learnt them; nothing when a character was never drawn.
std::optional<QStringList> KnownFallbacks(const QRawFont& font, const QString& text)
{
    const std::vector<std::pair<int, char32_t>> lacking = Lacking(font, text);
    QStringList fallbacks;
    if (lacking.empty()) return fallbacks;
    const std::map<std::pair<QString, char32_t>, QString>& fallbackOf = MeasuredState().fallbackOf;
    const QString name = FontName(font);
    for (const auto& [at, c] : lacking) {
        const auto known = fallbackOf.find({name, c});
        if (known == fallbackOf.end()) return std::nullopt;
        if (!fallbacks.contains(known->second)) fallbacks.append(known->second);
    }
    fallbacks.sort();
    return fallbacks;
}

// Learns the fallback fonts that draw the characters of text that font lacks, laid out in
// format (as the document draws them), and gives their names, sorted; nothing when a
// character is drawn with no font at all.
std::optional<QStringList> LearnFallbacks(const QRawFont& font, const QFont& format, const QString& text)
{
    const std::vector<std::pair<int, char32_t>> lacking = Lacking(font, text);
    QStringList fallbacks;
    if (lacking.empty()) return fallbacks;
    QTextLayout layout(text, format);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::map<std::pair<QString, char32_t>, QString>& fallbackOf = MeasuredState().fallbackOf;
    if (fallbackOf.size() + lacking.size() > kMaxCharacters) fallbackOf.clear();
    const QString name = FontName(font);
    for (const auto& [at, c] : lacking) {
        const QList<QGlyphRun> runs = layout.glyphRuns(at, QChar::requiresSurrogates(c) ? 2 : 1);
        if (runs.size() != 1 || !runs.front().rawFont().isValid()) return std::nullopt;
        const QString fallback = FontName(runs.front().rawFont());
        fallbackOf[{name, c}] = fallback;
        if (!fallbacks.contains(fallback)) fallbacks.append(fallback);
    }
    fallbacks.sort();
    return fallbacks;
}

// Whether the font the layout picks first holds every printable ASCII character, so that no
// character of such a text falls back to another font.
bool HoldsPrintableAscii(const QRawFont& raw)
{
    bool holds = raw.isValid();
    for (char16_t c = u' '; holds && plat::IsPrintableAscii(c); ++c) holds = raw.supportsCharacter(QChar(c));
    return holds;
}

// The layout of a document that lays its text out at dpi on page when the text is one
// unwrapped line of characters in one format; nothing otherwise.
std::optional<LineLayout> UniformLine(QTextDocument* document, double scale, int dpi, const QSizeF& page)
{
    if (page.width() >= 0 || document->blockCount() != 1) return std::nullopt;
    const QTextBlock block = document->begin();
    QTextBlock::iterator run = block.begin();
    if (run.atEnd()) return std::nullopt;
    LineLayout line;
    line.run = run.fragment().charFormat();
    if (!(++run).atEnd() || !IsOneRunOfCharacters(block.text())) return std::nullopt;
    line.scale = scale;
    line.dpi = dpi;
    line.defaultFont = document->defaultFont();
    line.page = page;
    line.margin = document->documentMargin();
    line.indent = document->indentWidth();
    const QTextOption option = document->defaultTextOption();
    line.alignment = option.alignment();
    line.flags = option.flags();
    line.tabStop = option.tabStopDistance();
    line.direction = option.textDirection();
    line.frame = document->rootFrame()->frameFormat();
    line.block = block.blockFormat();
    line.blockChar = block.charFormat();
    if (const QTextList* list = block.textList()) line.list = list->format();
    return line;
}

} // namespace

bool RichEditCtrl::RequestResizeAsEarlierLine(double scale)
{
    Impl& state = State();
    if (!(state.m_eventMask & ENM_REQUESTRESIZE) || !GetSafeHwnd()) return false;
    const std::optional<LineLayout> line = UniformLine(state.m_document.get(), scale, state.m_dpi, state.LayoutPage());
    if (!line) return false;
    const std::vector<MeasuredLine>& lines = MeasuredState().lines;
    const auto like = std::find_if(lines.begin(), lines.end(),
                                   [&line](const MeasuredLine& measured) { return measured.layout == *line; });
    if (like == lines.end()) return false;
    const std::optional<QStringList> fallbacks = KnownFallbacks(like->font, state.m_document->begin().text());
    if (!fallbacks) return false;
    const auto known = std::find_if(like, lines.end(), [&](const MeasuredLine& measured) {
        return measured.fallbacks == *fallbacks && measured.layout == *line;
    });
    if (known == lines.end()) return false;
    const Rect format = state.FormatRect();
    state.SendResize(Rect(format.left, format.top, format.right, format.top + known->height), true);
    return true;
}

void RichEditCtrl::RememberLineHeight(double scale, int height)
{
    const Impl& state = State();
    std::optional<LineLayout> line = UniformLine(state.m_document.get(), scale, state.m_dpi, state.LayoutPage());
    if (!line) return;
    const QFont format = line->run.font().resolve(line->defaultFont);
    QRawFont font = QRawFont::fromFont(format);
    if (!HoldsPrintableAscii(font)) return;
    std::optional<QStringList> fallbacks = LearnFallbacks(font, format, state.m_document->begin().text());
    if (!fallbacks) return;
    std::vector<MeasuredLine>& lines = MeasuredState().lines;
    if (std::any_of(lines.begin(), lines.end(), [&](const MeasuredLine& measured) {
            return measured.layout == *line && measured.fallbacks == *fallbacks;
        }))
        return;
    if (lines.size() >= kMaxLines) lines.erase(lines.begin());
    lines.push_back({std::move(*line), height, std::move(font), std::move(*fallbacks)});
}

} // namespace plat
