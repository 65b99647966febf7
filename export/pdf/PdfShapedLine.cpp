#include "export/pdf/PdfShapedLine.h"

#include "export/pdf/PdfBidiLevels.h"
#include "export/pdf/PdfInstalledFont.h"
#include "export/pdf/PdfReshapedRun.h"

#include <QGlyphRun>
#include <QHashFunctions>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QStringView>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace pdf {

namespace {

// Fonts are laid out this many times larger than their size in points, so glyph places keep
// their fractions (Qt places glyphs in 64ths of a pixel).
constexpr double kScale = 64;

struct Glyph {
    size_t font = 0; // index into the line's fonts
    uint32_t glyph = 0;
    QPointF position;
    std::vector<qsizetype> characters; // UTF-16 indexes, ascending
    bool rightToLeft = false;
};

struct Layout {
    QString text;
    std::vector<size_t> runOf; // of every UTF-16 index
    QList<QTextLayout::FormatRange> formats;
    std::vector<QRawFont> ownFonts; // of every run: its face's own font, drawing what it has
};

Layout Prepare(const std::vector<LineRun>& runs)
{
    Layout layout;
    for (size_t i = 0; i < runs.size(); ++i) {
        const QString text = QString::fromStdString(runs[i].text);
        QFont font = ResolveInstalledFont(runs[i].face, runs[i].bold, runs[i].italic).font;
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(runs[i].size * kScale))));
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(layout.text.size());
        range.length = static_cast<int>(text.size());
        range.format.setFont(font);
        layout.formats.append(range);
        layout.ownFonts.push_back(QRawFont::fromFont(font));
        layout.text += text;
        layout.runOf.insert(layout.runOf.end(), static_cast<size_t>(text.size()), i);
    }
    return layout;
}

// A glyph's identity on the line: the same glyph of the same font at the same place.
struct GlyphKey {
    size_t font = 0;
    uint32_t glyph = 0;
    double x = 0;
    double y = 0;
    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& key) const { return qHashMulti(0, key.font, key.glyph, key.x, key.y); }
};

// Every glyph of the line once, with the characters it shows, gathered as Qt names the
// glyphs of each character in turn: a glyph several characters share (a ligature) is found
// again by its identity.
class GlyphCollector {
public:
    explicit GlyphCollector(std::vector<QRawFont>& fonts) : m_fonts(fonts) {}

    size_t FontIndex(const QRawFont& font)
    {
        auto found = std::find(m_fonts.begin(), m_fonts.end(), font);
        if (found == m_fonts.end()) found = m_fonts.insert(m_fonts.end(), font);
        return static_cast<size_t>(found - m_fonts.begin());
    }

    void Add(qsizetype character, size_t font, uint32_t glyph, QPointF position, bool rightToLeft)
    {
        const auto [same, added] = m_seen.try_emplace({font, glyph, position.x(), position.y()}, m_glyphs.size());
        if (added) {
            m_glyphs.push_back({font, glyph, position, {character}, rightToLeft});
        } else if (m_glyphs[same->second].characters.back() != character) {
            m_glyphs[same->second].characters.push_back(character);
        }
    }

    std::vector<Glyph> Take() { return std::move(m_glyphs); }

private:
    std::vector<QRawFont>& m_fonts;
    std::vector<Glyph> m_glyphs;
    std::unordered_map<GlyphKey, size_t, GlyphKeyHash> m_seen;
};

// The characters' UTF-16 length as Qt is asked for them: a surrogate pair goes as one.
qsizetype UnitsAt(const QString& text, qsizetype at)
{
    return text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
}

// Asks Qt for the glyphs of each character of a range in turn. Exact for any text, but Qt
// walks the character's whole script item for each answer.
void AddByCharacters(const QTextLine& line, const QString& text, qsizetype from, qsizetype to, GlyphCollector& glyphs)
{
    for (qsizetype at = from; at < to; ++at) {
        if (text[at].isLowSurrogate()) continue;
        for (const QGlyphRun& run : line.glyphRuns(static_cast<int>(at), static_cast<int>(UnitsAt(text, at)))) {
            const size_t font = glyphs.FontIndex(run.rawFont());
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype k = 0; k < indexes.size() && k < positions.size(); ++k)
                glyphs.Add(at, font, indexes[k], positions[k], run.isRightToLeft());
        }
    }
}

