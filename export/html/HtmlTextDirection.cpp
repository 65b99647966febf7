/*
 * Sorts a label's paragraphs by their first strong character and turns the result, with the
 * label's alignment, into dir and text-align values. Tags and entities are removed first, as their
 * letters would count as left-to-right text.
 */
#include "export/html/HtmlTextDirection.h"

#include "export/common/ExportTextDirection.h"

namespace html {

namespace {

using exporttext::Strong;

// The paragraph's text without its tags and entities (none of which is a letter).
std::string ShownText(std::string_view paragraph)
{
    std::string text;
    for (size_t i = 0; i < paragraph.size(); ++i) {
        const char c = paragraph[i];
        const char closing = c == '<' ? '>' : c == '&' ? ';' : '\0';
        if (!closing) {
            text += c;
            continue;
        }
        const size_t end = paragraph.find(closing, i);
        // A tag or entity that is never closed ends the text here.
        if (end == std::string_view::npos) break;
        i = end;
    }
    return text;
}

} // namespace

LabelDirection LabelDirectionOf(std::string_view html, int32_t hAlign)
{
    bool rightToLeft = false, leftToRight = false, firstRightToLeft = false;
    for (size_t start = 0; start <= html.size();) {
        size_t end = html.find('\n', start);
        if (end == std::string_view::npos) end = html.size();
        const Strong strong = exporttext::FirstStrongDirection(ShownText(html.substr(start, end - start)));
        // Set only if a right-to-left paragraph comes before any left-to-right one; paragraphs
        // without a strong character do not count.
        if (strong == Strong::RightToLeft && !leftToRight) firstRightToLeft = true;
        rightToLeft = rightToLeft || strong == Strong::RightToLeft;
        leftToRight = leftToRight || strong == Strong::LeftToRight;
        start = end + 1;
    }
    LabelDirection direction;
    if (!rightToLeft) {
        direction.textAlign = hAlign == 0 ? "center" : hAlign == 2 ? "right" : hAlign == 3 ? "justify" : "left";
        return direction;
    }
    // Alignment is mirrored when only right-to-left paragraphs were found: 2 gives "left", the
    // default "right".
    if (!leftToRight) {
        direction.dir = "rtl";
        direction.textAlign = hAlign == 0 ? "center" : hAlign == 2 ? "left" : hAlign == 3 ? "justify" : "right";
        return direction;
    }
    direction.dir = firstRightToLeft ? "rtl" : "ltr";
    // With plaintext bidi, "start" and "end" follow each paragraph's own direction, which "left"
    // and "right" could not.
    direction.textAlign = hAlign == 0 ? "center" : hAlign == 2 ? "end" : hAlign == 3 ? "justify" : "start";
    direction.perParagraph = true;
    return direction;
}

} // namespace html
