#pragma once
// A new text over RTF, for texts of plain printable characters: the RTF a conversion writes
// for such a text is the same bytes before and after the text, whatever the text. The first
// conversion with given settings proves that with a second one over its own result (a probe
// text in the same place, the same bytes around it); later texts over RTF of that shape are
// put between those bytes without converting. Anything else converts; a conversion of a
// plain text over RTF of another shape learns that shape.

#include <functional>
#include <string>
#include <string_view>

class PlainTextRtfTemplate {
public:
    // source with its text replaced by text, as convert writes it; empty when convert fails.
    using Convert = std::function<std::string(std::string_view source, const std::string& text)>;

    // settings: everything besides the source and the text that convert's result depends on.
    std::string Build(const std::string& settings, std::string_view source, const std::string& text,
                      const Convert& convert);

    // A text the conversion writes byte for byte: printable ASCII without RTF's own
    // characters (backslash and braces), not empty.
    static bool IsPlain(std::string_view text);

private:
    // Whether source is the prefix, a plain text and the suffix.
    bool Fits(std::string_view source) const;
    // Learns the bytes around text in converted (written over source) by converting again.
    void Learn(std::string_view converted, const std::string& text, const Convert& convert);

    std::string m_settings;
    bool m_known = false;
    bool m_failed = false;
    std::string m_prefix;
    std::string m_suffix;
};