// One of Qt's glyph runs with the characters it draws and, for each of their UTF-16 units,
// the first glyph (in typing order) of the cluster the unit belongs to.
struct MatchedRun {
    const QGlyphRun* run = nullptr;
    qsizetype from = 0;
    qsizetype to = 0;
    std::vector<uint32_t> firstGlyph;
};

// The first glyph of every UTF-16 unit from the shaper's clusters, worked out as Qt's layout
// does: a unit inside a cluster belongs to the cluster it is in.
std::vector<uint32_t> FirstGlyphs(const std::vector<uint32_t>& clusters, size_t length)
{
    std::vector<uint32_t> first(length, 0);
    size_t unit = 0;
    uint32_t lastCluster = ~0u;
    uint32_t lastGlyph = 0;
    for (uint32_t i = 0; i < clusters.size(); ++i) {
        if (clusters[i] == lastCluster) continue;
        while (lastCluster++ < clusters[i] && unit < length) first[unit++] = lastGlyph;
        lastGlyph = i;
        lastCluster = clusters[i];
    }
    while (unit < length) first[unit++] = lastGlyph;
    return first;
}

// Qt draws a character in the run face's own font when that has it, else in the first font
// standing in for it that has it; a zero-width joiner or non-joiner right after a character
// drawn by a stand-in stays with that font, if it has it, so that the two still join.
bool DrawnBy(char32_t character, bool afterOneOfItsOwn, const QRawFont& font, const QRawFont& own)
{
    if (font == own) return font.supportsCharacter(character);
    const bool joiner = character == 0x200C || character == 0x200D;
    if (joiner && afterOneOfItsOwn) return font.supportsCharacter(character);
    return !own.supportsCharacter(character) && font.supportsCharacter(character);
}

// Qt keeps a run's glyphs in typing order whichever way they are drawn.
bool SameGlyphs(const std::vector<uint32_t>& shaped, const QList<quint32>& drawn)
{
    return std::equal(shaped.begin(), shaped.end(), drawn.begin(), drawn.end());
}

// The characters from `from` on that a glyph run draws, found by the fonts that have them
// and proven by shaping them again into exactly the run's glyphs; nothing if they are not.
std::optional<MatchedRun> MatchRun(const QGlyphRun& run, const QString& text, qsizetype from, qsizetype to,
                                   const QRawFont& own)
{
    const QRawFont font = run.rawFont();
    qsizetype end = from;
    while (end < to) {
        const bool pair = text[end].isHighSurrogate() && end + 1 < to && text[end + 1].isLowSurrogate();
        const char32_t character = pair ? QChar::surrogateToUcs4(text[end], text[end + 1]) : text[end].unicode();
        if (!DrawnBy(character, end > from, font, own)) break;
        end += pair ? 2 : 1;
    }
    if (end == from) return std::nullopt;
    const QList<quint32> drawn = run.glyphIndexes();
    ReshapedRun shaped = ReshapeRun(font, QStringView(text).sliced(from, end - from), run.isRightToLeft());
    const auto count = static_cast<size_t>(drawn.size());
    // Qt ends a script item after so many characters, and with it the run: the run then
    // draws the characters up to a place between its last glyph's first character and the
    // next glyph's (shaped apart, a ligature across that place falls apart).
    if (!SameGlyphs(shaped.glyphs, drawn) && count > 0 && shaped.glyphs.size() > count) {
        const qsizetype last = from + shaped.clusters[count - 1];
        const qsizetype next = from + shaped.clusters[count];
        for (qsizetype cut = last + 1; cut <= next && !SameGlyphs(shaped.glyphs, drawn); ++cut) {
            shaped = ReshapeRun(font, QStringView(text).sliced(from, cut - from), run.isRightToLeft());
            end = cut;
        }
    }
    if (!SameGlyphs(shaped.glyphs, drawn)) return std::nullopt;
    return MatchedRun{&run, from, end, FirstGlyphs(shaped.clusters, static_cast<size_t>(end - from))};
}

