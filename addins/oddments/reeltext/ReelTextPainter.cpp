/*
 * Paints one turned text box onto a device context in three layers: pattern fill, border, then
 * text. For the text, the box is turned level, its margins are taken off, and the smaller box is
 * turned back to give the anchor, the clip and the line width. The lines then go out singly or
 * stacked from that anchor, plain, justified or stretched to the width. Character widths are
 * cached for one drawing, so the font must be selected first and justification must be off while
 * they are measured.
 */
#include "addins/oddments/reeltext/ReelTextPainter.h"

#include "addins/oddments/reeltext/CVlxClipPoly.h"
#include "common/RoundingAndAngles.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "services/utility/api/IQorPatternPopup.h"

#include <array>
#include <cmath>
#include <deque>
#include <string_view>
#include <unordered_map>

namespace {

// Ten times the twips factor below, as a half point is ten twips, and negative so that the font
// height means character height: 24 half points give about -211.
constexpr double kHalfPointsToUnits = -8.819444444444445;
constexpr double kTwipsToUnits = 0.8819444444444445;
constexpr double kReelTextDegreesToRadians = 3.14159265 / 180;

// The bytes of the character at text[at], split as the device context splits text: a
// sequence cut short by the end of the text counts as one byte.
size_t Utf8CharLength(std::string_view text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte or an invalid lead counts as one, so a caller's loop still moves forward.
    const size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    return at + n > text.size() ? 1 : n;
}

// The returned views point into the caller's text, which must outlive them and stay unchanged.
std::vector<std::string_view> Utf8Chars(std::string_view text)
{
    std::vector<std::string_view> chars;
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8CharLength(text, i);
        chars.push_back(text.substr(i, n));
        i += n;
    }
    return chars;
}

