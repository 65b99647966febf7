/*
 * Places paragraphs already measured and broken into lines, and maps between text offsets and
 * points. ComputeTextOrigin puts the origin at the edge or centre the alignments name; positions
 * are then worked out relative to it along a reading and a stacking direction, and ToFrame and
 * FromFrame convert these to and from x and y for the rotation. Heights, widths and lines must be
 * current before. In ruled mode even the queries may write the caption's bottom edge to the
 * settings.
 */
#include "objects/text/TextModelLayout.h"

#include "objects/text/TextModelMetrics.h"

#include <algorithm>

namespace textmodel {

namespace {

// Positions along the reading direction (r) and the direction paragraphs stack in (s).
struct ReadingPoint {
    int64_t r = 0;
    int64_t s = 0;
};

// With r 100 and s 30, rotation 900 gives (30, -100) and 2700 gives (-30, 100), as y grows
// downward. FromFrame undoes exactly this, so the two must change together.
plat::Point ToFrame(int32_t rotation, ReadingPoint p)
{
    switch (rotation) {
    case 900: return {SaturateInt32(p.s), SaturateInt32(-p.r)};  // reading upward, stacking rightward
    case 2700: return {SaturateInt32(-p.s), SaturateInt32(p.r)}; // reading downward, stacking leftward
    default: return {SaturateInt32(p.r), SaturateInt32(p.s)};
    }
}

ReadingPoint FromFrame(int32_t rotation, plat::Point p)
{
    switch (rotation) {
    case 900: return {-int64_t{p.y}, p.x};
    case 2700: return {p.y, -int64_t{p.x}};
    default: return {p.x, p.y};
    }
}

int64_t ExtentOf(const TextParagraph& paragraph, bool multiLine)
{
    return multiLine ? ParagraphLinesHeight(&paragraph) : paragraph.height;
}

bool CaptionApplies(const TextLayoutSettings& settings) { return settings.ruled == 1 && settings.rotation == 0; }

int64_t CaptionWidth(const TextLayoutSettings& settings)
{
    return int64_t{settings.caption.right} - settings.caption.left;
}

// Where a line of width w starts relative to the text origin.
int64_t AlignedStart(const TextLayoutSettings& settings, int64_t width)
{
    // A width of 300 starts at 0, -300 or -150. Justified text takes the default too, because its
    // origin is the centre; a line that fills the available width then begins at the margin.
    switch (settings.horizontalAlignment) {
    case 1: return 0;
    case 2: return -width;
    default: return -width / 2;
    }
}

// The block of paragraphs along the stacking direction.
struct Stack {
    int64_t block = 0;
    int64_t shift = 0; // the ruled mode's move below a tall caption
};

Stack StackOf(TextLayoutSettings& settings, const TextParagraph* model, bool multiLine)
{
    Stack stack;
    for (const TextParagraph* p = model; p; p = p->next) stack.block += ExtentOf(*p, multiLine);
    if (CaptionApplies(settings) && model) {
        const int64_t captionHeight = int64_t{settings.caption.bottom} - settings.caption.top;
        // In ruled mode the first paragraph's height includes the spacing. With height 280 and
        // spacing 20 the text is 260: a caption of 300 shifts it by 40, while one of 200 has its
        // bottom set to top + 260. Repeating this gives the same result.
        const int64_t textHeight = int64_t{model->height} - settings.paragraphSpacing;
        if (captionHeight > textHeight) stack.shift = settings.paragraphSpacing + captionHeight - model->height;
        else settings.caption.bottom = SaturateInt32(settings.caption.top + textHeight);
    }
    return stack;
}

// For a block of 600 with 200 before the paragraph, s is 200 at the top, -100 centred and -400 at
// the bottom.
int64_t StackStart(const TextLayoutSettings& settings, const Stack& stack, int64_t before)
{
    int64_t s = before;
    if (settings.verticalAlignment == 0) s = before - stack.block / 2;
    else if (settings.verticalAlignment == 2) s = before - stack.block; // minus this and all after
    return s + stack.shift;
}

ReadingPoint ParagraphStart(TextLayoutSettings& settings, const TextParagraph* model, const TextParagraph& paragraph,
                            bool multiLine)
{
    const Stack stack = StackOf(settings, model, multiLine);
    int64_t before = 0;
    for (const TextParagraph* p = model; p && p != &paragraph; p = p->next) before += ExtentOf(*p, multiLine);
    const int64_t width = multiLine && paragraph.firstLine ? paragraph.firstLine->width : paragraph.laidOutWidth;
    int64_t r = AlignedStart(settings, width);
    if (CaptionApplies(settings) && &paragraph == model) r += CaptionWidth(settings);
    return {r, StackStart(settings, stack, before)};
}

// Start of a line along the reading direction in multi-line mode.
int64_t LineStart(const TextLayoutSettings& settings, const TextParagraph* model, const TextParagraph& paragraph,
                  const TextLine& line)
{
    int64_t r = AlignedStart(settings, line.width);
    // In left-aligned text the caption takes the room at the start of the first line only; later
    // lines begin at the origin.
    if (settings.horizontalAlignment == 1 && CaptionApplies(settings) && &paragraph == model &&
        &line == paragraph.firstLine)
        r += CaptionWidth(settings);
    return r;
}

} // namespace

// The inner frame is relative to the frame's own corner: a frame from 2000 to 3000 with margins of
// 50 gives 50 to 950 and a centre of 500.
void ComputeTextOrigin(TextLayoutSettings& settings, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       int32_t rotation)
{
    TextRect32& inner = settings.innerFrame;
    inner.left = settings.leftMargin;
    inner.top = settings.topMargin;
    inner.right = SaturateInt32(int64_t{right} - left - settings.rightMargin);
    inner.bottom = SaturateInt32(int64_t{bottom} - top - settings.bottomMargin);
    const int32_t xc = SaturateInt32((int64_t{inner.left} + inner.right) / 2);
    const int32_t yc = SaturateInt32((int64_t{inner.top} + inner.bottom) / 2);
    const int32_t h = settings.horizontalAlignment;
    const int32_t v = settings.verticalAlignment;
    auto pick = [](int32_t value, int32_t first, int32_t centre, int32_t second) {
        return value == 1 ? first : value == 2 ? second : centre; // 0 centre and 3 justified centre
    };
    switch (rotation) {
    // Lines read upward, so the horizontal alignment picks y starting from the bottom, and the
    // vertical alignment picks x starting from the left. Rotation 2700 mirrors both.
    case 900:
        settings.originX = pick(v, inner.left, xc, inner.right);
        settings.originY = pick(h, inner.bottom, yc, inner.top);
        break;
    case 2700:
        settings.originX = pick(v, inner.right, xc, inner.left);
        settings.originY = pick(h, inner.top, yc, inner.bottom);
        break;
    default:
        settings.originX = pick(h, inner.left, xc, inner.right);
        settings.originY = pick(v, inner.top, yc, inner.bottom);
        break;
    }
}

plat::Point ParagraphOrigin(TextLayoutSettings& settings, const TextParagraph* model, const TextParagraph* paragraph,
                            bool multiLine)
{
    if (!paragraph) return {};
    return ToFrame(settings.rotation, ParagraphStart(settings, model, *paragraph, multiLine));
}

// Sums the advances before the offset, then takes off the widths of earlier lines: 12 characters
// of 100 with 10 on the first line give 1200 - 1000 = 200 on the second. This needs line widths
// made of the same advances, justification share included. An offset inside a character counts
// that character in full.
plat::Point OffsetToPoint(TextLayoutSettings& settings, const TextParagraph* model, const TextParagraph* paragraph,
                          int32_t offset)
{
    if (!paragraph) return {};
    const bool multiLine = settings.multiLine != 0;
    const ReadingPoint start = ParagraphStart(settings, model, *paragraph, multiLine);
    int64_t position = 0;
    WalkAdvances(settings, *paragraph, [&](int32_t at, int, int32_t advance) {
        if (at >= offset) return false;
        position += advance;
        return true;
    });
    if (!multiLine) return ToFrame(settings.rotation, {start.r + position, start.s});
    const TextLine* line = LineHolding(*paragraph, offset);
    int64_t s = start.s;
    for (const TextLine* l = paragraph->firstLine; l && l != line; l = l->next) {
        position -= l->width;
        s += l->height;
    }
    // Widths leave the caption out; so does the position.
    const int64_t r = line ? LineStart(settings, model, *paragraph, *line) + position : position;
    return ToFrame(settings.rotation, {r, s});
}

TextHit PointToOffset(TextLayoutSettings& settings, const TextParagraph* model, plat::Point point)
{
    TextHit hit;
    if (!model) return hit;
    const bool multiLine = settings.multiLine != 0;
    const ReadingPoint p = FromFrame(settings.rotation, point);
    const int64_t pixel = RoundHalfUp(settings.unitsPerPixel);

    // The paragraph: above the first gives the first, below the last the last.
    const Stack stack = StackOf(settings, model, multiLine);
    const TextParagraph* paragraph = model;
    int64_t before = 0;
    int index = 0;
    for (const TextParagraph* q = model; q; q = q->next, ++index) {
        const int64_t extent = ExtentOf(*q, multiLine);
        const int64_t top = StackStart(settings, stack, before);
        paragraph = q;
        hit.paragraph = index;
        if ((q == model && p.s < top) || (top <= p.s && p.s < top + extent)) break;
        before += extent;
    }
    const ReadingPoint start = ParagraphStart(settings, model, *paragraph, multiLine);
    const int32_t length = static_cast<int32_t>(paragraph->text.size());

    // The first character whose middle (plus a pixel) is at or past the point.
    auto firstAtOrPast = [&](int64_t lineStart, int32_t from, int32_t to) {
        // With a pixel of 26 and advances of 100, a point at 70 gives the first character (0 + 26
        // + 50 = 76) and one at 80 the second. Past the last character the result is the end of
        // the range.
        int64_t x = lineStart;
        int32_t found = to;
        WalkAdvances(settings, *paragraph, [&](int32_t at, int, int32_t advance) {
            // x starts at this line, so characters before it are passed over without adding their
            // advance.
            if (at < from) return true;
            if (at >= to) return false;
            if (x + pixel + advance / 2 >= p.r) {
                found = at;
                return false;
            }
            x += advance;
            return true;
        });
        return found;
    };

    if (!multiLine) {
        hit.offset = p.r < start.r ? 0 : firstAtOrPast(start.r, 0, length);
        return hit;
    }
    const int64_t extent = ExtentOf(*paragraph, true);
    // Held a pixel inside the paragraph's bottom, so that a point below the text still falls on
    // the last line.
    const int64_t s = std::max(start.s, std::min(p.s, start.s + extent - pixel));
    const TextLine* line = paragraph->firstLine;
    int64_t top = start.s;
    for (; line && line->next; line = line->next) {
        if (top <= s && s < top + line->height) break;
        top += line->height;
    }
    // A paragraph without lines keeps offset 0.
    if (!line) return hit;
    const int64_t lineStart = LineStart(settings, model, *paragraph, *line);
    // Right of the line this is line->end, which LineHolding counts to this line only if it is the
    // last one.
    hit.offset = p.r < lineStart ? line->first : firstAtOrPast(lineStart, line->first, std::min(line->end, length));
    hit.offset = SnapToCharStart(paragraph->text, hit.offset);
    return hit;
}

} // namespace textmodel
