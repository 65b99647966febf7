#pragma once
// Which way each paragraph of an object's RTF body runs, as the screen lays it out: by the
// first strong character of the paragraph's text (paragraph marks, "\par", divide them).

#include <cstdint>
#include <string_view>
#include <vector>

namespace richlet {

struct RtfParagraphDirections {
    // One entry per paragraph, in order: whether it runs right to left.
    std::vector<bool> rightToLeft;
    // Whether any of its text is in a right-to-left script.
    bool holdsRightToLeft = false;
};

// Reads the body's text: \uN characters, \'xx bytes in the code page given, raw bytes as
// UTF-8 when they are that, else in the code page. Destinations (\*, pictures, field
// instructions) hold no shown text.
RtfParagraphDirections ParagraphDirectionsOf(std::string_view body, uint32_t codePage);

} // namespace richlet
