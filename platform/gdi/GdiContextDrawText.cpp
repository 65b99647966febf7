// DrawText: text formatted into a rectangle (alignment, word break, single line, vertical
// centring, ellipsis, tab expansion, prefix characters and measuring with DT_CALCRECT).

#include "platform/gdi/GdiInternals.h"

#include <cmath>
#include <cstring>

namespace plat {

namespace {

// Removes the '&' prefix marks ("&&" stands for one '&').
std::string StripPrefixes(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // A lone mark is dropped and the character after it kept, so "a&&b&c" becomes "a&bc";
            // a mark at the very end simply disappears.
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

// CR, LF and the pair CR LF each end one line. The text after the last break is always pushed, so
// the result is never empty: "" gives one empty line, and "a\r\n" gives "a" and "".
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(current);
            current.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += text[i];
        }
    }
    lines.push_back(current);
    return lines;
}

} // namespace

// Text becomes a list of finished lines first (split, wrapped, shortened), and only then is it
// measured as a whole and drawn, so DT_CALCRECT reports the same lines that drawing would use. A
// null text or rect returns 0.
int GdiContext::DrawText(const char* text, int count, Rect* rect, UINT format)
{
    if (!text || !rect) return 0;
    // A negative count means the text ends at its NUL; otherwise count is a number of bytes.
    const int bytes = count < 0 ? static_cast<int>(std::strlen(text)) : count;
    std::string source(text, static_cast<size_t>(bytes));
    if (!(format & DT_NOPREFIX)) source = StripPrefixes(source);

    TextMetric tm;
    GetTextMetrics(&tm);
    // With DT_TABSTOP, bits 8 to 15 of format give the tab width in average characters: 4 there
    // and an average width of 7 make 28, while the default of 8 makes 56.
    const int tabWidth = ((format & DT_TABSTOP) ? ((format >> 8) & 0xFF) : 8) * std::max(1, tm.tmAveCharWidth);
    const int tabStops[1] = {tabWidth};
    auto measure = [&](const std::string& s) {
        return (format & DT_EXPANDTABS) ? GetTabbedTextExtent(s.data(), static_cast<int>(s.size()), 1, tabStops).cx
                                        : GetTextExtent(s.data(), static_cast<int>(s.size())).cx;
    };

    const Rect box = *rect;
    const int available = std::abs(box.Width());
    std::vector<std::string> lines;
    if (format & DT_SINGLELINE) {
        std::string single;
        // Breaks are removed without leaving a space, so "a\r\nb" becomes "ab".
        for (char c : source)
            if (c != '\r' && c != '\n') single += c;
        lines.push_back(single);
    } else {
        for (const std::string& paragraph : SplitLines(source)) {
            if (!(format & DT_WORDBREAK)) {
                lines.push_back(paragraph);
                continue;
            }
            // Greedy word wrap at spaces; a word wider than the box stands on its own line.
            std::string line;
            size_t pos = 0;
            // The test includes pos equal to the size, so an empty paragraph still yields its
            // blank line and a trailing space yields a last empty word.
            while (pos <= paragraph.size()) {
                size_t end = paragraph.find(' ', pos);
                if (end == std::string::npos) end = paragraph.size();
                const std::string word = paragraph.substr(pos, end - pos);
                const std::string candidate = line.empty() ? word : line + " " + word;
                // The space at a break is dropped. With 10 units per character and 50 available,
                // "ab cd ef" keeps "ab cd" (exactly 50) and starts a new line at "ef".
                if (!line.empty() && measure(candidate) > available) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                pos = end + 1;
            }
            lines.push_back(line);
        }
    }

    if (format & DT_END_ELLIPSIS) {
        for (std::string& line : lines) {
            if (measure(line) <= available) continue;
            while (!line.empty()) {
                // Drop whole UTF-8 characters from the end.
                size_t cut = line.size() - 1;
                while (cut > 0 && (static_cast<uint8_t>(line[cut]) & 0xC0) == 0x80) --cut;
                // For the bytes 61 C3 A9, cut steps back from A9 to C3, leaving 61. If nothing
                // fits, the line ends up as the dots alone.
                line.erase(cut);
                if (measure(line + "...") <= available) break;
            }
            line += "...";
        }
    }

    const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    // Lines go down the device: with an upward y axis that is toward smaller y.
    const int down = m_state->mapping.ScaleY() < 0 ? -1 : 1;
    const int totalHeight = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, measure(line));

    if (format & DT_CALCRECT) {
        // Wrapped text keeps the caller's right edge, because that width decided the breaks.
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) rect->right = rect->left + widest;
        // With an upward axis, a top of 100 and two lines of 16 give a bottom of 68.
        rect->bottom = rect->top + down * totalHeight;
        return totalHeight;
    }

    int offset = 0;
    if (format & DT_SINGLELINE) {
        const int boxHeight = std::abs(box.Height());
        // The offset goes negative when the text is taller than the box: 10 against 16 gives -3,
        // overhanging both edges equally.
        if (format & DT_VCENTER) offset = (boxHeight - totalHeight) / 2;
        else if (format & DT_BOTTOM) offset = boxHeight - totalHeight;
    }
    const UINT oldAlign = SetTextAlign(TA_LEFT | TA_TOP);
    const Point oldPosition = m_state->currentPosition;
    const bool clipped = !(format & DT_NOCLIP);
    const Rect normalized = box;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int width = measure(line);
        int x = box.left;
        if (format & DT_CENTER) x = box.left + (available - width) / 2;
        else if (format & DT_RIGHT) x = box.left + available - width;
        const int y = box.top + down * (offset + lineHeight * static_cast<int>(i));
        if (format & DT_EXPANDTABS) {
            TextRun run = LayoutText(line.data(), static_cast<int>(line.size()), nullptr, false);
            run.drawing = std::make_shared<TextGlyphs>(); // its tabs are drawn as gaps
            double runWidth = run.width;
            double position = 0;
            for (size_t k = 0; k < run.glyphs.size(); ++k) {
                if (run.glyphs[k] == QLatin1String("\t")) {
                    // Stops are counted from the line's start, and a tab already on a stop moves
                    // to the next: with a width of 56, positions 56 and 60 both go to 112.
                    const double next = (std::floor(position / tabWidth) + 1) * tabWidth;
                    // This needs the tab's original advance, so it must run before the next line
                    // overwrites it.
                    runWidth += next - position - run.advances[k];
                    run.advances[k] = next - position;
                    // The entry is emptied, not erased, so glyphs and advances keep matching
                    // indices.
                    run.glyphs[k].clear();
                }
                position += run.advances[k];
            }
            run.width = runWidth;
            DrawTextRun(x, y, run, TA_LEFT | TA_TOP, m_state->bkMode == OPAQUE, clipped ? &normalized : nullptr);
        } else {
            const TextRun run = LayoutText(line.data(), static_cast<int>(line.size()), nullptr, false);
            DrawTextRun(x, y, run, TA_LEFT | TA_TOP, m_state->bkMode == OPAQUE, clipped ? &normalized : nullptr);
        }
    }
    SetTextAlign(oldAlign);
    m_state->currentPosition = oldPosition;
    // The result is measured from the box's top: a 16-high line centred in 100 returns 42 + 16 =
    // 58, whereas DT_CALCRECT returns the text height alone.
    return offset + totalHeight;
}

} // namespace plat
