#include "common/PlainTextRtfTemplate.h"

#include <algorithm>

namespace {

// Bounds on what a thread keeps: a page's fields share a few sources and settings; a job
// that meets more starts again (each source then pays its proof once more).
constexpr size_t kMaxSources = 1024;
constexpr size_t kMaxSettings = 256;
constexpr size_t kMaxShapesPerSettings = 16;

// A probe unlike the text's first and last characters and of another length, so that its
// result parts from the text's exactly where the text starts and ends at another place.
std::string ProbeFor(const std::string& text)
{
    std::string probe(text.size() == 1 ? 2 : 1, '0');
    while (probe[0] == text.front() || probe[0] == text.back()) ++probe[0];
    std::fill(probe.begin(), probe.end(), probe[0]);
    return probe;
}

std::string SourceKey(const std::string& settings, std::string_view source)
{
    const size_t length = settings.size();
    std::string key(reinterpret_cast<const char*>(&length), sizeof length);
    key.reserve(key.size() + settings.size() + source.size());
    key += settings;
    key += source;
    return key;
}

} // namespace

bool PlainTextRtfTemplate::IsPlain(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= 0x20 && c < 0x7f && c != '\\' && c != '{' && c != '}';
    });
}

PlainTextRtfTemplate& PlainTextRtfTemplate::ForThisThread()
{
    static thread_local PlainTextRtfTemplate shared;
    return shared;
}

bool PlainTextRtfTemplate::Frame::Fits(std::string_view source) const
{
    return source.size() > prefix.size() + suffix.size() && source.starts_with(prefix) && source.ends_with(suffix) &&
           IsPlain(source.substr(prefix.size(), source.size() - prefix.size() - suffix.size()));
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

void PlainTextRtfTemplate::Remember(std::string key, std::optional<Frame> frame)
{
    if (m_sources.size() >= kMaxSources) m_sources.clear();
    m_sources.insert_or_assign(std::move(key), std::move(frame));
}

void PlainTextRtfTemplate::Learn(const std::string& settings, std::string_view source, std::string key,
                                 const std::string& converted, const std::string& text, const Convert& convert)
{
    const std::string probe = ProbeFor(text);
    std::optional<Frame> frame = FrameOf(converted, text, convert(source, probe), probe);
    bool shape = false;
    if (frame) {
        // Whether the bytes around a text are also what a new text over them gives.
        std::vector<Frame>& shapes = m_shapes[settings];
        shape = std::find(shapes.begin(), shapes.end(), *frame) != shapes.end();
        if (!shape && FrameOf(converted, text, convert(converted, probe), probe) == frame) {
            if (shapes.size() >= kMaxShapesPerSettings) shapes.clear();
            shapes.push_back(*frame);
            shape = true;
        }
        if (m_shapes.size() > kMaxSettings) {
            std::vector<Frame> kept = std::move(shapes);
            m_shapes.clear();
            m_shapes.emplace(settings, std::move(kept));
        }
    }
    Remember(std::move(key), std::move(frame));
    // A field's next value goes over this result: where nothing held, it converts without
    // trying again.
    if (!shape) Remember(SourceKey(settings, converted), std::nullopt);
}

std::string PlainTextRtfTemplate::Build(const std::string& settings, std::string_view source, const std::string& text,
                                        const Convert& convert)
{
    if (!IsPlain(text)) return convert(source, text);
    if (const Frame* shape = ShapeOf(settings, source)) return shape->prefix + text + shape->suffix;
    std::string key = SourceKey(settings, source);
    const auto known = m_sources.find(key);
    if (known != m_sources.end() && known->second) return known->second->prefix + text + known->second->suffix;
    std::string converted = convert(source, text);
    if (converted.empty()) return converted;
    if (known == m_sources.end()) Learn(settings, source, std::move(key), converted, text, convert);
    // Over a source where nothing held, each text converts once, and so does the next one
    // over its result.
    else Remember(SourceKey(settings, converted), std::nullopt);
    return converted;
}
