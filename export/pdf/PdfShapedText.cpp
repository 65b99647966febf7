#include "export/pdf/PdfShapedText.h"

#include "export/pdf/PdfFontList.h"
#include "export/pdf/PdfNumbers.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <cmath>

namespace pdf {

namespace {

// A text-space length: three decimals, never "-0.000".
std::string Number(double value)
{
    const std::string text = Fixed(value, 3);
    return text == "-0.000" ? "0.000" : text;
}

// Each glyph's width in thousandths of an em, from the font's own design.
std::vector<int> Advances(const QRawFont& font, const std::vector<ShapedGlyph>& glyphs)
{
    QList<quint32> indexes;
    for (const ShapedGlyph& glyph : glyphs) indexes.append(glyph.glyph);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
    std::vector<int> widths(glyphs.size(), 0);
    const double em = font.pixelSize();
    for (qsizetype i = 0; i < advances.size() && em > 0; ++i)
        widths[static_cast<size_t>(i)] = static_cast<int>(std::lround(advances[i].x() * 1000 / em));
    return widths;
}

class Writer {
public:
    explicit Writer(PdfFontList& fonts) : m_fonts(fonts) {}

    // Moves the text line's origin to a glyph's place (x right, y down from the baseline).
    void MoveTo(double x, double y)
    {
        const double dx = x - m_x, dy = -y - m_y;
        if (Number(dx) != "0.000" || Number(dy) != "0.000") m_ops += Number(dx) + " " + Number(dy) + " Td\r\n";
        m_x = x;
        m_y = -y;
    }

    // Glyphs of an embeddable font, one array of codes and place adjustments per baseline.
    void Shaped(const ShapedPiece& piece, const LineRun& run, const std::string& font, const std::string& colour)
    {
        const int size = run.size;
        const std::vector<int> advances = Advances(piece.font, piece.glyphs);
        const int index = m_fonts.UseShaped(font, run.bold, run.italic, piece.font);
        const std::string head = "/F" + std::to_string(index) + " " + std::to_string(size) + " Tf " + colour;
        for (size_t k = 0; k < piece.glyphs.size();) {
            const double baseline = piece.glyphs[k].y;
            MoveTo(piece.glyphs[k].x, baseline);
            double pen = piece.glyphs[k].x;
            std::string array;
            bool inString = false;
            for (; k < piece.glyphs.size() && piece.glyphs[k].y == baseline; ++k) {
                const ShapedGlyph& glyph = piece.glyphs[k];
                // A reader moves each glyph on by its width; the rest of the gap is the adjustment.
                const long adjust = std::lround((pen - glyph.x) * 1000 / size);
                if (adjust != 0) {
                    array += (inString ? "> " : "") + std::to_string(adjust) + " ";
                    inString = false;
                    pen -= adjust * size / 1000.0;
                }
                if (!inString) array += "<";
                inString = true;
                array += m_fonts.ShapedCode(index, glyph.glyph, glyph.text, advances[k]);
                pen += advances[k] * size / 1000.0;
            }
            m_ops += head + "[" + array + (inString ? ">" : "") + "] TJ\r\n";
        }
    }

    // Glyphs of a font that cannot be embedded: their characters in the run's composite
    // fonts, which show them as their own faces or the outline fonts drawing in their stead
    // can; glyphs none of those has become pictures over their characters, written unseen.
    void Characters(const ShapedPiece& piece, const LineRun& run, const std::string& colour,
                    std::vector<GlyphPicture>& pictures)
    {
        const auto outlined = [&](const ShapedGlyph& glyph) {
            return !glyph.text.empty() && m_fonts.DrawsWithOutlines(run.face, run.bold, run.italic, glyph.text);
        };
        for (size_t k = 0; k < piece.glyphs.size();) {
            const bool outline = outlined(piece.glyphs[k]);
            std::u32string text;
            size_t end = k;
            for (; end < piece.glyphs.size() && outlined(piece.glyphs[end]) == outline; ++end) {
                text += piece.glyphs[end].text;
                if (!outline)
                    pictures.push_back(
                        {piece.font, piece.glyphs[end].glyph, piece.glyphs[end].x, piece.glyphs[end].y, run.size});
            }
            MoveTo(piece.glyphs[k].x, piece.glyphs[k].y);
            k = end;
            if (text.empty()) continue;
            if (!outline) m_ops += "3 Tr\r\n";
            for (const auto& [font, part] :
                 m_fonts.UseComposite(run.face, run.bold, run.italic, QString::fromStdU32String(text).toStdString()))
                m_ops += "/F" + std::to_string(font) + " " + std::to_string(run.size) + " Tf " + colour + "<" +
                         m_fonts.CompositeCodes(font, part) + "> Tj\r\n";
            if (!outline) m_ops += "0 Tr\r\n";
        }
    }

    const std::string& Operators() const { return m_ops; }

private:
    PdfFontList& m_fonts;
    std::string m_ops;
    double m_x = 0;
    double m_y = 0;
};

} // namespace

std::string ShapedTextOperators(PdfFontList& fonts, const ShapedLine& line, const std::vector<LineRun>& runs,
                                const std::vector<std::string>& colours, std::vector<GlyphPicture>& pictures)
{
    Writer writer(fonts);
    for (const ShapedPiece& piece : line.pieces) {
        if (piece.glyphs.empty()) continue;
        const LineRun& run = runs[piece.run];
        const std::string& colour = colours[piece.run];
        if (!fonts.IsEmbeddable(piece.font)) {
            writer.Characters(piece, run, colour, pictures);
            continue;
        }
        const std::string face = piece.ownFace ? run.face : piece.font.familyName().toStdString();
        writer.Shaped(piece, run, face, colour);
    }
    return writer.Operators();
}

} // namespace pdf
