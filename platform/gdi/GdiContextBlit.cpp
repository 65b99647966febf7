// Block transfers: BitBlt, StretchBlt, PatBlt and StretchDIBits with any ternary raster
// operation. On image targets every operation is computed exactly per pixel from its
// truth table; other targets (printers, PDF, pictures) get the result as if the
// destination were white paper, leaving the pixels that paper would keep untouched.

#include "platform/gdi/DibImage.h"
#include "platform/gdi/GdiInternals.h"

#include <algorithm>

namespace plat {

namespace {

// The operation's truth table: bit (P << 2 | S << 1 | D) of the result.
uint8_t RopTable(DWORD rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }

// Bits of the table with S = 1 are shifted onto their partners with S = 0; any difference means
// the result depends on the source. For 0xCC (SRCCOPY) that compares 0x33 with 0x00, so the source
// counts; for 0x5A (PATINVERT) both sides are 0x12, so it does not. The next two functions do the
// same for P and D.
bool UsesSource(uint8_t table) { return ((table >> 2) & 0x33) != (table & 0x33); }
bool UsesPattern(uint8_t table) { return ((table >> 4) & 0x0F) != (table & 0x0F); }
bool UsesDestination(uint8_t table) { return ((table >> 1) & 0x55) != (table & 0x55); }

// Works on all colour bits at once: each set table bit adds the positions where p, s and d match
// that bit's index. Table 0x66 has bits 1, 2, 5 and 6 set, whose terms add up to s ^ d whatever p
// is.
uint32_t ApplyRop(uint8_t table, uint32_t p, uint32_t s, uint32_t d)
{
    uint32_t result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (!(table & (1 << bit))) continue;
        result |= ((bit & 4) ? p : ~p) & ((bit & 2) ? s : ~s) & ((bit & 1) ? d : ~d);
    }
    // The complements set the top byte too, so it is cleared here and callers put the opaque alpha
    // back themselves.
    return result & 0x00FFFFFF;
}

} // namespace

