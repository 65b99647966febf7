#include "common/PlainTextRtfTemplate.h"

#include <algorithm>

bool PlainTextRtfTemplate::IsPlain(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= 0x20 && c < 0x7f && c != '\\' && c != '{' && c != '}';
    });
}

bool PlainTextRtfTemplate::Fits(std::string_view source) const
{
    return source.size() > m_prefix.size() + m_suffix.size() && source.starts_with(m_prefix) &&
           source.ends_with(m_suffix) &&
           IsPlain(source.substr(m_prefix.size(), source.size() - m_prefix.size() - m_suffix.size()));
}

void PlainTextRtfTemplate::Learn(std::string_view converted, const std::string& text, const Convert& convert)
{
    // A one-character probe unlike the text's first and last characters, so the probe's
    // result parts from converted exactly where the text starts.
    std::string probe = "0";
    while (probe[0] == text.front() || probe[0] == text.back()) ++probe[0];
    const std::string again = convert(converted, probe);
    const auto differs = std::mismatch(converted.begin(), converted.end(), again.begin(), again.end()).first;
    const auto start = static_cast<size_t>(differs - converted.begin());
    const std::string_view prefix = converted.substr(0, start);
    if (converted.substr(start, text.size()) != text) return;
    const std::string_view suffix = converted.substr(start + text.size());
    if (again.size() != prefix.size() + probe.size() + suffix.size() || !std::string_view(again).ends_with(suffix) ||
        std::string_view(again).substr(start, probe.size()) != probe)
        return;
    m_prefix = prefix;
    m_suffix = suffix;
    m_known = true;
}

std::string PlainTextRtfTemplate::Build(const std::string& settings, std::string_view source, const std::string& text,
                                        const Convert& convert)
{
    if (settings != m_settings) {
        m_settings = settings;
        m_known = m_failed = false;
    }
    const bool plain = IsPlain(text);
    if (plain && m_known && Fits(source)) return m_prefix + text + m_suffix;
    std::string converted = convert(source, text);
    // A new shape (the text's format changed) is learnt again; after one that does not hold,
    // nothing more is tried until the settings change, so no text pays for a second conversion.
    if (plain && !m_failed && !converted.empty()) {
        m_known = false;
        Learn(converted, text, convert);
        m_failed = !m_known;
    }
    return converted;
}
