#pragma once
// Long texts for the benches of long fields: words repeated to a size.

#include <string>

// words repeated and cut to size characters.
inline std::string RepeatedWords(const std::string& words, size_t size)
{
    std::string text;
    text.reserve(size + words.size());
    while (text.size() < size) text += words;
    text.resize(size);
    return text;
}