// Expects device coordinates. dest and sourceRect may run backwards: their signs decide the
// mirroring, while all pixel work uses the normalised d. An empty destination counts as success,
// but an operation that needs a source fails without one.
bool GdiContext::Blit(const Rect& dest, const QImage* source, const QRect& sourceRect, bool sourceMonochrome, DWORD rop)
{
    const Rect d = dest.Normalized();
    if (d.IsEmpty()) return true;
    const uint8_t table = RopTable(rop);
    const bool usesSource = UsesSource(table);
    if (usesSource && (!source || source->isNull())) return false;

    // A solid brush is one colour all over: its pattern needs no image.
    const LogBrush& brush = m_state->brush.GetLogBrush();
    const bool solidPattern = UsesPattern(table) && brush.lbStyle == BS_SOLID;
    const uint32_t patternColour = solidPattern ? ToQColor(PlainColor(brush.lbColor)).rgb() & 0x00FFFFFF : 0;
    // The fast path either does the whole job, damage report included, or returns false before
    // touching a pixel, so falling through to the general path never applies the operation twice.
    // A source the operation ignores is passed as null, so that its format or size cannot rule the
    // fast path out.
    if ((!UsesPattern(table) || solidPattern) &&
        CombinePixelsInPlace(d, usesSource ? source : nullptr, sourceRect, sourceMonochrome, table, patternColour))
        return true;

    // The source, cut out, mirrored where the rectangles' directions differ, scaled to fit.
    QImage src;
    if (usesSource) {
        const QRect sr = sourceRect.normalized();
        // The copy is detached from the source, so a blit within one image still reads the old
        // pixels where the two rectangles overlap. Parts of sr beyond the source's edges come out
        // as zero pixels.
        src = source->copy(sr).convertToFormat(QImage::Format_RGB32);
        // Only differing directions mirror: a destination width of -10 with a source width of 10
        // flips the image, while two negative widths cancel out.
        const bool mirrorX = (sourceRect.width() < 0) != (dest.Width() < 0);
        const bool mirrorY = (sourceRect.height() < 0) != (dest.Height() < 0);
        if (mirrorX || mirrorY) src = src.mirrored(mirrorX, mirrorY);
        if (src.size() != QSize(d.Width(), d.Height()))
            src = src.scaled(d.Width(), d.Height(), Qt::IgnoreAspectRatio,
                             m_state->stretchMode == HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation);
        // The colours come from this context, the destination, not from the one the source belongs
        // to. This runs after scaling, on the pixels that will be combined.
        if (sourceMonochrome) {
            // White source bits take the background colour, black ones the text colour.
            const QRgb ink = ToQColor(PlainColor(m_state->textColor)).rgb();
            const QRgb paper = ToQColor(PlainColor(m_state->bkColor)).rgb();
            for (int y = 0; y < src.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(src.scanLine(y));
                for (int x = 0; x < src.width(); ++x) row[x] = (row[x] & 0x00FFFFFF) == 0x00FFFFFF ? paper : ink;
            }
        }
    }

    // The pattern: the current brush laid over the destination rectangle.
    QImage pattern;
    if (UsesPattern(table)) {
        pattern = QImage(d.Width(), d.Height(), QImage::Format_ARGB32);
        // Pixels the brush leaves unpainted stay zero, and patternAt reads them as black.
        pattern.fill(Qt::transparent);
        QPainter painter(&pattern);
        // Moves the device origin so that the brush is painted at its real device position and d's
        // top left corner lands on pixel (0, 0) of the pattern.
        painter.translate(-d.left, -d.top);
        QPainterPath area;
        area.addRect(QRectF(d.left, d.top, d.Width(), d.Height()));
        // Plain copy mode, because the context's own mix mode must not alter the pattern; rop
        // alone decides how it meets the destination. The painter ends with this block, before the
        // pixels are read.
        FillWithBrush(&painter, area, m_state->brush, R2_COPYPEN);
    }

    // A missing pattern or source reads as 0, which is harmless: the image is absent only when the
    // table does not depend on that operand.
    auto patternAt = [&](int x, int y) -> uint32_t {
        return pattern.isNull() ? 0 : (reinterpret_cast<const QRgb*>(pattern.constScanLine(y))[x] & 0x00FFFFFF);
    };
    auto sourceAt = [&](int x, int y) -> uint32_t {
        return src.isNull() ? 0 : (reinterpret_cast<const QRgb*>(src.constScanLine(y))[x] & 0x00FFFFFF);
    };

    const QRegion visible = VisibleRegion() & QRegion(d.left, d.top, d.Width(), d.Height());
    if (SupportsRasterOps() && m_target->image) {
        QImage& image = *m_target->image;
        for (const QRect& r : visible) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                if (y < 0 || y >= image.height()) continue;
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x) {
                    const uint32_t value =
                        ApplyRop(table, patternAt(x - d.left, y - d.top), sourceAt(x - d.left, y - d.top), row[x]);
                    row[x] = 0xFF000000 | value;
                }
            }
        }
        // Reports the whole destination rectangle, even where the clip kept pixels from changing.
        ReportDamage(QRectF(d.left, d.top, d.Width(), d.Height()));
        return true;
    }

    // No pixels to read: compute against white paper and skip what paper would keep.
    QImage result(d.Width(), d.Height(), QImage::Format_ARGB32);
    // Only an operation that reads the destination may leave paper alone. With SRCAND (0x88) a
    // white source pixel gives white and becomes transparent, so what is already on the page shows
    // through; with SRCCOPY (0xCC) the same pixel is painted as opaque white.
    const bool keepsPaper = UsesDestination(table);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const uint32_t value = ApplyRop(table, patternAt(x, y), sourceAt(x, y), 0x00FFFFFF);
            row[x] = (keepsPaper && value == 0x00FFFFFF) ? 0 : (0xFF000000 | value);
        }
    }
    QPainter* painter = BeginPainting();
    if (!painter) return false;
    painter->drawImage(QPointF(d.left, d.top), result);
    ReportDamage(QRectF(d.left, d.top, d.Width(), d.Height()));
    return true;
}

