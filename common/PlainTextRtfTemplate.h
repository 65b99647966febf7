#pragma once
// A new text over RTF, for texts of one run of characters: the RTF a conversion writes for
// such a text is the same bytes before and after the text, whatever the text. What one
// conversion shows is proved with a second one (a probe text in the same place, the same
// bytes around it) and kept for every window of the thread:
// - over a given source, with given settings, the bytes around any plain text;
// - a shape: over any source that is those bytes around a plain text, the same bytes again.
// Later plain texts over a known source or a source of a known shape are put between those
// bytes without converting, printable ASCII as it stands and other characters as RTF
// escapes as the RTF writer writes a run (reading back as the same characters in the same
// run); the fields of a page
// share their sources and settings, and each record's value goes over the RTF the last one
// wrote. Anything else converts.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PlainTextRtfTemplate {
public:
    // source with its text replaced by text, as convert writes it; empty when convert fails.
    using Convert = std::function<std::string(std::string_view source, const std::string& text)>;

    // settings: everything besides the source and the text that convert's result depends on.
    std::string Build(const std::string& settings, std::string_view source, const std::string& text,
                      const Convert& convert);

    // A text that is one run of characters wherever it goes: valid UTF-8, not empty, without
    // control characters, line or paragraph separators or object placeholders.
    static bool IsPlain(std::string_view text);
    // A text the conversion writes byte for byte: printable ASCII without RTF's own
    // characters (backslash and braces), not empty.
    static bool IsLiteral(std::string_view text);

    // The one the conversions of the calling thread share.
    static PlainTextRtfTemplate& ForThisThread();

private:
    struct Frame {
        std::string prefix;
        std::string suffix;
        bool operator==(const Frame&) const = default;
        // Whether source is the prefix, a plain text's run and the suffix.
        bool Fits(std::string_view source) const;
    };

    const Frame* ShapeOf(const std::string& settings, std::string_view source) const;
    // The bytes around text in converted, which the probe's conversion (again) must share.
    static std::optional<Frame> FrameOf(std::string_view converted, const std::string& text, const std::string& again,
                                        const std::string& probe);
    // What a source's frame is found by: the settings and the source, as two fields.
    struct SourceView {
        std::string_view settings;
        std::string_view source;
        friend bool operator==(const SourceView&, const SourceView&) = default;
    };
    struct SourceKey {
        std::string settings;
        std::string source;
        operator SourceView() const { return {settings, source}; }
    };
    // Found by a view, so that a lookup copies neither.
    struct SourceHash {
        using is_transparent = void;
        size_t operator()(const SourceView& key) const;
    };
    struct SourceEqual {
        using is_transparent = void;
        bool operator()(const SourceView& a, const SourceView& b) const { return a == b; }
    };

    void Remember(const SourceView& key, std::optional<Frame> frame);
    struct Learnt {
        std::optional<Frame> frame;
        bool shape = false;
    };
    // Learns what converting the literal text over source (giving converted) shows.
    Learnt Learn(const std::string& settings, std::string_view source, const std::string& converted,
                 const std::string& text, const Convert& convert);

    // Settings and source → the bytes around any plain text, or none when that did not hold
    // (nothing is tried there again).
    std::unordered_map<SourceKey, std::optional<Frame>, SourceHash, SourceEqual> m_sources;
    // Settings → proven shapes.
    std::unordered_map<std::string, std::vector<Frame>> m_shapes;
};