// Adds each character's glyphs of a matched run as Qt names them for the character alone:
// the glyphs from its cluster's first to the next character's first (at least its
// cluster's first).
void AddMatched(const MatchedRun& matched, const QString& text, GlyphCollector& glyphs)
{
    const size_t font = glyphs.FontIndex(matched.run->rawFont());
    const bool rightToLeft = matched.run->isRightToLeft();
    const QList<quint32> indexes = matched.run->glyphIndexes();
    const QList<QPointF> positions = matched.run->positions();
    const auto count = static_cast<size_t>(std::min(indexes.size(), positions.size()));
    const qsizetype length = matched.to - matched.from;
    for (qsizetype at = matched.from; at < matched.to; ++at) {
        if (text[at].isLowSurrogate()) continue;
        const qsizetype last = std::min(at + UnitsAt(text, at), matched.to) - 1 - matched.from;
        const size_t first = matched.firstGlyph[static_cast<size_t>(at - matched.from)];
        const size_t next = last + 1 < length ? matched.firstGlyph[static_cast<size_t>(last + 1)] : count;
        const size_t end = std::min(std::max<size_t>(matched.firstGlyph[static_cast<size_t>(last)] + 1, next), count);
        for (size_t k = first; k < end; ++k)
            glyphs.Add(at, font, indexes[static_cast<qsizetype>(k)], positions[static_cast<qsizetype>(k)], rightToLeft);
    }
}

// Adds a range whose glyph runs all go one way, so that they follow the characters in
// order (backwards for right to left): each run is matched to its characters, or if any
// run is not, the range is asked for character by character.
void AddOneWay(const QTextLine& line, const QString& text, qsizetype from, qsizetype to, const QList<QGlyphRun>& runs,
               const QRawFont& own, GlyphCollector& glyphs)
{
    if (runs.isEmpty()) return;
    const bool rightToLeft = runs.front().isRightToLeft();
    std::vector<MatchedRun> matched;
    qsizetype at = from;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        std::optional<MatchedRun> run = MatchRun(runs[rightToLeft ? runs.size() - 1 - i : i], text, at, to, own);
        if (!run) return AddByCharacters(line, text, from, to, glyphs);
        at = run->to;
        matched.push_back(std::move(*run));
    }
    if (at != to) return AddByCharacters(line, text, from, to, glyphs);
    for (const MatchedRun& run : matched) AddMatched(run, text, glyphs);
}

bool OneWay(const QList<QGlyphRun>& runs)
{
    return std::all_of(runs.begin(), runs.end(),
                       [&](const QGlyphRun& run) { return run.isRightToLeft() == runs.front().isRightToLeft(); });
}

QList<QGlyphRun> RunsOf(const QTextLine& line, qsizetype from, qsizetype to)
{
    return line.glyphRuns(static_cast<int>(from), static_cast<int>(to - from));
}

// Whether text certainly goes both ways: it has right-to-left letters and left-to-right
// letters or digits (which always take a level of their own), and no marks that embed or
// override directions.
bool SurelyBothWays(QStringView text)
{
    bool rightToLeft = false;
    bool leftToRight = false;
    for (const char32_t character : text.toUcs4()) {
        switch (QChar::direction(character)) {
        case QChar::DirR:
        case QChar::DirAL: rightToLeft = true; break;
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirAN: leftToRight = true; break;
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI: return false;
        default: break;
        }
    }
    return rightToLeft && leftToRight;
}

// Below this many characters a range that goes both ways is asked for character by
// character: searching where its direction changes would cost more questions.
constexpr qsizetype kSearchedRange = 256;

// Adds a range of one run of the line in pieces that go one way. Where the direction
// changes is searched for by doubling steps, then halving, each asking Qt for one range:
// for stretches of a few characters that costs about as many questions as asking
// character by character, for longer ones far fewer.
void AddRange(const QTextLine& line, const QString& text, qsizetype from, qsizetype to, const QRawFont& own,
              GlyphCollector& glyphs)
{
    const bool searched = to - from >= kSearchedRange;
    if (!searched && SurelyBothWays(QStringView(text).sliced(from, to - from)))
        return AddByCharacters(line, text, from, to, glyphs);
    QList<QGlyphRun> runs = RunsOf(line, from, to);
    if (OneWay(runs)) return AddOneWay(line, text, from, to, runs, own, glyphs);
    if (!searched) return AddByCharacters(line, text, from, to, glyphs);
    while (from < to) {
        qsizetype oneWay = from + 1;
        runs = RunsOf(line, from, oneWay);
        qsizetype mixed = to + 1; // not found yet
        for (qsizetype step = 1; oneWay < to; step *= 2) {
            const qsizetype probe = std::min(oneWay + step, to);
            QList<QGlyphRun> probed = RunsOf(line, from, probe);
            if (!OneWay(probed)) {
                mixed = probe;
                break;
            }
            oneWay = probe;
            runs = std::move(probed);
        }
        while (mixed <= to && mixed - oneWay > 1) {
            const qsizetype middle = oneWay + (mixed - oneWay) / 2;
            QList<QGlyphRun> probed = RunsOf(line, from, middle);
            if (OneWay(probed)) {
                oneWay = middle;
                runs = std::move(probed);
            } else {
                mixed = middle;
            }
        }
        AddOneWay(line, text, from, oneWay, runs, own, glyphs);
        from = oneWay;
    }
}

