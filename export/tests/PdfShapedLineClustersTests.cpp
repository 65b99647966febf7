// The characters each glyph of a shaped line shows are read from the shaper's clusters; they
// must be exactly those Qt names when asked for the glyphs of each character alone, over
// text whose clusters are not one character to one glyph: ligatures, marks, surrogate pairs,
// both directions in one line (also with marks that embed, override or isolate directions,
// and brackets), fonts standing in for the run's face, several runs, tabs, and a line long
// enough that Qt cuts its script items.

#include "export/pdf/PdfInstalledFont.h"
#include "export/pdf/PdfShapedLine.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct DrawnGlyph {
    QString family;
    uint32_t glyph = 0;
    double x = 0;
    double y = 0;
    std::u32string text;
    bool operator==(const DrawnGlyph&) const = default;
};

void PrintTo(const DrawnGlyph& glyph, std::ostream* out)
{
    *out << glyph.family.toStdString() << " #" << glyph.glyph << " at " << glyph.x << "," << glyph.y << " \""
         << QString::fromStdU32String(glyph.text).toStdString() << "\"";
}

std::vector<DrawnGlyph> Flattened(const pdf::ShapedLine& line)
{
    std::vector<DrawnGlyph> glyphs;
    for (const pdf::ShapedPiece& piece : line.pieces)
        for (const pdf::ShapedGlyph& glyph : piece.glyphs)
            glyphs.push_back({piece.font.familyName(), glyph.glyph, glyph.x, glyph.y, glyph.text});
    return glyphs;
}

// The line laid out as the shaper lays it out, its glyphs found by asking Qt for each
// character's glyphs in turn: every glyph once (found again by font, number and place), with
// the characters it was named for; a character with several glyphs reads back from the first.
std::vector<DrawnGlyph> AskedCharacterByCharacter(const std::vector<pdf::LineRun>& runs, bool rightToLeft)
{
    constexpr double kScale = 64;
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const pdf::LineRun& run : runs) {
        QFont font = pdf::ResolveInstalledFont(run.face, run.bold, run.italic).font;
        font.setPixelSize(static_cast<int>(run.size * kScale));
        const QString part = QString::fromStdString(run.text);
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(text.size());
        range.length = static_cast<int>(part.size());
        range.format.setFont(font);
        formats.append(range);
        text += part;
    }
    QTextLayout layout(text, formats.front().format.font());
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();

    struct Found {
        QRawFont font;
        uint32_t glyph;
        QPointF position;
        std::vector<qsizetype> characters;
        bool rightToLeft;
    };
    std::vector<Found> found;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at].isLowSurrogate()) continue;
        const int length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        for (const QGlyphRun& run : line.glyphRuns(static_cast<int>(at), length)) {
            for (qsizetype k = 0; k < run.glyphIndexes().size(); ++k) {
                const uint32_t glyph = run.glyphIndexes()[k];
                const QPointF position = run.positions()[k];
                const auto same = std::find_if(found.begin(), found.end(), [&](const Found& f) {
                    return f.font == run.rawFont() && f.glyph == glyph && f.position == position;
                });
                if (same == found.end()) {
                    found.push_back({run.rawFont(), glyph, position, {at}, run.isRightToLeft()});
                } else if (same->characters.back() != at) {
                    same->characters.push_back(at);
                }
            }
        }
    }
    std::vector<bool> shown(static_cast<size_t>(text.size()), false);
    std::vector<DrawnGlyph> glyphs;
    const double left = line.naturalTextRect().left();
    const double baseline = line.y() + line.ascent();
    for (const Found& f : found) {
        QString characters;
        for (const qsizetype at : f.characters) {
            if (shown[static_cast<size_t>(at)]) continue;
            shown[static_cast<size_t>(at)] = true;
            characters += text.mid(at, text[at].isHighSurrogate() ? 2 : 1);
        }
        std::u32string drawn = characters.toStdU32String();
        if (f.rightToLeft) std::reverse(drawn.begin(), drawn.end());
        glyphs.push_back({f.font.familyName(), f.glyph, (f.position.x() - left) / kScale,
                          (f.position.y() - baseline) / kScale, drawn});
    }
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const DrawnGlyph& a, const DrawnGlyph& b) { return a.x < b.x; });
    return glyphs;
}

