#pragma once
// Which way a label's paragraphs run, read from its converted text, and how the label's DIV
// says so: the screen lays each paragraph out in the direction of its first strong
// character, and a left-aligned right-to-left paragraph stands against the right side.

#include <cstdint>
#include <string>
#include <string_view>

namespace html {

struct LabelDirection {
    std::string dir;           // the DIV's dir attribute's value; empty for none
    std::string textAlign;     // the CSS text-align value
    bool perParagraph = false; // paragraphs of both directions: each takes its own
};

// html: the label's text as the object RTF reader writes it (inline tags, entities, "\n"
// between paragraphs); hAlign: 0 centre, 2 right, 3 justify, any other left.
LabelDirection LabelDirectionOf(std::string_view html, int32_t hAlign);

} // namespace html