// A stretch of one run of the line whose characters share one bidi level, so that its glyphs
// go one way and follow one another as its characters do.
struct Stretch {
    qsizetype from = 0;
    qsizetype to = 0;
    uint8_t level = 0;
    size_t run = 0;
};

// The range cut wherever the run or the level changes.
std::vector<Stretch> StretchesOf(const Layout& layout, const std::vector<uint8_t>& levels, qsizetype from, qsizetype to)
{
    std::vector<Stretch> stretches;
    for (qsizetype at = from; at < to;) {
        const auto index = static_cast<size_t>(at);
        Stretch stretch{at, at + 1, levels[index], layout.runOf[index]};
        while (stretch.to < to && levels[static_cast<size_t>(stretch.to)] == stretch.level &&
               layout.runOf[static_cast<size_t>(stretch.to)] == stretch.run)
            ++stretch.to;
        stretches.push_back(stretch);
        at = stretch.to;
    }
    return stretches;
}

// Matches Qt's glyph runs of the stretches, asked for once: they come left to right, as the
// stretches are drawn, so the stretches drawn one after the other going the same way take
// the glyph runs that follow one another going that way, in typing order. Nothing if any
// run does not match (Qt's levels differ from ICU's, or a run does not reshape into its
// glyphs).
std::optional<std::vector<MatchedRun>> MatchAll(const QList<QGlyphRun>& runs, const Layout& layout,
                                                const std::vector<Stretch>& stretches)
{
    std::vector<uint8_t> levels;
    for (const Stretch& stretch : stretches) levels.push_back(stretch.level);
    const std::vector<int32_t> drawn = VisualOrder(levels);
    const auto stretchAt = [&](size_t i) -> const Stretch& { return stretches[static_cast<size_t>(drawn[i])]; };
    std::vector<MatchedRun> matched;
    qsizetype next = 0; // the first glyph run not taken yet
    for (size_t first = 0; first < drawn.size();) {
        const bool rightToLeft = stretchAt(first).level % 2 != 0;
        size_t last = first + 1;
        while (last < drawn.size() && (stretchAt(last).level % 2 != 0) == rightToLeft) ++last;
        qsizetype end = next;
        while (end < runs.size() && runs[end].isRightToLeft() == rightToLeft) ++end;
        const qsizetype count = end - next;
        qsizetype taken = 0;
        for (size_t i = 0; i < last - first; ++i) {
            const Stretch& stretch = stretchAt(rightToLeft ? last - 1 - i : first + i);
            for (qsizetype at = stretch.from; at < stretch.to;) {
                if (taken == count) return std::nullopt;
                const QGlyphRun& run = runs[rightToLeft ? end - 1 - taken : next + taken];
                ++taken;
                std::optional<MatchedRun> one =
                    MatchRun(run, layout.text, at, stretch.to, layout.ownFonts[stretch.run]);
                if (!one) return std::nullopt;
                at = one->to;
                matched.push_back(std::move(*one));
            }
        }
        if (taken != count) return std::nullopt;
        next = end;
        first = last;
    }
    if (next != runs.size()) return std::nullopt;
    return matched;
}

