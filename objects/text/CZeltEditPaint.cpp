// Painting of the paragraph-model window: double-buffered, in length units at the zoom,
// every character in its cell, the selection inverted and, in ruled mode, the rules.
#include "objects/text/CZeltEdit.h"

#include "common/QorSelectObject.h"
#include "objects/text/TextModelLayout.h"

#include "platform/core/LengthUnits.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"
#include "platform/ui/SystemInfo.h"

#include <QLoggingCategory>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(lcZeltEdit)

using namespace textmodel;

namespace {

constexpr int kLogicalExtent = 32767;

// A point moved along the reading direction and across the lines, in frame coordinates.
plat::Point Moved(int32_t rotation, plat::Point p, int32_t along, int32_t across)
{
    // Angles are in tenths of a degree and y grows downwards. At 900 the text reads upwards, so
    // from (500, 500), 100 along and 20 across lead to (520, 400).
    switch (rotation) {
    case 900: return {p.x + across, p.y - along};
    case 2700: return {p.x - across, p.y + along};
    default: return {p.x + along, p.y + across};
    }
}

// The rectangle a stretch of a line covers: from `from` over `along` units of reading
// and over `across` units from the line's top.
plat::Rect Cell(int32_t rotation, plat::Point from, int32_t along, int32_t across)
{
    const plat::Point to = Moved(rotation, from, along, across);
    // Turned text puts the second corner above or to the left of the first, so the corners are
    // sorted before the rectangle is intersected or used for clipping.
    return plat::Rect(from, to).Normalized();
}

// The font a run is drawn with: its face as installed, its size in length units, widened
// or narrowed by its character scale, turned with the text.
std::unique_ptr<plat::Font> RunFont(const TextLayoutSettings& settings, const RunFormat& format, double overhang,
                                    double averageWidth)
{
    std::string face = format.face;
    int32_t fontType = format.fontType;
    const InstalledFont installed = FindInstalledFont(settings.defaultFormat, face, fontType);
    plat::LogFont lf = installed.font;
    if (!installed.found) lf = plat::LogFont{};
    const int32_t size = PointsToUnits(format.points);
    // A negative height asks GDI for the character height; a positive one would include the
    // internal leading and give smaller glyphs.
    lf.lfHeight = -size;
    // Both ratios are relative to the size: no overhang, an average width of 0.5, a scale of 1.2
    // and a size of 240 units give a width of 144.
    lf.lfWidth = std::abs(static_cast<int32_t>(std::lround((1.0 + overhang) * averageWidth * format.scale * size)));
    lf.lfEscapement = settings.rotation;
    lf.lfOrientation = settings.rotation;
    lf.lfWeight = format.weight;
    lf.lfItalic = format.italic;
    lf.lfUnderline = format.underline;
    lf.lfStrikeOut = format.strikeout;
    return std::make_unique<plat::Font>(lf);
}

// Distance along the line from its first character to offset.
int32_t AlongLine(const TextLayoutSettings& settings, TextParagraph& paragraph, const TextLine& line, int32_t offset)
{
    // Sums the same advances DrawModelText uses, so the edges of a selection fall on the edges of
    // the drawn cells. Each step is at least one byte, which guarantees the loop ends.
    int32_t along = 0;
    for (int32_t at = line.first; at < offset;) {
        const int n = std::max(1, CharLengthForward(paragraph.text, at));
        along += CharAdvance(settings, paragraph, *RunHolding(&paragraph, at), at);
        at += n;
    }
    return along;
}

// Where a line sits in the turned frame. Height and ascent are measured across the reading
// direction, so they go to Moved and Cell as the across distance and are not added to y directly.
struct LineBox {
    plat::Point top; // the top of the line at its first character, text origin included
    int32_t height = 0;
    int32_t ascent = 0;
};

LineBox BoxOf(TextLayoutSettings& settings, const TextParagraph* model, const TextParagraph& paragraph,
              const TextLine& line)
{
    LineBox box;
    const plat::Point at = OffsetToPoint(settings, model, &paragraph, line.first);
    box.top = {at.x + settings.originX, at.y + settings.originY};
    // With multiLine off, the paragraph's own height and ascent stand in for those of the line.
    box.height = settings.multiLine ? line.height : paragraph.height;
    box.ascent = settings.multiLine ? line.ascent : paragraph.ascent;
    return box;
}

} // namespace

