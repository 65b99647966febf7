#pragma once
// The tokens of an RTF text: group braces, control words and symbols, hexadecimal escapes
// and plain bytes. Control words keep at most 31 letters (the rest are read and dropped);
// parameters saturate at the 32-bit limits however many digits they have.

#include <cstddef>
#include <cstdint>
#include <string_view>

struct RtfToken {
    enum Kind { End, Open, Close, Word, Hex, Byte, Error };
    Kind kind = End;
    std::string_view word; // a control word's letters, or a control symbol's one character
    bool hasParam = false;
    int32_t param = 0;
    unsigned char byte = 0; // Hex and Byte
    int error = 0;          // Error: the reader's error code
    size_t offset = 0;      // where the token starts
};

class RtfLexer {
public:
    static constexpr size_t kMaxWordLetters = 31;

    explicit RtfLexer(std::string_view text, size_t start = 0) : m_text(text), m_pos(start) {}

    RtfToken Next();
    // Up to count raw bytes after a \bin keyword.
    std::string_view TakeBinary(int32_t count);
    size_t Position() const { return m_pos; }

private:
    RtfToken ReadControl(size_t start);

    std::string_view m_text;
    size_t m_pos;
};
