#include "common/PlainTextRtfTemplate.h"

#include "platform/core/CharacterClasses.h"
#include "platform/core/CodePage.h"
#include "platform/richtext/RtfTokenizer.h"
#include "platform/richtext/RtfWriter.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace {

// Bounds on what a thread keeps: a page's fields share a few sources and settings; a job
// that meets more starts again (each source then pays its proof once more).
constexpr size_t kMaxSources = 1024;
constexpr size_t kMaxSettings = 256;
constexpr size_t kMaxShapesPerSettings = 16;
// What a source learns its frame from when the text itself is not written byte for byte.
const std::string kSample = "a";

bool IsLiteralByte(char c)
{
    return plat::IsPrintableAscii(static_cast<unsigned char>(c)) && c != '\\' && c != '{' && c != '}';
}

// Whether token, a control word, is a character: \uN whose number (at most five digits) a
// space ends, for a unit that does not break a run.
bool IsCharacterWord(std::string_view bytes, const plat::RtfToken& token)
{
    if (token.name != "u" || !token.hasParameter || bytes[token.end - 1] != ' ') return false;
    const size_t digits = token.end - 1 - (token.offset + 2) - (bytes[token.offset + 2] == '-' ? 1 : 0);
    return digits <= 5 && !plat::BreaksCharacterRun(static_cast<char16_t>(static_cast<int16_t>(token.parameter)));
}

// Whether bytes are RTF for characters only: literals, escaped backslashes, \'hh bytes that
// are no control characters and \uN characters with their one fallback literal.
bool IsRunBytes(std::string_view bytes)
{
    if (bytes.empty()) return false;
    // Words as they stand: a \uN and its fallback are checked here.
    plat::RtfTokenizer tokens(bytes, {.unicode = false, .binary = false});
    bool fallbackDue = false;
    for (plat::RtfToken token = tokens.Next(); token.kind != plat::RtfToken::End; token = tokens.Next()) {
        // The fallback is the first byte of the text that follows, which is literal below.
        if (std::exchange(fallbackDue, false) && token.kind != plat::RtfToken::Text) return false;
        switch (token.kind) {
        case plat::RtfToken::Text:
            if (!std::all_of(token.text.begin(), token.text.end(), IsLiteralByte)) return false;
            break;
        case plat::RtfToken::Symbol:
            if (token.name != "\\") return false;
            break;
        case plat::RtfToken::HexByte:
            if (token.byte < 0x20) return false;
            break;
        case plat::RtfToken::Word:
            if (!IsCharacterWord(bytes, token)) return false;
            fallbackDue = true;
            break;
        default: return false;
        }
    }
    return !fallbackDue;
}

// A probe unlike the text's first and last characters and of another length, so that its
// result parts from the text's exactly where the text starts and ends at another place.
std::string ProbeFor(const std::string& text)
{
    std::string probe(text.size() == 1 ? 2 : 1, '0');
    while (probe[0] == text.front() || probe[0] == text.back()) ++probe[0];
    std::fill(probe.begin(), probe.end(), probe[0]);
    return probe;
}

} // namespace

bool PlainTextRtfTemplate::IsPlain(std::string_view text)
{
    if (IsLiteral(text)) return true;
    if (text.empty() || !plat::IsValidUtf8(text)) return false;
    const std::u16string units = plat::Utf8ToUtf16(text);
    return std::none_of(units.begin(), units.end(), [](char16_t unit) { return plat::BreaksCharacterRun(unit); });
}

bool PlainTextRtfTemplate::IsLiteral(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), IsLiteralByte);
}

PlainTextRtfTemplate& PlainTextRtfTemplate::ForThisThread()
{
    static thread_local PlainTextRtfTemplate shared;
    return shared;
}

bool PlainTextRtfTemplate::Frame::Fits(std::string_view source) const
{
    return source.size() > prefix.size() + suffix.size() && source.starts_with(prefix) && source.ends_with(suffix) &&
           IsRunBytes(source.substr(prefix.size(), source.size() - prefix.size() - suffix.size()));
}

const PlainTextRtfTemplate::Frame* PlainTextRtfTemplate::ShapeOf(const std::string& settings,
                                                                 std::string_view source) const
{
    const auto shapes = m_shapes.find(settings);
    if (shapes == m_shapes.end()) return nullptr;
    const auto fits = std::find_if(shapes->second.begin(), shapes->second.end(),
                                   [source](const Frame& frame) { return frame.Fits(source); });
    return fits == shapes->second.end() ? nullptr : &*fits;
}

