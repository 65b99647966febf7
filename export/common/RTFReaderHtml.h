#pragma once
// The HTML output of the object RTF reader: the text with inline B, I, U, STRIKE and FONT
// tags. Tags are opened just before the text they style and always nest properly: a
// change closes the tags above the changed one and opens again those still in force. Text
// is escaped; a run of spaces keeps its width through "&nbsp;". Line breaks stay "\n"
// for the caller to turn into <br>.

#include "export/common/RTFReader.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// "&", "<", ">" and '"' as entities: safe as element text and inside a quoted attribute.
std::string HtmlEscape(std::string_view text);
// A font face for a CSS font-family inside a double-quoted style attribute: plain when it
// is made of letters, digits, blanks, "-" and "_" (no word starting with a digit or "-"),
// else a quoted CSS string; escaped for the attribute either way.
std::string CssFontFamily(std::string_view face);

class RTFHtmlReader : public RTFReader {
public:
    RTFHtmlReader() = default;

    const std::string& Output() const { return m_output; }

protected:
    void Bold(bool on) override { Want(kBold, on ? "<B>" : ""); }
    void Italic(bool on) override { Want(kItalic, on ? "<I>" : ""); }
    void Underline(bool on) override { Want(kUnderline, on ? "<U>" : ""); }
    void Strike(bool on) override { Want(kStrike, on ? "<STRIKE>" : ""); }
    void Colour(int32_t index) override;
    void FontSize(int32_t points) override;
    void Font(size_t index) override;
    void Text(std::string_view utf8) override;
    void ParagraphEnd() override;
    void Separator() override { m_afterSpace = false; }
    void Finish() override;

private:
    enum Kind { kBold, kItalic, kUnderline, kStrike, kColour, kSize, kFace, kKinds };

    // The opening tag the text wants for a kind; empty for none.
    void Want(Kind kind, std::string tag);
    // Brings the open tags in line with the wanted ones.
    void Sync();
    void CloseTo(size_t count);

    std::array<std::string, kKinds> m_wanted;
    std::vector<Kind> m_wantedOrder; // kinds in the order they were last set
    std::vector<std::pair<Kind, std::string>> m_open;
    std::string m_output;
    bool m_afterSpace = false;
};
