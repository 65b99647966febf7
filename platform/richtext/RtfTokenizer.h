#pragma once
// The tokens of RTF text, for every reader of RTF in the system: group braces (with one
// nesting guard), control words with their parameter, control symbols, \'xx bytes, \uN
// characters with their \ucN fallbacks already skipped, \binN data and runs of plain text.
// Readers keep only what they do with the tokens.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace plat {

struct RtfToken {
    enum Kind {
        End, // the input is used up (also after an Error)
        GroupOpen,
        GroupClose,
        Word,    // a control word: name holds its letters
        Symbol,  // a control symbol other than \': name holds its one character
        HexByte, // \'xx: byte
        Text,    // plain bytes, never a brace, backslash, CR or LF: text
        LineEnd, // a raw CR or LF, which RTF ignores: byte
        Unicode, // \uN: parameter holds N as written (negative for units past 32767)
        Binary,  // \binN: text holds its data, cut at the input's end
        Error,   // damage: fault says which; nothing follows
    };
    enum Fault {
        NoFault,
        BackslashAtEnd, // the input ends inside a control word or right after a backslash
        BadHexDigit,    // \' without two hexadecimal digits; end is where the digits stop
        TooDeep,        // a group past the nesting limit
        GroupNotOpen,   // a "}" with no group open
    };

    Kind kind = End;
    std::string_view name;
    bool hasParameter = false;
    int32_t parameter = 0; // saturates at the 32-bit range, however many digits are given
    unsigned char byte = 0;
    std::string_view text;
    Fault fault = NoFault;
    size_t offset = 0; // where the token starts in the input
    size_t end = 0;    // just past it (past the space that delimits a word); Error: where the damage is
};

struct RtfTokenizerOptions {
    // Groups nested deeper than this end the input with TooDeep.
    int maxDepth = 200;
    // \uN and \ucN are read here and each \uN's fallback skipped; when false they come as
    // words and nothing is skipped (for code that copies RTF rather than reads it).
    bool unicode = true;
    // A fallback character in plain text is a whole UTF-8 sequence rather than one byte.
    bool utf8Text = false;
    // \binN's data comes as one Binary token; when false \binN is a word and its bytes are
    // read as RTF, as a reader that does not know it counts groups.
    bool binary = true;
};

class RtfTokenizer {
public:
    // The largest \ucN taken; longer fallbacks are damage, not text.
    static constexpr int kMaxFallback = 16;

    explicit RtfTokenizer(std::string_view input, RtfTokenizerOptions options = {}, size_t start = 0);

    RtfToken Next();
    // Groups open after the last token.
    int Depth() const { return static_cast<int>(m_fallbackCounts.size()); }
    size_t Position() const { return m_pos; }

private:
    RtfToken Read();
    RtfToken ReadControl();
    RtfToken Fail(RtfToken::Fault fault, size_t offset, size_t at);
    bool SkipsAsFallback(RtfToken& token);

    std::string_view m_in;
    size_t m_pos;
    RtfTokenizerOptions m_options;
    std::vector<int> m_fallbackCounts; // the enclosing groups' \uc, one per open group
    int m_fallbackCount = 1;           // the current group's \uc
    int m_fallbackLeft = 0;            // characters of the last \uN's fallback still to skip
    bool m_failed = false;
};

} // namespace plat
