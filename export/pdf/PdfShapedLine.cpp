#include "export/pdf/PdfShapedLine.h"

#include "export/pdf/PdfInstalledFont.h"

#include <QGlyphRun>
#include <QHashFunctions>
#include <QList>
#include <QPointF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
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
    std::vector<QString> ownFamilies;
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
        layout.ownFamilies.push_back(QRawFont::fromFont(font).familyName());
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
    size_t operator()(const GlyphKey& key) const
    {
        return qHashMulti(0, key.font, key.glyph, key.x, key.y);
    }
};

// Every glyph of the line once, with the characters it shows: Qt hands out the glyphs of
// a range of characters, so each character's own glyphs are asked for in turn; a glyph
// several characters share (a ligature) is found again by its identity.
std::vector<Glyph> GlyphsOf(const QTextLine& line, const QString& text, std::vector<QRawFont>& fonts)
{
    std::vector<Glyph> glyphs;
    std::unordered_map<GlyphKey, size_t, GlyphKeyHash> seen;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at].isLowSurrogate()) continue;
        const int length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        for (const QGlyphRun& run : line.glyphRuns(static_cast<int>(at), length)) {
            auto found = std::find(fonts.begin(), fonts.end(), run.rawFont());
            if (found == fonts.end()) found = fonts.insert(fonts.end(), run.rawFont());
            const auto font = static_cast<size_t>(found - fonts.begin());
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype k = 0; k < indexes.size() && k < positions.size(); ++k) {
                const GlyphKey key{font, indexes[k], positions[k].x(), positions[k].y()};
                const auto [same, added] = seen.try_emplace(key, glyphs.size());
                if (added) {
                    glyphs.push_back({font, indexes[k], positions[k], {at}, run.isRightToLeft()});
                } else if (glyphs[same->second].characters.back() != at) {
                    glyphs[same->second].characters.push_back(at);
                }
            }
        }
    }
    return glyphs;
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
    std::vector<Glyph> glyphs = GlyphsOf(line, prepared.text, fonts);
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
            piece.ownFace = piece.font.familyName() == prepared.ownFamilies[run];
            shaped.pieces.push_back(std::move(piece));
        }
        shaped.pieces.back().glyphs.push_back({static_cast<uint16_t>(glyph.glyph), (glyph.position.x() - left) / kScale,
                                               (glyph.position.y() - baseline) / kScale, texts[i]});
    }
    shaped.width = line.naturalTextWidth() / kScale;
    return shaped;
}

} // namespace pdf