// Adds a range of the line with no characters laid out apart. Qt is asked once for the whole
// range's glyphs and each glyph run matched to the characters it draws, by the levels ICU
// gives them; where that fails, Qt is asked for each stretch alone.
void AddStretches(const QTextLine& line, const Layout& layout, const std::vector<uint8_t>& levels, qsizetype from,
                  qsizetype to, GlyphCollector& glyphs)
{
    const std::vector<Stretch> stretches = StretchesOf(layout, levels, from, to);
    const QList<QGlyphRun> runs = RunsOf(line, from, to);
    if (std::optional<std::vector<MatchedRun>> matched = MatchAll(runs, layout, stretches)) {
        // Added in typing order, as each character's glyphs are named when asked in turn.
        std::sort(matched->begin(), matched->end(),
                  [](const MatchedRun& a, const MatchedRun& b) { return a.from < b.from; });
        for (const MatchedRun& run : *matched) AddMatched(run, layout.text, glyphs);
        return;
    }
    for (const Stretch& stretch : stretches)
        AddRange(line, layout.text, stretch.from, stretch.to, layout.ownFonts[stretch.run], glyphs);
}

// Characters Qt lays out apart from their neighbours: tabs and objects (which have no
// glyphs) and the characters that end a line.
bool LaidOutApart(QChar character)
{
    return character.unicode() < 0x20 || character == QChar::LineSeparator || character == QChar::ParagraphSeparator ||
           character == QChar::ObjectReplacementCharacter;
}

std::vector<Glyph> GlyphsOf(const QTextLine& line, const Layout& layout, bool rightToLeft, std::vector<QRawFont>& fonts)
{
    GlyphCollector glyphs(fonts);
    const QString& text = layout.text;
    const std::vector<uint8_t> levels = BidiLevels(text, rightToLeft);
    const qsizetype end = std::min<qsizetype>(text.size(), line.textStart() + line.textLength());
    for (qsizetype from = line.textStart(); from < end;) {
        qsizetype to = from + 1;
        if (LaidOutApart(text[from])) {
            AddByCharacters(line, text, from, to, glyphs);
        } else {
            while (to < end && !LaidOutApart(text[to])) ++to;
            AddStretches(line, layout, levels, from, to, glyphs);
        }
        from = to;
    }
    return glyphs.Take();
}

} // namespace

ShapedLine ShapeLine(const std::vector<LineRun>& runs, bool rightToLeft)
{
    ShapedLine shaped;
    const Layout prepared = Prepare(runs);
    if (prepared.text.isEmpty()) return shaped;

    QTextLayout layout(prepared.text, prepared.formats.front().format.font());
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.setFormats(prepared.formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) return shaped;
    layout.endLayout();

    std::vector<QRawFont> fonts;
    std::vector<Glyph> glyphs = GlyphsOf(line, prepared, rightToLeft, fonts);
    // A character shown by several glyphs reads back once, from the first of them.
    std::vector<bool> shown(static_cast<size_t>(prepared.text.size()), false);
    std::vector<std::u32string> texts;
    for (const Glyph& glyph : glyphs) {
        QString text;
        for (const qsizetype at : glyph.characters) {
            if (shown[static_cast<size_t>(at)]) continue;
            shown[static_cast<size_t>(at)] = true;
            text += prepared.text.mid(at, prepared.text[at].isHighSurrogate() ? 2 : 1);
        }
        std::u32string characters = text.toStdU32String();
        // Readers put text drawn right to left back in typing order character by character,
        // so the characters of one right-to-left glyph (a ligature, a letter with its
        // points) go in the order they are drawn.
        if (glyph.rightToLeft) std::reverse(characters.begin(), characters.end());
        texts.push_back(std::move(characters));
    }
    std::vector<size_t> order(glyphs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return glyphs[a].position.x() < glyphs[b].position.x(); });

    const double left = line.naturalTextRect().left();
    const double baseline = line.y() + line.ascent();
    for (const size_t i : order) {
        const Glyph& glyph = glyphs[i];
        const size_t run = prepared.runOf[static_cast<size_t>(glyph.characters.front())];
        if (shaped.pieces.empty() || shaped.pieces.back().run != run ||
            shaped.pieces.back().font != fonts[glyph.font]) {
            ShapedPiece piece;
            piece.run = run;
            piece.font = fonts[glyph.font];
            piece.ownFace = piece.font.familyName() == prepared.ownFonts[run].familyName();
            shaped.pieces.push_back(std::move(piece));
        }
        shaped.pieces.back().glyphs.push_back({static_cast<uint16_t>(glyph.glyph), (glyph.position.x() - left) / kScale,
                                               (glyph.position.y() - baseline) / kScale, texts[i]});
    }
    shaped.width = line.naturalTextWidth() / kScale;
    return shaped;
}

} // namespace pdf
