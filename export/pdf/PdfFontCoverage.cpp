/*
 * Finds the font family that draws each character, looking for one whose outlines can be embedded.
 * Split cuts text into pieces of one family each, and HasOutlinesFor answers for a single
 * character; both get the face from FaceOf, ask it for the character, and turn to DrawnBy when the
 * face lacks it. Faces, outline kinds and the families found are cached, and Clear drops them
 * together with the record of warnings given.
 */
#include "export/pdf/PdfFontCoverage.h"

#include "export/pdf/PdfCffSubset.h"
#include "export/pdf/PdfInstalledFont.h"
#include "export/pdf/PdfOutlineFallback.h"

#include <QGlyphRun>
#include <QList>
#include <QLoggingCategory>
#include <QRawFont>
#include <QString>
#include <QTextLayout>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcSendoff)

namespace pdf {

// A requested face with its weight and slant, filled in once by FaceOf; only drawnBy grows later,
// as DrawnBy is asked for more characters.
struct PdfFontCoverage::Face {
    QFont font;
    QRawFont raw;
    bool embeddable = false;                 // raw has outlines that can be embedded
    std::map<char32_t, std::string> drawnBy; // characters the face lacks: the family drawing them
};

namespace {

// The face that draws text whose own face cannot be embedded, as it draws text in a face
// that is not installed.
constexpr const char* kFallbackFace = "Arial";

} // namespace

// The result is cached by family and style name, so a font's tables are read and a fault is logged
// once until Clear. A family enters m_damaged only for a fault in its CFF data, not for having no
// outlines.
Outlines PdfFontCoverage::OutlinesOf(const QRawFont& font)
{
    const std::pair<std::string, std::string> key{font.familyName().toStdString(), font.styleName().toStdString()};
    const auto known = m_outlines.find(key);
    if (known != m_outlines.end()) return known->second;
    Outlines outlines = Outlines::None;
    if (!font.fontTable("glyf").isEmpty()) {
        outlines = Outlines::TrueType;
    } else if (!font.fontTable("CFF ").isEmpty()) {
        const std::string fault = CffEmbeddingFault(FontTablesOf(font));
        if (fault.empty()) {
            outlines = Outlines::Cff;
        } else {
            qCWarning(lcSendoff).noquote()
                << QStringLiteral("the CFF outlines of %1 %2 cannot be embedded (%3)")
                       .arg(font.familyName(), font.styleName(), QString::fromStdString(fault));
            m_damaged.insert(key.first);
        }
    }
    return m_outlines.emplace(key, outlines).first->second;
}

// Warns once a family until Clear, and only for families in m_damaged; a font of bitmaps alone is
// replaced without a warning.
void PdfFontCoverage::NoteReplaced(const QRawFont& font)
{
    const std::string family = font.familyName().toStdString();
    if (m_damaged.count(family) && std::find(m_replaced.begin(), m_replaced.end(), family) == m_replaced.end()) {
        qCWarning(lcSendoff).noquote()
            << QStringLiteral("text in %1 is written with another font").arg(font.familyName());
        m_replaced.push_back(family);
    }
}

Outlines PdfFontCoverage::OutlinesOf(const std::string& face, bool bold, bool italic)
{
    return OutlinesOf(FaceOf(face, bold, italic).raw);
}

// Defined here, where Face is complete, because destroying a unique_ptr to it needs the full type.
PdfFontCoverage::PdfFontCoverage() = default;
PdfFontCoverage::~PdfFontCoverage() = default;

void PdfFontCoverage::Clear()
{
    m_faces.clear();
    m_outlines.clear();
    m_damaged.clear();
    m_replaced.clear();
}

PdfFontCoverage::Face& PdfFontCoverage::FaceOf(const std::string& face, bool bold, bool italic)
{
    // A new key gets an empty pointer, filled below. The Face lives on the heap, so a reference to
    // it stays valid while more faces are added, as happens when DrawnBy tries candidates while
    // holding its own face.
    std::unique_ptr<Face>& known = m_faces[{face, bold, italic}];
    if (!known) {
        known = std::make_unique<Face>();
        known->font = ResolveInstalledFont(face, bold, italic).font;
        known->raw = QRawFont::fromFont(known->font);
        known->embeddable = OutlinesOf(known->raw) != Outlines::None;
    }
    return *known;
}

std::string PdfFontCoverage::DrawnBy(Face& own, const std::string& face, char32_t ch)
{
    const auto known = own.drawnBy.find(ch);
    if (known != own.drawnBy.end()) return known->second;
    // Lay the character out alone: the glyph run names the font Qt draws it with.
    QTextLayout layout(QString::fromUcs4(&ch, 1), own.font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Stands for "no other family found", the result that HasOutlinesFor detects by comparing with
    // face.
    std::string drawing = face;
    if (!runs.isEmpty() && runs.front().rawFont().supportsCharacter(ch)) {
        const QRawFont& qtFont = runs.front().rawFont();
        if (OutlinesOf(qtFont) != Outlines::None) {
            drawing = qtFont.familyName().toStdString();
        } else {
            NoteReplaced(qtFont);
            // A font of bitmaps alone (or of outlines no reader could read) cannot be
            // embedded: an outline font that has the character draws it, in the run's
            // weight and slant.
            const std::string family =
                OutlineFamilyFor(ch, own.font.family().toStdString(), [&](const std::string& candidate) {
                    const Face& other = FaceOf(candidate, own.font.bold(), own.font.italic());
                    return other.embeddable && other.raw.supportsCharacter(ch);
                });
            if (!family.empty()) drawing = family;
        }
    }
    // A search that found nothing is kept too, so the character is not laid out again for this
    // face.
    own.drawnBy.emplace(ch, drawing);
    return drawing;
}

bool PdfFontCoverage::HasOutlinesFor(const std::string& face, bool bold, bool italic, char32_t ch)
{
    Face& own = FaceOf(face, bold, italic);
    // The name test ends the recursion after one step, even when the fallback face cannot be
    // embedded either.
    if (!own.embeddable && face != kFallbackFace) return HasOutlinesFor(kFallbackFace, bold, italic, ch);
    return own.raw.supportsCharacter(ch) || DrawnBy(own, face, ch) != face;
}

std::vector<std::pair<std::string, std::string>> PdfFontCoverage::Split(const std::string& face, bool bold, bool italic,
                                                                        std::string_view utf8)
{
    Face& own = FaceOf(face, bold, italic);
    if (!own.embeddable && face != kFallbackFace) {
        NoteReplaced(own.raw);
        // The pieces then name the fallback face or families found for it, not the face asked for.
        return Split(kFallbackFace, bold, italic, utf8);
    }
    std::vector<std::pair<std::string, std::string>> pieces;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // Goes by whole code points, so a character beyond 16 bits is not cut into its surrogates;
    // empty text gives no pieces.
    for (const char32_t ch : text.toUcs4()) {
        const std::string drawing = own.raw.supportsCharacter(ch) ? face : DrawnBy(own, face, ch);
        const std::string character = QString::fromUcs4(&ch, 1).toStdString();
        // Neighbours with the same family share a piece. If the face has a, b and c but another
        // family draws Ω, "abΩc" gives three pieces: the face with "ab", the other family with
        // "Ω", and the face again with "c".
        if (pieces.empty() || pieces.back().first != drawing) pieces.emplace_back(drawing, character);
        else pieces.back().second += character;
    }
    return pieces;
}

} // namespace pdf
