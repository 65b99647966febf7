// Lines whose height does not depend on their characters. Qt gives a line the largest
// ascent, descent and leading of the font engines its characters are drawn with; when every
// character is one the format's own font holds, that is the same engine for any of them, so
// a line of such characters in a document like another one's measures as that one did,
// whatever alphabet they are of.
#include "platform/richedit/RichEditCtrl.h"

#include "platform/richedit/RichEditCtrlImpl.h"

#include <QCoreApplication>
#include <QFont>
#include <QRawFont>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>

#include <algorithm>
#include <optional>
#include <vector>

namespace plat {

namespace {

constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kLastPrintable = 0x7E;
// Lines of that many documents unlike each other are kept per thread.
constexpr size_t kMaxLines = 64;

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

struct MeasuredLine {
    LineLayout layout;
    int height = 0;
    // The format's own font, which holds every character of the line measured.
    QRawFont font;
};

// The heights measured on this thread, with what they depend on; emptied before the
// application ends (the fonts in them go with it).
std::vector<MeasuredLine>& MeasuredLines()
{
    thread_local std::vector<MeasuredLine> lines;
    thread_local const bool emptiedAtTheEnd = [] {
        qAddPostRoutine([] { MeasuredLines().clear(); });
        return true;
    }();
    static_cast<void>(emptiedAtTheEnd);
    return lines;
}

bool IsPrintableAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= kFirstPrintable && c.unicode() <= kLastPrintable; });
}

// Characters only (no controls, line or paragraph separators or objects), not only spaces.
bool IsOneRunOfCharacters(const QString& text)
{
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) {
                            const char16_t u = c.unicode();
                            return u < kFirstPrintable || (u > kLastPrintable && u < 0xa0) || u == 0x2028 ||
                                   u == 0x2029 || u == 0xfffc;
                        }) &&
           std::any_of(text.begin(), text.end(), [](QChar c) { return c != u' '; });
}

// Whether font draws every character of text itself; printable ASCII is checked once, when
// the font is kept.
bool HoldsEvery(const QRawFont& font, const QString& text)
{
    if (IsPrintableAscii(text)) return true;
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.begin(), characters.end(), [&font](uint c) { return font.supportsCharacter(c); });
}

// Whether the font the layout picks first holds every printable ASCII character, so that no
// character of such a text falls back to another font.
bool HoldsPrintableAscii(const QRawFont& raw)
{
    bool holds = raw.isValid();
    for (char16_t c = kFirstPrintable; holds && c <= kLastPrintable; ++c) holds = raw.supportsCharacter(QChar(c));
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
    const std::vector<MeasuredLine>& lines = MeasuredLines();
    const auto known = std::find_if(lines.begin(), lines.end(),
                                    [&line](const MeasuredLine& measured) { return measured.layout == *line; });
    if (known == lines.end() || !HoldsEvery(known->font, state.m_document->begin().text())) return false;
    const Rect format = state.FormatRect();
    state.SendResize(Rect(format.left, format.top, format.right, format.top + known->height), true);
    return true;
}

void RichEditCtrl::RememberLineHeight(double scale, int height)
{
    const Impl& state = State();
    std::optional<LineLayout> line = UniformLine(state.m_document.get(), scale, state.m_dpi, state.LayoutPage());
    if (!line) return;
    QRawFont font = QRawFont::fromFont(line->run.font().resolve(line->defaultFont));
    if (!HoldsPrintableAscii(font) || !HoldsEvery(font, state.m_document->begin().text())) return;
    std::vector<MeasuredLine>& lines = MeasuredLines();
    if (std::any_of(lines.begin(), lines.end(),
                    [&line](const MeasuredLine& measured) { return measured.layout == *line; }))
        return;
    if (lines.size() >= kMaxLines) lines.erase(lines.begin());
    lines.push_back({std::move(*line), height, std::move(font)});
}

} // namespace plat
