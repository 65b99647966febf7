#include "export/pdf/PdfFontCoverage.h"

#include "export/pdf/PdfInstalledFont.h"

#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>
#include <QTextLayout>

namespace pdf {

struct PdfFontCoverage::Face {
    QFont font;
    QRawFont raw;
    std::map<char32_t, std::string> drawnBy; // characters the face lacks: the family drawing them
};

bool PdfFontCoverage::HasTrueTypeOutlines(const QRawFont& font)
{
    const std::string family = font.familyName().toStdString();
    const auto known = m_outlines.find(family);
    if (known != m_outlines.end()) return known->second;
    return m_outlines.emplace(family, !font.fontTable("glyf").isEmpty()).first->second;
}

PdfFontCoverage::PdfFontCoverage() = default;
PdfFontCoverage::~PdfFontCoverage() = default;

void PdfFontCoverage::Clear()
{
    m_faces.clear();
    m_outlines.clear();
}

PdfFontCoverage::Face& PdfFontCoverage::FaceOf(const std::string& face, bool bold, bool italic)
{
    std::unique_ptr<Face>& known = m_faces[{face, bold, italic}];
    if (!known) {
        known = std::make_unique<Face>();
        known->font = ResolveInstalledFont(face, bold, italic).font;
        known->raw = QRawFont::fromFont(known->font);
    }
    return *known;
}

std::vector<std::pair<std::string, std::string>> PdfFontCoverage::Split(const std::string& face, bool bold, bool italic,
                                                                        std::string_view utf8)
{
    Face& own = FaceOf(face, bold, italic);
    std::vector<std::pair<std::string, std::string>> pieces;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (const char32_t ch : text.toUcs4()) {
        std::string drawing = face;
        if (!own.raw.supportsCharacter(ch)) {
            const auto known = own.drawnBy.find(ch);
            if (known != own.drawnBy.end()) {
                drawing = known->second;
            } else {
                // Lay the character out alone: the glyph run names the font Qt draws it with.
                QTextLayout layout(QString::fromUcs4(&ch, 1), own.font);
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                const QList<QGlyphRun> runs = layout.glyphRuns();
                if (!runs.isEmpty() && runs.front().rawFont().supportsCharacter(ch) &&
                    HasTrueTypeOutlines(runs.front().rawFont()))
                    drawing = runs.front().rawFont().familyName().toStdString();
                own.drawnBy.emplace(ch, drawing);
            }
        }
        const std::string character = QString::fromUcs4(&ch, 1).toStdString();
        if (pieces.empty() || pieces.back().first != drawing) pieces.emplace_back(drawing, character);
        else pieces.back().second += character;
    }
    return pieces;
}

} // namespace pdf
