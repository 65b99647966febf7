#pragma once
// Glyphs of fonts that have bitmaps alone (colour emoji) drawn as pictures. A page
// description (PDF) cannot show a font's bitmaps: its glyphs come out blank there. The
// PDF export and printing draw them as pictures of the glyph drawn as the screen draws it.

#include <QImage>
#include <QList>
#include <QRawFont>
#include <QRectF>

#include <cstdint>
#include <optional>

class QFont;
class QGlyphRun;
class QPainter;
class QPointF;
class QString;
class QTextLayout;

namespace plat {

struct GlyphPicture {
    QImage image; // ARGB32, the glyph's coverage in its alpha
    QRectF box;   // in the font's pixels, relative to the glyph's origin on the baseline
};

// The glyph in a picture of its advance and its font's height, drawn at pixelSize pixels to
// the em; nothing for a glyph without size.
std::optional<GlyphPicture> PictureOfGlyph(QRawFont font, uint32_t glyph, double pixelSize);

// Whether the font draws its glyphs from bitmaps only (no outlines to embed).
bool HasBitmapsOnly(const QRawFont& font);

// Whether painter's target shows glyphs of bitmap-only fonts blank (a PDF page).
bool ShowsBitmapGlyphsBlank(const QPainter* painter);

// Draws the glyphs of runs whose fonts have bitmaps only as pictures, sharp at the
// painter's resolution, over where the runs place them (moved by origin).
void DrawBitmapGlyphsAsPictures(QPainter* painter, const QList<QGlyphRun>& runs, const QPointF& origin);

// Whether text has characters a colour emoji font may draw (emoji, symbols, pictographs):
// only those fall back to fonts with bitmaps alone.
bool MayDrawFromBitmaps(const QString& text);

// Draws the glyphs of bitmap-only fonts in the lines of layout (drawn at origin) as
// pictures, the lines that lie in clip (in the painter's units) where one is given. text is
// what layout shows (a document block's layout holds none of its own).
void DrawLayoutBitmapGlyphs(QPainter* painter, const QTextLayout& layout, const QString& text, const QPointF& origin,
                            const QRectF* clip = nullptr);

// Draws the glyphs of bitmap-only fonts that character, drawn in font with its baseline's
// start at origin, falls back to, as pictures (nothing for most characters).
void DrawCharacterBitmapGlyphs(QPainter* painter, const QFont& font, const QString& character, const QPointF& origin);

} // namespace plat