void CZeltEdit::OnPaint(QPainter& painter, const plat::Rect& update)
{
    // An exception is logged and ends here, so a failed painting does not carry it into the
    // caller's event handling.
    try {
        if (update.IsEmpty()) return;
        const std::unique_ptr<plat::DeviceContext> screen = plat::DeviceContext::ForPainter(&painter);
        const plat::Rect client = GetClientRect();
        plat::DeviceContext memory;
        plat::Bitmap bitmap;
        const bool buffered = memory.CreateCompatibleDC(screen.get()) &&
                              bitmap.CreateCompatibleBitmap(screen->GetSafeHdc(), client.Width(), client.Height());
        // Without a memory context or bitmap the window is still painted, directly on the screen.
        if (!buffered) {
            PaintInto(*screen, update);
            return;
        }
        // Declared after the context and the bitmap, so it is destroyed before either of them.
        const CQorSelectObject<plat::Bitmap> selected(&memory, &bitmap);
        PaintInto(memory, update);
        // The bitmap is as large as the client area, so source and target use the same coordinates
        // and only the update rectangle is copied.
        screen->BitBlt(update.left, update.top, update.Width(), update.Height(), &memory, update.left, update.top,
                       plat::SRCCOPY);
    } catch (const std::exception& error) {
        qCWarning(lcZeltEdit) << "painting failed:" << error.what();
    }
}

void CZeltEdit::PaintInto(plat::DeviceContext& dc, const plat::Rect& update)
{
    const TextLayoutSettings& settings = State().settings;
    const int saved = dc.SaveDC();
    dc.SetMapMode(plat::MM_ANISOTROPIC);
    dc.SetWindowExt(kLogicalExtent, kLogicalExtent);
    // One pixel has to cover unitsPerPixel units, so the viewport is the window extent divided by
    // it: at 15 units, 32767 / 15 rounds to 2184. The large extent keeps the rounding error of
    // that ratio small.
    const int viewport = static_cast<int>(std::lround(kLogicalExtent / settings.unitsPerPixel));
    dc.SetViewportExt(viewport, viewport);
    plat::Rect area = update;
    // Converted only after the mapping is set, since the background callback and the text drawing
    // both work in length units.
    dc.DPtoLP(&area);
    area.Normalize();
    // The background comes first because the text is drawn transparently over it. A missing
    // callback, or one that returns false, leaves the fill to the window colour.
    if (!m_background || !m_background(m_backgroundCookie, m_backgroundContext, &dc, area))
        dc.FillSolidRect(area, plat::GetSysColor(plat::COLOR_WINDOW));
    DrawModelText(dc, area);
    // The focus rectangle is given in client pixels, so the length-unit mapping has to be undone
    // before it is drawn.
    dc.RestoreDC(saved);
    dc.DrawFocusRect(GetClientRect());
}

void CZeltEdit::DrawModelText(plat::DeviceContext& dc, const plat::Rect& update)
{
    ZeltEditState& s = State();
    TextLayoutSettings& settings = s.settings;
    const plat::Rect frame(0, 0, settings.frame.right - settings.frame.left,
                           settings.frame.bottom - settings.frame.top);
    if (!frame.Intersects(update) || !s.model) return;
    // Text is placed by its baseline, so runs of different sizes on a line stand level; the ascent
    // is added to each position below for this reason.
    dc.SetTextAlign(plat::TA_BASELINE);
    dc.SetBkMode(plat::TRANSPARENT);

    const bool formatted = settings.characterFormatting != 0;
    std::unique_ptr<plat::Font> font;
    const TextRun* fontRun = nullptr;
    // Without character formatting a single font and colour serve the whole model, and the loop
    // never changes them.
    if (!formatted) {
        font =
            RunFont(settings, settings.defaultFormat, settings.defaultOverhangRatio, settings.defaultAverageWidthRatio);
        dc.SelectObject(font.get());
        dc.SetTextColor(settings.defaultFormat.colour);
    }
    for (TextParagraph* paragraph = s.model; paragraph; paragraph = paragraph->next) {
        for (const TextLine* line = paragraph->firstLine; line; line = line->next) {
            const LineBox box = BoxOf(settings, s.model, *paragraph, *line);
            int32_t along = 0;
            for (int32_t at = line->first; at < line->end && at < static_cast<int32_t>(paragraph->text.size());) {
                const int n = std::max(1, CharLengthForward(paragraph->text, at));
                const TextRun* run = RunHolding(paragraph, at);
                const int32_t advance = CharAdvance(settings, *paragraph, *run, at);
                const plat::Point start = Moved(settings.rotation, box.top, along, 0);
                const plat::Rect cell = Cell(settings.rotation, start, advance, box.height);
                // A cell outside the update is not drawn, but its advance still counts below, or
                // the characters after it would shift.
                if (cell.Intersects(update)) {
                    if (formatted && run != fontRun) {
                        // Assigning to font destroys the previous one, and a GDI font must not be
                        // deleted while it is selected. The stock font takes its place first.
                        dc.SelectStockObject(plat::SYSTEM_FONT);
                        font = RunFont(settings, run->format, run->overhangRatio, run->averageWidthRatio);
                        dc.SelectObject(font.get());
                        dc.SetTextColor(run->format.colour);
                        fontRun = run;
                    }
                    const plat::Point baseline = Moved(settings.rotation, start, 0, box.ascent);
                    dc.ExtTextOut(baseline.x, baseline.y, plat::ETO_CLIPPED, &cell, paragraph->text.data() + at, n,
                                  nullptr);
                }
                along += advance;
                at += n;
            }
        }
    }
    // The last font is destroyed on return, so it is deselected here for the same reason.
    if (font) dc.SelectStockObject(plat::SYSTEM_FONT);
    // Inversion acts on the pixels already there, so it has to follow the text.
    if (s.selection) InvertSelection(dc);
    if (settings.ruled) DrawRules(dc);
}

