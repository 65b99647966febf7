/*
 * Formatting calls only note the tag wanted for each kind; nothing reaches the output until text
 * or a paragraph end arrives, when Sync compares the wanted tags with the stack of open ones.
 * Switching a format on and off with no text between therefore leaves no empty element. Finish
 * closes whatever is still open, so the output is complete only after the parse has ended.
 */
#include "export/common/RTFReaderHtml.h"

#include <algorithm>
#include <cstdio>

namespace objectrtf {

namespace {

const char* ClosingTag(int kind)
{
    switch (kind) {
    case 0: return "</B>";
    case 1: return "</I>";
    case 2: return "</U>";
    case 3: return "</STRIKE>";
    default: return "</FONT>";
    }
}

void AppendEscaped(std::string& out, char c)
{
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    default: out += c;
    }
}

bool IsPlainFaceCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_';
}

} // namespace

std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendEscaped(out, c);
    return out;
}

std::string CssFontFamily(std::string_view face)
{
    // An empty face is not plain, so it comes out as a pair of single quotes and the declaration
    // keeps a value.
    bool plain = !face.empty() && std::all_of(face.begin(), face.end(), IsPlainFaceCharacter);
    // An identifier cannot begin with a digit or a hyphen.
    for (size_t i = 0; plain && i < face.size(); ++i) {
        const bool wordStart = i == 0 || face[i - 1] == ' ';
        if (wordStart && ((face[i] >= '0' && face[i] <= '9') || face[i] == '-')) plain = false;
    }
    if (plain) return std::string(face);
    std::string quoted = "'";
    for (char c : face) {
        if (c == '\'' || c == '\\') quoted += '\\';
        // A raw line end would break off the CSS string. The blank ends the hexadecimal escape;
        // without it a following "b" would count as another digit.
        if (c == '\n' || c == '\r') quoted += "\\A ";
        else quoted += c;
    }
    quoted += '\'';
    return HtmlEscape(quoted);
}

void RTFHtmlReader::Colour(int32_t index)
{
    // A number beyond the table leaves the colour wanted before in force.
    if (static_cast<size_t>(index) >= Colours().size()) return;
    const RtfColour& c = Colours()[static_cast<size_t>(index)];
    char tag[64];
    std::snprintf(tag, sizeof tag, "<FONT style=\"color: #%02X%02X%02X;\">", c.red & 0xFF, c.green & 0xFF,
                  c.blue & 0xFF);
    Want(kColour, tag);
}

void RTFHtmlReader::FontSize(int32_t points)
{
    Want(kSize, "<FONT style=\"font-size: " + std::to_string(points) + "pt;\">");
}

void RTFHtmlReader::Font(size_t index)
{
    Want(kFace, "<FONT style=\"font-family: " + CssFontFamily(Fonts()[index].name) + ";\">");
}

void RTFHtmlReader::Want(Kind kind, std::string tag)
{
    m_wanted[kind] = std::move(tag);
    // Each kind stands in the order once, at its latest change, so recently changed formats open
    // innermost and are cheap to change again.
    m_wantedOrder.erase(std::remove(m_wantedOrder.begin(), m_wantedOrder.end(), kind), m_wantedOrder.end());
    m_wantedOrder.push_back(kind);
}

void RTFHtmlReader::Sync()
{
    size_t keep = 0;
    while (keep < m_open.size() && m_open[keep].second == m_wanted[m_open[keep].first]) ++keep;
    CloseTo(keep);
    for (Kind kind : m_wantedOrder) {
        if (m_wanted[kind].empty()) continue;
        const bool open =
            std::any_of(m_open.begin(), m_open.end(), [kind](const auto& tag) { return tag.first == kind; });
        if (open) continue;
        m_output += m_wanted[kind];
        m_open.emplace_back(kind, m_wanted[kind]);
    }
}

void RTFHtmlReader::CloseTo(size_t count)
{
    while (m_open.size() > count) {
        m_output += ClosingTag(m_open.back().first);
        m_open.pop_back();
    }
}

void RTFHtmlReader::Text(std::string_view utf8)
{
    Sync();
    for (char c : utf8) {
        if (c == ' ') {
            // "a", three blanks and "b" give "a &nbsp;&nbsp;b". The flag outlives the call, so a
            // run split over two calls is treated as one.
            m_output += m_afterSpace ? "&nbsp;" : " ";
            m_afterSpace = true;
            continue;
        }
        m_afterSpace = false;
        AppendEscaped(m_output, c);
    }
}

void RTFHtmlReader::ParagraphEnd()
{
    Sync();
    m_output += '\n';
    m_afterSpace = false;
}

void RTFHtmlReader::Finish() { CloseTo(0); }

} // namespace objectrtf