std::optional<PlainTextRtfTemplate::Frame> PlainTextRtfTemplate::FrameOf(std::string_view converted,
                                                                         const std::string& text,
                                                                         const std::string& again,
                                                                         const std::string& probe)
{
    const auto differs = std::mismatch(converted.begin(), converted.end(), again.begin(), again.end()).first;
    const auto start = static_cast<size_t>(differs - converted.begin());
    if (converted.substr(start, text.size()) != text) return std::nullopt;
    Frame frame{std::string(converted.substr(0, start)), std::string(converted.substr(start + text.size()))};
    const std::string_view probed(again);
    if (probed.size() != frame.prefix.size() + probe.size() + frame.suffix.size() || !probed.ends_with(frame.suffix) ||
        probed.substr(start, probe.size()) != probe)
        return std::nullopt;
    return frame;
}

void PlainTextRtfTemplate::Remember(const SourceView& key, std::optional<Frame> frame)
{
    if (m_sources.size() >= kMaxSources) m_sources.clear();
    m_sources.insert_or_assign(SourceKey{std::string(key.settings), std::string(key.source)}, std::move(frame));
}

size_t PlainTextRtfTemplate::SourceHash::operator()(const SourceView& key) const
{
    const size_t settings = std::hash<std::string_view>{}(key.settings);
    // Mixed so that bytes moved from one field to the other change the hash.
    return settings ^
           (std::hash<std::string_view>{}(key.source) + 0x9e3779b97f4a7c15ULL + (settings << 6) + (settings >> 2));
}

PlainTextRtfTemplate::Learnt PlainTextRtfTemplate::Learn(const std::string& settings, std::string_view source,
                                                         const std::string& converted, const std::string& text,
                                                         const Convert& convert)
{
    const std::string probe = ProbeFor(text);
    Learnt learnt{FrameOf(converted, text, convert(source, probe), probe)};
    if (learnt.frame) {
        // Whether the bytes around a text are also what a new text over them gives.
        std::vector<Frame>& shapes = m_shapes[settings];
        learnt.shape = std::find(shapes.begin(), shapes.end(), *learnt.frame) != shapes.end();
        if (!learnt.shape && FrameOf(converted, text, convert(converted, probe), probe) == learnt.frame) {
            if (shapes.size() >= kMaxShapesPerSettings) shapes.clear();
            shapes.push_back(*learnt.frame);
            learnt.shape = true;
        }
        if (m_shapes.size() > kMaxSettings) {
            std::vector<Frame> kept = std::move(shapes);
            m_shapes.clear();
            m_shapes.emplace(settings, std::move(kept));
        }
    }
    Remember({settings, source}, learnt.frame);
    return learnt;
}

std::string PlainTextRtfTemplate::Build(const std::string& settings, std::string_view source, const std::string& text,
                                        const Convert& convert)
{
    if (!IsPlain(text)) return convert(source, text);
    if (const Frame* shape = ShapeOf(settings, source)) return shape->prefix + plat::WriteRtfRun(text) + shape->suffix;
    const auto known = m_sources.find(SourceView{settings, source});
    if (known != m_sources.end() && known->second)
        return known->second->prefix + plat::WriteRtfRun(text) + known->second->suffix;
    if (known == m_sources.end()) {
        // A text the conversion does not write byte for byte cannot show its frame: a
        // sample that it does write so shows it, and the text goes between its bytes.
        const bool literal = IsLiteral(text);
        const std::string& sample = literal ? text : kSample;
        std::string converted = convert(source, sample);
        if (converted.empty()) return converted;
        const Learnt learnt = Learn(settings, source, converted, sample, convert);
        if (literal) {
            // A field's next value goes over this result: where nothing held, it converts
            // without trying again.
            if (!learnt.shape) Remember({settings, converted}, std::nullopt);
            return converted;
        }
        if (learnt.frame) return learnt.frame->prefix + plat::WriteRtfRun(text) + learnt.frame->suffix;
    }
    // Over a source where nothing held, each text converts once, and so does the next one
    // over its result.
    std::string converted = convert(source, text);
    if (!converted.empty()) Remember({settings, converted}, std::nullopt);
    return converted;
}