void CZeltEdit::InvertSelection(plat::DeviceContext& dc)
{
    ZeltEditState& s = State();
    TextLayoutSettings& settings = s.settings;
    const Range range = OrderedSelection();
    if (!range.first || range.Empty()) return;
    plat::Region region;
    // CombineRgn needs an existing region as its target, so the union starts as an empty one.
    region.CreateRectRgn(0, 0, 0, 0);
    // The first paragraph counts from range.start, the last up to range.end, and those between are
    // covered whole. With lengths 10, 8 and 12, a selection from 4 to 3 covers 4-10, 0-8 and 0-3.
    for (TextParagraph* paragraph = range.first;; paragraph = paragraph->next) {
        const int32_t from = paragraph == range.first ? range.start : 0;
        const int32_t to = paragraph == range.last ? range.end : static_cast<int32_t>(paragraph->text.size());
        for (const TextLine* line = paragraph->firstLine; line; line = line->next) {
            // The part of [from, to) on this line.
            const int32_t pieceStart = std::max(from, line->first);
            const int32_t pieceEnd = std::min(to, line->end);
            if (pieceStart >= pieceEnd) continue;
            const LineBox box = BoxOf(settings, s.model, *paragraph, *line);
            const int32_t startAlong = AlongLine(settings, *paragraph, *line, pieceStart);
            const int32_t endAlong = AlongLine(settings, *paragraph, *line, pieceEnd);
            plat::Rect piece = Cell(settings.rotation, Moved(settings.rotation, box.top, startAlong, 0),
                                    endAlong - startAlong, box.height);
            dc.LPtoDP(&piece);
            piece.Normalize();
            plat::Region part;
            part.CreateRectRgnIndirect(piece);
            // The pieces are joined and inverted once at the end. Inverted one by one, pixels
            // shared by overlapping pieces would flip back to their old colour.
            region.CombineRgn(&region, &part, plat::RGN_OR);
        }
        if (paragraph == range.last) break;
    }
    dc.InvertRgn(&region);
}

void CZeltEdit::DrawRules(plat::DeviceContext& dc)
{
    ZeltEditState& s = State();
    TextLayoutSettings& settings = s.settings;
    if (!s.model) return;
    const TextRect32& inner = settings.innerFrame;
    plat::Rect caption(settings.caption.left, settings.caption.top, settings.caption.right, settings.caption.bottom);
    // The caption is stored relative to the inner frame.
    caption.Offset(inner.left, inner.top);
    dc.InvertRect(caption);

    const int width = static_cast<int>(std::lround(plat::PointsToUnits(settings.ruleThickness)));
    plat::LogBrush black;
    black.lbColor = 0;
    // A geometric pen takes its width in logical units, so the rules grow and shrink with the
    // zoom.
    plat::Pen pen(plat::PS_GEOMETRIC | plat::PS_SOLID | plat::PS_ENDCAP_SQUARE | plat::PS_JOIN_MITER, width, black);
    const CQorSelectObject<plat::Pen> selected(&dc, &pen);
    int32_t tallest = 0;
    // Only the first paragraph's runs decide the spacing of all the rules.
    for (const TextRun* run = s.model->firstRun; run; run = run->next) tallest = std::max(tallest, run->lineHeight);
    const plat::Point first = ParagraphOrigin(settings, s.model, s.model, settings.multiLine != 0);
    const int32_t step = tallest + settings.paragraphSpacing;
    const auto rule = [&dc](int x1, int x2, int y) {
        dc.BeginPath();
        dc.MoveTo(x1, y);
        dc.LineTo(x2, y);
        dc.EndPath();
        dc.StrokeAndFillPath();
    };
    // The pen is centred on y, so the rule is raised by about half its width to stay inside the
    // line. With first.y 0, an origin of 100, a tallest run of 300 and a width of 15, y is 400 - 8
    // = 392.
    int y = first.y + settings.originY + tallest - static_cast<int>(std::lround((width + 1) * 0.5));
    if (y >= inner.bottom) return;
    // The first rule begins where the first paragraph's text does; those below span the whole
    // inner frame.
    rule(first.x + settings.originX, inner.right, y);
    // A negative paragraph spacing can use up the line height, and without a positive step the
    // loop would never reach the bottom.
    if (step <= 0) return;
    for (y += step; y < inner.bottom; y += step) rule(inner.left, inner.right, y);
}