// Every test that can refuse comes before the first write, which lets Blit fall back to the
// general path. d must already be normalised.
bool GdiContext::CombinePixelsInPlace(const Rect& d, const QImage* source, const QRect& sourceRect,
                                      bool sourceMonochrome, uint8_t table, uint32_t pattern)
{
    // Pixels combined in place, row by row (from the source's own rows): the common case of
    // feedback and back buffers, which would otherwise copy or compute a whole client area
    // through the general path each time.
    const QImage::Format target = m_target->image ? m_target->image->format() : QImage::Format_Invalid;
    if (!SupportsRasterOps() || (target != QImage::Format_RGB32 && target != QImage::Format_ARGB32)) return false;
    // Drawing an image onto itself is refused because rows are read while they are written: a
    // shift to the right would pick up pixels it had just changed. Since d's size is positive, the
    // size test also turns away mirrored sources, and the containment test is what allows the
    // loops to read source rows without bounds checks.
    if (source &&
        (source == m_target->image || sourceMonochrome || source->format() != QImage::Format_RGB32 ||
         sourceRect.width() != d.Width() || sourceRect.height() != d.Height() || !source->rect().contains(sourceRect)))
        return false;
    QImage& image = *m_target->image;
    // Cutting to the image's own rectangle keeps the raw pointer writes below inside its memory.
    const QRegion visible = VisibleRegion() & QRegion(d.left, d.top, d.Width(), d.Height()) & QRegion(image.rect());
    // Offsets from destination to source: with d.left at 10 and the source starting at 3, dx is
    // -7, so destination column 12 reads source column 5.
    const int dx = sourceRect.left() - d.left;
    const int dy = sourceRect.top() - d.top;
    uchar* bits = image.bits(); // scanLine would check for sharing once per row
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (const QRect& r : visible) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
            const QRgb* from = source ? reinterpret_cast<const QRgb*>(source->constScanLine(y + dy)) + dx : nullptr;
            const int left = r.left();
            const int right = r.right();
            if (table == 0x66 && from) { // SRCINVERT
                for (int x = left; x <= right; ++x) row[x] = 0xFF000000 | ((row[x] ^ from[x]) & 0x00FFFFFF);
            } else if (table == 0xCC && from) { // SRCCOPY
                for (int x = left; x <= right; ++x) row[x] = 0xFF000000 | from[x];
            } else if (table == 0x00 || table == 0xFF) { // BLACKNESS, WHITENESS
                // QRect's right edge is inclusive and std::fill's end is not, hence the + 1 here
                // and for PATCOPY.
                std::fill(row + left, row + right + 1, table ? 0xFFFFFFFF : 0xFF000000);
            } else if (table == 0xF0) { // PATCOPY
                std::fill(row + left, row + right + 1, 0xFF000000 | pattern);
            } else if (table == 0x5A) { // PATINVERT
                for (int x = left; x <= right; ++x) row[x] = 0xFF000000 | ((row[x] ^ pattern) & 0x00FFFFFF);
            } else {
                // Any other table, such as SRCAND or DSTINVERT, is evaluated pixel by pixel; the
                // branches above are shortcuts that give the same results.
                for (int x = left; x <= right; ++x)
                    row[x] =
                        0xFF000000 | ApplyRop(table, pattern, from ? from[x] & 0x00FFFFFF : 0, row[x] & 0x00FFFFFF);
            }
        }
    }
    ReportDamage(QRectF(d.left, d.top, d.Width(), d.Height()));
    return true;
}

