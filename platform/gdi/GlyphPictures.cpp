#include "platform/gdi/GlyphPictures.h"

#include <QByteArray>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Pictures are drawn at most this many device pixels to the em: sharp when printed, and
// never a page-sized picture for a glyph.
constexpr double kMostPixelsPerEm = 512;

} // namespace

std::optional<GlyphPicture> PictureOfGlyph(QRawFont font, uint32_t glyph, double pixelSize)
{
    font.setPixelSize(pixelSize);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{glyph});
    const double width = advances.isEmpty() ? 0 : advances.front().x();
    const QRectF box(0, -font.ascent(), width, font.ascent() + font.descent());
    const int w = static_cast<int>(std::ceil(box.width())), h = static_cast<int>(std::ceil(box.height()));
    if (w <= 0 || h <= 0) return std::nullopt;
    GlyphPicture picture{QImage(w, h, QImage::Format_ARGB32), box};
    picture.image.fill(Qt::transparent);
    {
        QPainter painter(&picture.image);
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes({glyph});
        run.setPositions({QPointF(0, font.ascent())});
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    return picture;
}

bool HasBitmapsOnly(const QRawFont& font)
{
    if (!font.isValid()) return false;
    // Asked once a face: the tables are copied out of the font to be looked at.
    thread_local QHash<QString, bool> known;
    const QString key = font.familyName() + QLatin1Char('\n') + font.styleName();
    if (const auto it = known.constFind(key); it != known.constEnd()) return it.value();
    // Outline fonts have glyph locations or compact outlines; the colour bitmap tables are
    // what those without either draw from. (The outline tables are looked for by their small
    // location table first: a CFF table of an East Asian font is megabytes.)
    const bool bitmaps = font.fontTable("loca").isEmpty() &&
                         (!font.fontTable("CBLC").isEmpty() || !font.fontTable("EBLC").isEmpty()) &&
                         font.fontTable("CFF ").isEmpty() && font.fontTable("CFF2").isEmpty();
    known.insert(key, bitmaps);
    return bitmaps;
}

bool ShowsBitmapGlyphsBlank(const QPainter* painter)
{
    const QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
    return engine && engine->type() == QPaintEngine::Pdf;
}

void DrawBitmapGlyphsAsPictures(QPainter* painter, const QList<QGlyphRun>& runs, const QPointF& origin)
{
    if (!painter) return;
    const QTransform& device = painter->combinedTransform();
    // Device pixels to one of the painter's units.
    const double scale = std::max(std::hypot(device.m11(), device.m12()), std::hypot(device.m21(), device.m22()));
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        if (!HasBitmapsOnly(font)) continue;
        const double size = font.pixelSize();
        const double drawn = std::clamp(size * scale, 1.0, kMostPixelsPerEm);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const std::optional<GlyphPicture> picture = PictureOfGlyph(font, glyphs[i], drawn);
            if (!picture) continue;
            const double factor = size / drawn;
            const QRectF box(picture->box.topLeft() * factor, picture->box.size() * factor);
            painter->drawImage(box.translated(origin + positions[i]), picture->image);
        }
    }
}

bool MayDrawFromBitmaps(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        // Pictographs beyond the first plane come as surrogates; in it, the symbol blocks,
        // a few ideographic signs and the emoji variation selector.
        return c.isSurrogate() || (u >= 0x2000 && u < 0x2C00) || u == 0x3030 || u == 0x303D || u == 0x3297 ||
               u == 0x3299 || u == 0xFE0F;
    });
}

void DrawLayoutBitmapGlyphs(QPainter* painter, const QTextLayout& layout, const QString& text, const QPointF& origin,
                            const QRectF* clip)
{
    if (!MayDrawFromBitmaps(text)) return;
    const QPointF at = origin + layout.position();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (clip && !clip->intersects(line.rect().translated(at))) continue;
        DrawBitmapGlyphsAsPictures(painter, line.glyphRuns(), at);
    }
}

void DrawCharacterBitmapGlyphs(QPainter* painter, const QFont& font, const QString& character, const QPointF& origin)
{
    // Whether a character falls back to such a font is kept per thread by font and character:
    // a page description asks for every character its own font lacks.
    thread_local QHash<QString, bool> known;
    if (!MayDrawFromBitmaps(character)) return;
    const QString key = font.key() + QChar(0x1F) + character;
    const auto it = known.constFind(key);
    if (it != known.constEnd() && !it.value()) return;
    QTextLayout layout(character, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return;
    const QList<QGlyphRun> runs = line.glyphRuns();
    if (it == known.constEnd()) {
        if (known.size() >= 4096) known.clear();
        known.insert(key, std::any_of(runs.begin(), runs.end(),
                                      [](const QGlyphRun& run) { return HasBitmapsOnly(run.rawFont()); }));
    }
    // The line's glyphs stand on its baseline, one ascent below its top.
    DrawBitmapGlyphsAsPictures(painter, runs, origin - QPointF(0, line.ascent()));
}

} // namespace plat