std::string TrimTrailingSpaces(const std::string& text)
{
    const size_t end = text.find_last_not_of(' ');
    // A line of nothing but spaces finds no last character and becomes empty, which DrawFittedLine
    // then skips.
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The widths of the characters measured so far in the selected font: each distinct
// character is measured once per drawing, where drawing a line would shape every one again.
// Measured without text justification, a character's width is its advance in any line.
class ReelCharWidths {
public:
    // Minus one marks a width not yet measured, so a character whose true width is 0 is still
    // measured just once. The cache holds for one font: build it after the font is selected and
    // drop it when the font changes.
    explicit ReelCharWidths(const plat::DeviceContext* dc) : m_dc(dc) { m_ascii.fill(-1); }

    int Of(std::string_view character)
    {
        if (character.size() == 1 && static_cast<unsigned char>(character[0]) < m_ascii.size()) {
            int& width = m_ascii[static_cast<unsigned char>(character[0])];
            if (width < 0) width = Measure(character);
            return width;
        }
        // The key is an owned copy because the view dies with its line. One lookup both finds and
        // inserts, and the 0 is a placeholder replaced straight away for a new entry.
        auto [it, added] = m_other.try_emplace(std::string(character), 0);
        if (added) it->second = Measure(character);
        return it->second;
    }

private:
    int Measure(std::string_view character) const
    {
        return m_dc->GetTextExtent(character.data(), static_cast<int>(character.size())).cx;
    }

    const plat::DeviceContext* m_dc;
    std::array<int, 128> m_ascii;
    std::unordered_map<std::string, int> m_other;
};

// What one text drawing needs besides the record: the selected font's line height and angle,
// and the widths of its characters.
struct ReelLineContext {
    plat::DeviceContext* dc;
    const ReelTextDrawing& drawing;
    double angleDegrees;
    int32_t width; // inner width
    ReelCharWidths& charWidths;
};

// A line drawn as TextOut draws it, its advances taken from the measured widths. Where the
// output context is not the measuring one (a print preview), its own advances differ, and
// the line goes out through TextOut.
void DrawPlainLine(const ReelLineContext& context, const std::string& line, plat::Point at)
{
    plat::DeviceContext* dc = context.dc;
    if (dc->m_hDC != dc->m_hAttribDC) {
        dc->TextOut(at.x, at.y, line);
        return;
    }
    // One advance per byte, as the byte count passed to ExtTextOut requires: a character's first
    // byte carries its whole width and its continuation bytes stay 0.
    std::vector<int> advances(line.size(), 0);
    for (size_t i = 0; i < line.size();) {
        const size_t n = Utf8CharLength(line, i);
        advances[i] = context.charWidths.Of(std::string_view(line).substr(i, n));
        i += n;
    }
    dc->ExtTextOut(at.x, at.y, 0, nullptr, line.data(), static_cast<int>(line.size()), advances.data());
}

// Each character at (x + trunc(d cos a), y - trunc(d sin a)) along the line, where d is the
// width of the characters before it plus k steps: drawn as one run whose advances land the
// characters there, with each distinct character measured once per drawing.
void DrawFittedLine(const ReelLineContext& context, const std::string& line, plat::Point at)
{
    plat::DeviceContext* dc = context.dc;
    // Trailing spaces would take a share of the room and keep the last visible character away from
    // the box's far edge.
    const std::string trimmed = TrimTrailingSpaces(line);
    const std::vector<std::string_view> chars = Utf8Chars(trimmed);
    const int n = static_cast<int>(chars.size());
    if (n == 0) return;
    // The line's width is the sum of its characters' whole-unit advances.
    std::vector<int> charWidths(chars.size());
    int64_t lineWidth = 0;
    for (size_t k = 0; k < chars.size(); ++k) lineWidth += charWidths[k] = context.charWidths.Of(chars[k]);
    // Negative when the characters are wider than the box; the step is then negative too and draws
    // them closer together.
    const double extra = static_cast<double>(context.width - lineWidth);
    // One gap fewer than characters, so the last one ends at the box edge. Width 101 and three
    // characters of 20 leave 41, a step of 20.5. A single character has no gap and stays at the
    // start.
    const double step = n > 1 ? extra / (n - 1) : 0.0;
    std::vector<int> advances(trimmed.size(), 0);
    double prefix = 0;
    int64_t previous = 0;
    size_t byte = 0;
    for (int k = 0; k < n; ++k) {
        prefix += charWidths[static_cast<size_t>(k)];
        // The start of the next character, truncated as a position of its own.
        const int64_t next = static_cast<int64_t>(std::trunc(prefix + (k + 1) * step));
        // Taking differences of truncated positions keeps rounding errors from adding up. With
        // widths of 20 and a step of 20.5 the next starts are 40, 81 and 121, so the advances are
        // 40, 41 and 40, and the last character begins at 81 and ends at 101.
        advances[byte] = static_cast<int>(next - previous);
        previous = next;
        byte += chars[k].size();
    }
    dc->ExtTextOut(at.x, at.y, 0, nullptr, trimmed.data(), static_cast<int>(trimmed.size()), advances.data());
}

// Spreads the room left in a line over its spaces unless it ends its paragraph.
bool JustifyLine(const ReelLineContext& context, const std::string& line, std::deque<std::string>& paragraphs)
{
    if (paragraphs.empty()) return false;
    if (paragraphs.front() == line) {
        paragraphs.pop_front();
        return false;
    }
    paragraphs.front().erase(0, std::min(line.size(), paragraphs.front().size()));
    const std::string trimmed = TrimTrailingSpaces(line);
    // Measured without the trailing spaces, so the last visible character is what reaches the
    // edge. An inner width of 1000 and a trimmed width of 940 leave 60, or 20 for each of three
    // spaces.
    const int extra = context.width - context.dc->GetTextExtent(trimmed).cx;
    const std::vector<std::string_view> chars = Utf8Chars(trimmed);
    int spaces = 0;
    for (size_t i = 1; i < chars.size(); ++i)
        if (chars[i] == " ") ++spaces;
    // A line that already fills the width, or has no space to widen, is drawn plain.
    if (extra <= 0 || spaces == 0) return false;
    context.dc->SetTextJustification(extra, spaces);
    return true;
}

void DrawSingleLine(const ReelLineContext& context, plat::Point anchor)
{
    const auto* lines = context.drawing.lines;
    // Only the first display line is drawn here; without display lines the whole text goes out as
    // one line.
    const std::string& line = lines && !lines->empty() ? lines->front() : context.drawing.text;
    if (context.drawing.fitText) DrawFittedLine(context, line, anchor);
    else DrawPlainLine(context, line, anchor);
}

void DrawMultiLine(const ReelLineContext& context, plat::Point anchor, int32_t vAlign, bool justify)
{
    const auto* lines = context.drawing.lines;
    const int n = lines ? static_cast<int>(lines->size()) : 0;
    if (n == 0) {
        DrawSingleLine(context, anchor);
        return;
    }
    if (vAlign < 0 || vAlign > 2) return;
    const bool fit = context.drawing.fitText;
    std::deque<std::string> paragraphs;
    if (!fit && justify) {
        // Split from the whole text, not from the display lines, since only the text shows where a
        // paragraph really ends.
        const std::vector<std::string> split = ReelParagraphs(context.drawing.text);
        paragraphs.assign(split.begin(), split.end());
    }
    plat::TextMetric metrics;
    context.dc->GetTextMetrics(&metrics);
    const double o = ReelLineStep(context.drawing.lineSpacing, metrics.tmHeight + metrics.tmExternalLeading);
    const double a = context.angleDegrees * kReelDegreesToRadians;
    const double s = std::sin(a);
    const double c = std::cos(a);
    const int half = n / 2;
    const double f = n % 2 == 0 ? 0.5 : 0.0;
    for (int i = 0; i < n; ++i) {
        double along = 0; // distance down the box's own vertical from the anchor
        if (vAlign == kTextAlignTop) along = i * o;
        else if (vAlign == kTextAlignBottom) along = -(n - 1 - i) * o;
        else along = i < half ? -(half - i - f) * o : (i - half + f) * o;
        const double magnitude = std::fabs(along);
        const int sign = along < 0 ? -1 : 1;
        // The box's own downward direction is (sin a, cos a): at angle 0 a line moves straight
        // down, and with a turn it also shifts sideways. Truncating the magnitude before applying
        // the sign keeps lines above and below the anchor symmetrical.
        const plat::Point at{ReelTrunc(anchor.x + sign * std::trunc(magnitude * s)),
                             ReelTrunc(anchor.y + sign * std::trunc(magnitude * c))};
        const std::string& line = (*lines)[i];
        if (fit) {
            DrawFittedLine(context, line, at);
            continue;
        }
        if (justify && JustifyLine(context, line, paragraphs)) {
            // The spread room changes the advances of the spaces: the context lays this line out.
            context.dc->TextOut(at.x, at.y, line);
            // Cleared at once, because a justification still in force would widen the spaces
            // measured for the following lines and stay in the width cache.
            context.dc->SetTextJustification(0, 0);
        } else {
            DrawPlainLine(context, line, at);
        }
    }
}

void FillBox(plat::DeviceContext* dc, const ReelTextDrawing& drawing, ReelTextBox& points)
{
    const FillBlock& fill = drawing.record.fill;
    if (fill.pattern < 0 || !drawing.patternPainter) return;
    plat::Point corners[4] = {points[0], points[1], points[2], points[3]};
    // The pattern's origin is the upper left of the box's bounding rectangle, so it moves with the
    // box.
    plat::Point origin = corners[0];
    for (const plat::Point& p : corners) origin = {std::min(origin.x, p.x), std::min(origin.y, p.y)};
    // Regions are in device units while the box is in document units, so the corners and the
    // origin are both converted before the region is made.
    dc->LPtoDP(corners, 4);
    dc->LPtoDP(&origin, 1);
    plat::Region region;
    if (!region.CreatePolygonRgn(corners, 4, plat::WINDING)) return;
    IQorPatternPopup* painter = nullptr;
    if (FAILED(drawing.patternPainter->QueryInterface(IID_IQorPatternPopup, reinterpret_cast<void**>(&painter))) ||
        !painter)
        return;
    painter->FillRgnWithPattern(dc, &region, fill.pattern, fill.foreground, static_cast<COLORREF>(fill.background),
                                origin.x, origin.y);
    // QueryInterface handed over a reference, which is given back here; the early returns above
    // hold none.
    painter->Release();
}

void DrawBorder(plat::DeviceContext* dc, const ReelTextAttributes& record, const ReelTextBox& p)
{
    if (record.line.dashStyle == kDashNone) return;
    plat::LogBrush brush;
    brush.lbStyle = plat::BS_SOLID;
    brush.lbColor = record.line.colour;
    plat::Pen pen(plat::PS_GEOMETRIC | plat::PS_ENDCAP_ROUND | plat::PS_JOIN_ROUND | record.line.dashStyle,
                  record.line.width, brush);
    plat::Pen* oldPen = dc->SelectObject(&pen);
    plat::GdiObject* oldBrush = dc->SelectStockObject(plat::HOLLOW_BRUSH);
    const int32_t r = ReelWholeAngle(record.angle);
    // A turn that is not a whole quarter, or lies outside 0 to 360, is outlined through its four
    // corners as they stand. Quarter turns go through a rectangle built from two opposite corners,
    // so the sides come out exactly horizontal and vertical.
    if (r % 90 != 0 || r < 0 || r > 360) {
        const plat::Point outline[5] = {p[0], p[1], p[2], p[3], p[0]};
        dc->Polyline(outline, 5);
    } else {
        // At 90 and 270 degrees the second and fourth corners are taken as the opposite pair in
        // place of the first and third; Normalized then puts the edges in order.
        const bool upright = r == 90 || r == 270;
        const plat::Rect box = plat::Rect(upright ? p[1] : p[0], upright ? p[3] : p[2]).Normalized();
        const plat::Point outline[5] = {{box.left, box.top},
                                        {box.right, box.top},
                                        {box.right, box.bottom},
                                        {box.left, box.bottom},
                                        {box.left, box.top}};
        dc->Polyline(outline, 5);
    }
    // The pen is local, so it must be out of the context before it is destroyed at the end of this
    // function.
    dc->SelectObject(oldPen);
    dc->SelectGdiObject(oldBrush);
}

// The anchor and alignment of the text in the inner box; false for alignments out of range.
bool TextAnchor(const ReelTextAttributes& record, const ReelTextBox& p, plat::Point offset, plat::Point* anchor,
                UINT* align)
{
    const int32_t h = record.format.hAlign;
    const int32_t v = record.format.vAlign;
    if (h < 0 || h > 3 || v < 0 || v > 2) return false;
    // Column 0 is centre, 1 left and 2 right; justified text falls into column 1 because it starts
    // at the left edge.
    const int column = h == kTextAlignCentre ? 0 : h == kTextAlignRight ? 2 : 1;
    static constexpr UINT kHorizontal[3] = {plat::TA_CENTER, plat::TA_LEFT, plat::TA_RIGHT};
    // Indices into the eight box points: 0 to 3 are the corners from top left round to bottom
    // left, 4 to 7 the midpoints of the top, right, bottom and left sides. The centre is none of
    // these, hence the -1, which is never used as an index.
    static constexpr int kTop[3] = {4, 0, 1};
    static constexpr int kBottom[3] = {6, 3, 2};
    static constexpr int kMiddle[3] = {-1, 7, 5};
    *align = kHorizontal[column] | (v == kTextAlignBottom ? plat::TA_BOTTOM : plat::TA_TOP);
    if (v == kTextAlignTop) *anchor = p[kTop[column]];
    else if (v == kTextAlignBottom) *anchor = p[kBottom[column]];
    else {
        // The text hangs from its top, so the anchor moves up by half a line along the box's own
        // vertical to put the line's middle on the box's middle.
        const plat::Point base = column == 0 ? ReelBoxCentre(p) : p[kMiddle[column]];
        *anchor = base - offset;
    }
    return true;
}

void DrawText(plat::DeviceContext* dc, const ReelTextDrawing& drawing, ReelTextBox points)
{
    ReelTextAttributes record = drawing.record;
    const double angle = ReelDrawnAngle(record.angle);
    plat::LogFont lf = record.font;
    lf.lfHeight = ReelFontHeight(record);
    lf.lfWidth = 0;
    // The font's angles are in tenths of a degree: 30 degrees becomes 300.
    lf.lfEscapement = lf.lfOrientation = ReelTrunc(angle * 10);
    plat::Font font;
    if (!font.CreateFontIndirect(lf)) return;
    plat::Font* oldFont = dc->SelectObject(&font);
    dc->SetTextAlign(plat::TA_BASELINE | plat::TA_RIGHT);
    dc->SetTextColor(record.format.textColour);
    const int oldMode = dc->SetBkMode(plat::TRANSPARENT);

    const double a = angle * kReelTextDegreesToRadians;
    // The box is turned level first so that the margins can be taken off as plain horizontal and
    // vertical distances.
    RotateReelBox(points, AngleDiff(0, a));
    const plat::Rect level = plat::Rect(points[0], points[2]).Normalized();
    const ReelTextFormatHead& f = record.format;
    // The sums are 64-bit so that large margins cannot overflow. Margins that use up the box leave
    // no text: 600 and 400 in a width of 1000 fail the strict comparison.
    if (static_cast<int64_t>(f.marginLeft) + f.marginRight < level.Width() &&
        static_cast<int64_t>(f.marginTop) + f.marginBottom < level.Height()) {
        points = MakeLevelReelBox(level.left + f.marginLeft, level.top + f.marginTop, level.right - f.marginRight,
                                  level.bottom - f.marginBottom);
        RotateReelBox(points, AngleDiff(a, 0), &drawing.points);
        // Fit Text works out positions from the line's start, so the text must be left-aligned;
        // this changes the local copy of the record only.
        if (drawing.fitText) record.format.hAlign = kTextAlignLeft;
        plat::TextMetric metrics;
        dc->GetTextMetrics(&metrics);
        const int32_t h = (metrics.tmHeight + metrics.tmExternalLeading) / 2;
        const plat::Point offset{ReelTrunc(h * std::sin(a)), ReelTrunc(h * std::cos(a))};
        plat::Point anchor;
        UINT align = 0;
        if (TextAnchor(record, points, offset, &anchor, &align)) {
            dc->SetTextAlign(align);
            const plat::Point inner[4] = {points[0], points[1], points[2], points[3]};
            // Held in a named object so that it lasts through the drawing calls in this block.
            const CVlxClipPoly clip(dc, inner, 4);
            ReelCharWidths charWidths(dc);
            const ReelLineContext context{dc, drawing, angle, ReelBoxWidth(points), charWidths};
            // Read from the local record, not from the drawing, so that Fit Text's change to left
            // alignment also turns justification off.
            const bool justify = record.format.hAlign == kTextAlignJustify;
            if (drawing.multiLine == 0) DrawSingleLine(context, anchor);
            else DrawMultiLine(context, anchor, record.format.vAlign, justify);
        }
    }
    dc->SetBkMode(oldMode);
    // The local font has to be deselected before it is destroyed, which happens before the caller
    // restores the context.
    dc->SelectObject(oldFont);
}

} // namespace

