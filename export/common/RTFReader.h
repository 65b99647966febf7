#pragma once
// RTFReader: reads the RTF text of one form object for an export filter. One parser core
// with two outputs: RTFRunReader (styled runs for the PDF text writer) and RTFHtmlReader
// (HTML text with inline tags). A reader is used for one text and then dropped. Everything
// lives in namespace objectrtf (the text engine has a TextRun of its own).
//
// Besides the text it gives the document's font and colour tables. A text without a font
// table reads as if its table held Arial as font 0; one without a colour table as if its
// table held only the default colour, so no text is ever dropped for a missing table.
// Escaped bytes (\'xx) are decoded in the code page of the current font's \fcharset, else
// of the text's \ansicpg, else of the system; \uN is read with its \ucN fallback skipped.
// Formatting inside skipped destinations (font table, style sheet, pictures, \* groups)
// has no effect; formatting set inside a group stays in force after it closes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
struct RtfToken;
enum class RtfWord : uint8_t;
} // namespace plat

namespace objectrtf {

struct RtfColour {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    bool operator==(const RtfColour&) const = default;
};

struct RtfFont {
    int32_t number = 0;  // the N of \fN
    int32_t charset = 1; // \fcharset; 1 (default) when the table gives none
    std::string name;    // UTF-8
};

class RTFReader {
public:
    // Parse results.
    enum Result : int {
        kOk = 0,
        kGroupNotOpen = 1,   // a "}" without its "{"
        kTooDeep = 2,        // more than kMaxDepth nested groups
        kGroupStillOpen = 3, // the text ended inside a group
        kBadHexDigit = 4,    // \' not followed by two hexadecimal digits
        kBackslashAtEnd = 7, // the text ends in the middle of a control word
    };
    static constexpr int kMaxDepth = 256;

    RTFReader(const RTFReader&) = delete;
    RTFReader& operator=(const RTFReader&) = delete;
    virtual ~RTFReader();

    // The text's default colour, 0x00BBGGRR (red in the low byte): the automatic colour of
    // the colour table. Set before Parse.
    void SetDefaultColour(int32_t colorref);
    // Reads the text (UTF-8, or bytes of a code page the RTF names). What was read before
    // an error stays in the reader.
    int Parse(std::string_view rtf);

    const std::vector<RtfFont>& Fonts() const { return m_fonts; }
    std::vector<std::string> FontNames() const;
    // Indexed by the RTF colour number (\cfN); never empty after Parse.
    const std::vector<RtfColour>& Colours() const { return m_colours; }
    // Why Parse failed and the byte offset of the fault; empty after a success.
    const std::string& ErrorMessage() const { return m_errorMessage; }
    int64_t ErrorOffset() const { return m_errorOffset; }

protected:
    RTFReader();

    // The outputs. Formatting calls come only from the text's body (never from a skipped
    // destination); FormatChanging comes first for each.
    virtual void FormatChanging() {}
    virtual void Bold(bool on) = 0;
    virtual void Italic(bool on) = 0;
    virtual void Underline(bool on) = 0;
    virtual void Strike(bool on) = 0;
    virtual void Colour(int32_t index) = 0;    // \cfN, N >= 0 (maybe beyond the table)
    virtual void FontSize(int32_t points) = 0; // \fsN, N > 0, as N / 2
    virtual void Font(size_t index) = 0;       // an index into Fonts()
    // Decoded text, UTF-8 (a character's bytes may come in more than one call).
    virtual void Text(std::string_view utf8) = 0;
    virtual void ParagraphEnd() = 0;
    // A brace, line end or backslash in the input: no text of its own.
    virtual void Separator() {}
    // After the main pass, also after an error.
    virtual void Finish() {}

private:
    struct GroupState {
        bool skip = false;
    };

    void ReadTables(std::string_view rtf);
    int MainPass(std::string_view rtf);
    int Fail(int result, size_t offset);
    void HandleText(std::string_view bytes);
    void HandleWord(const plat::RtfToken& token);
    void HandleFormatting(plat::RtfWord word, bool hasParam, int32_t param);
    void EmitText(std::string_view utf8);
    void EmitCodePoint(uint32_t codePoint);
    void AddByte(unsigned char byte);
    void FlushBytes();
    uint32_t CurrentCodePage() const;

    int32_t m_defaultColour = 0;
    std::vector<RtfFont> m_fonts;
    std::vector<RtfColour> m_colours;
    uint32_t m_documentCodePage = 0;
    int32_t m_currentFontCharset = 1;
    bool m_inputIsUtf8 = true;

    std::vector<GroupState> m_groups;
    GroupState m_state;
    bool m_skipUnknown = false;
    uint32_t m_highSurrogate = 0;
    std::string m_pendingBytes; // escaped bytes waiting to be decoded together

    std::string m_errorMessage;
    int64_t m_errorOffset = -1;
};

} // namespace objectrtf

// The filters name these unqualified; the types themselves stay in the namespace, so they
// never share a linker name with the text engine's TextRun.
using objectrtf::RtfColour;
using objectrtf::RtfFont;
using objectrtf::RTFReader;