// The source rectangle takes its size from the mapped destination, so pixels are copied one to one
// without scaling or mirroring, even if the two contexts have different mappings. Only the
// source's origin goes through the source's mapping.
bool GdiContext::BitBlt(int x, int y, int width, int height, const GdiContext* source, int xSrc, int ySrc, DWORD rop)
{
    if (!source) return Blit(m_state->mapping.LPtoDP(Rect(x, y, x + width, y + height)), nullptr, QRect(), false, rop);
    const Rect dest = m_state->mapping.LPtoDP(Rect(x, y, x + width, y + height));
    const Point origin = source->m_state->mapping.LPtoDP(Point(xSrc, ySrc));
    const QRect sourceRect(origin.x, origin.y, dest.Width(), dest.Height());
    // Text and background colours replace black and white only for a monochrome bitmap in a memory
    // context. A source without an image passes null, which Blit refuses if the operation needs a
    // source.
    return Blit(dest, source->m_target->image, sourceRect,
                source->m_state->bitmapMonochrome && source->m_target->kind == Target::Kind::Memory, rop);
}

bool GdiContext::StretchBlt(int x, int y, int width, int height, const GdiContext* source, int xSrc, int ySrc,
                            int srcWidth, int srcHeight, DWORD rop)
{
    const Rect dest = m_state->mapping.LPtoDP(Rect(x, y, x + width, y + height));
    if (!source) return Blit(dest, nullptr, QRect(), false, rop);
    // Each rectangle is mapped by its own context, so differing device sizes or directions are
    // left to Blit to scale and mirror.
    const Rect s = source->m_state->mapping.LPtoDP(Rect(xSrc, ySrc, xSrc + srcWidth, ySrc + srcHeight));
    return Blit(dest, source->m_target->image, QRect(s.left, s.top, s.Width(), s.Height()),
                source->m_state->bitmapMonochrome && source->m_target->kind == Target::Kind::Memory, rop);
}

bool GdiContext::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    // With no source to offer, an operation such as SRCCOPY is refused here, even for an empty
    // rectangle that Blit would accept.
    if (UsesSource(RopTable(rop))) return false;
    return Blit(m_state->mapping.LPtoDP(Rect(x, y, x + width, y + height)), nullptr, QRect(), false, rop);
}

// Only dest is mapped; source is already in image pixels. The image is never treated as
// monochrome, so a two-colour one keeps its own colours.
bool GdiContext::DrawImage(const Rect& dest, const QImage& image, const Rect& source, DWORD rop)
{
    const Rect d = m_state->mapping.LPtoDP(dest);
    return Blit(d, &image, QRect(source.left, source.top, source.Width(), source.Height()), false, rop);
}

int GdiContext::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                              const void* bits, const BitmapInfo* info, UINT /*usage*/, DWORD rop)
{
    if (!bits || !info) return 0;
    const BitmapInfoHeader& h = info->bmiHeader;
    const int rows = std::abs(h.biHeight);
    // The header's size is used only for compressed bits that state one. Otherwise it is worked
    // out from the row length and row count, as uncompressed bitmaps may leave biSizeImage at 0.
    size_t size = h.biSizeImage;
    if (h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS || size == 0)
        size = DibRowBytes(h.biWidth, h.biBitCount) * static_cast<size_t>(rows);
    // With BI_BITFIELDS the three channel masks stand where the colour table would be.
    const int colours = h.biCompression == BI_BITFIELDS ? 3 : DibColorCount(h);
    const QImage image = DecodeDib(h, info->bmiColors, colours, static_cast<const uint8_t*>(bits), size);
    if (image.isNull()) return 0;
    // Source rows of a bottom-up bitmap count from its bottom edge.
    const int top = h.biHeight > 0 ? rows - ySrc - srcHeight : ySrc;
    // For a bottom-up bitmap of 100 rows, ySrc 10 and srcHeight 20 give a top of 70, so image rows
    // 70 to 89 are drawn.
    if (!DrawImage(Rect(x, y, x + width, y + height), image, Rect(xSrc, top, xSrc + srcWidth, top + srcHeight), rop))
        return 0;
    // Counts the source rows asked for, not the destination rows painted; scaling and clipping do
    // not change it.
    return std::abs(srcHeight);
}

} // namespace plat