// Arabic words (one with a lam-alef), with or without a number after every third, up to
// the given length.
std::string ArabicWords(int characters, bool numbers)
{
    const QString words[] = {QStringLiteral("سلام "), QStringLiteral("عليكم "), QStringLiteral("بالعالم "),
                             numbers ? QStringLiteral("12 ") : QStringLiteral("في ")};
    QString text;
    for (size_t i = 0; text.size() < characters; ++i) text += words[i % std::size(words)];
    text.truncate(characters);
    return text.toStdString();
}

std::vector<pdf::LineRun> InArial(const std::string& utf8) { return {{"Arial", false, false, 10, utf8}}; }

TEST(PdfShapedLine, EachGlyphShowsTheCharactersQtNamesItFor)
{
    const struct {
        const char* what;
        std::vector<pdf::LineRun> runs;
        bool rightToLeft;
    } cases[] = {
        {"lam-alef ligatures", InArial("سلام عليكم لا"), true},
        {"Arabic marks, a shadda with its vowel", InArial("مُحَمَّدٌ كَتَبَ"), true},
        {"Hebrew points", InArial("שָׁלוֹם עוֹלָם"), true},
        {"Persian with a zero-width non-joiner", InArial("می‌خواهم"), true},
        {"Latin letters with combining accents", InArial("cafe\u0301 n\u0303o office"), false},
        {"a lone combining mark first", InArial("\u0301abc"), false},
        {"surrogate pairs", InArial("a \U0001D400\U0001D401 \U0001F600 b"), false},
        {"both directions in a left-to-right line", InArial("Name: محمد علي 42 and עברית 7."), false},
        {"both directions in a right-to-left line", InArial("محمد (Ali) 42، שלום x"), true},
        // Qt reads the direction marks and mirrors brackets with its own bidi algorithm.
        {"embeddings, overrides, isolates and brackets in a left-to-right line",
         InArial("a \u202Bשלום 12 (x) \u202C b \u2067עברית [7]\u2069 c "
                 "\u202Aabc سلام\u202C {d} \u202Eabc\u202C \u2068محمد (٤٢)\u2069"),
         false},
        {"embeddings, overrides, isolates and brackets in a right-to-left line",
         InArial("سلام \u202Aabc (12) \u202C عليكم \u2066x [שלום]\u2069 "
                 "\u2068 42\u2069 \u202Dabc אב\u202C (محمد [٣]) \u202B 7 \u202C."),
         true},
        {"a tab and a soft hyphen", InArial("co\u00ADop\tسلام"), false},
        {"several runs and faces",
         {{"Arial", false, false, 10, "abc "},
          {"Times New Roman", true, false, 12, "سلام عليكم"},
          {"Courier New", false, true, 9, " xyz 42"}},
         true},
        // Qt cuts a script item after 4,096 characters: here between the seen and the
        // lam of a word whose lam and alef make one glyph when not cut apart.
        {"a line longer than a script item", InArial("ب " + ArabicWords(4200, false)), true},
        {"a long line changing direction often", InArial(ArabicWords(600, true)), true},
        {"a long line in one direction", InArial(std::string(4100, 'a') + "bc fi"), false},
    };
    for (const auto& c : cases) {
        const std::vector<DrawnGlyph> shaped = Flattened(pdf::ShapeLine(c.runs, c.rightToLeft));
        const std::vector<DrawnGlyph> expected = AskedCharacterByCharacter(c.runs, c.rightToLeft);
        ASSERT_EQ(shaped.size(), expected.size()) << c.what;
        for (size_t i = 0; i < shaped.size(); ++i) EXPECT_EQ(shaped[i], expected[i]) << c.what << ", glyph " << i;
    }
}

} // namespace