int32_t ReelFontHeight(const ReelTextAttributes& record)
{
    return ReelTrunc(record.font.lfHeight * kHalfPointsToUnits);
}

void DrawReelText(plat::DeviceContext* dc, const ReelTextDrawing& drawing)
{
    if (!dc) return;
    // The text alignment and colour set while drawing are not put back one by one; the matching
    // RestoreDC undoes them.
    dc->SaveDC();
    ReelTextBox points = drawing.points;
    FillBox(dc, drawing, points);
    DrawBorder(dc, drawing.record, points);
    if (drawing.record.font.lfHeight >= 1) DrawText(dc, drawing, points);
    dc->RestoreDC(-1);
}

int32_t ReelLineStep(uint32_t lineSpacing, int32_t t)
{
    // The top byte selects the rule and the low 16 bits hold its amount, in twips for rules 3 and
    // 4. The default word 240 has rule 0 and gives t; 0x040000F0 is rule 4 with 240 twips, about
    // 211 units whatever the font. Rule 3 uses the amount as a minimum, and rule 5 counts
    // twentieths of a line, so 40 gives 2 * t.
    const uint32_t rule = lineSpacing >> 24;
    const uint32_t m = lineSpacing & 0xFFFF;
    const int32_t v = ReelTrunc(m * kTwipsToUnits);
    switch (rule) {
    case 1: return ReelTrunc(t * 1.5);
    case 2: return 2 * t;
    case 3: return std::max(t, v);
    case 4: return v;
    case 5: return ReelTrunc(m * 0.05 * t);
    default: return t;
    }
}

std::vector<std::string> ReelParagraphs(const std::string& text)
{
    std::vector<std::string> paragraphs;
    size_t start = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", start)) {
        paragraphs.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    // The rest after the last pair is added even when empty, so the result has at least one entry:
    // "a\r\n" gives "a" and "", and a lone CR or LF stays in its paragraph.
    paragraphs.push_back(text.substr(start));
    return paragraphs;
}
