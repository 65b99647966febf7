#pragma once
// The syntax of a field's value and display masks: each letter of the value mask names one
// group of the value's characters, so a letter stands in one run only, in the value mask and
// in the display mask alike. A second run of the same letter ("99/99/9999") would send its
// characters over the first run's, so such a pair cannot be read.

#include <string_view>

// The first letter of the value mask that stands in two separate runs of either mask, or '\0'
// when every group has one place. Display-mask letters the value mask lacks are plain text.
inline char UnreadablePictureLetter(std::string_view valueMask, std::string_view displayMask)
{
    auto hasSecondRun = [](std::string_view mask, char letter) {
        const size_t first = mask.find(letter);
        if (first == std::string_view::npos) return false;
        const size_t end = mask.find_first_not_of(letter, first);
        return end != std::string_view::npos && mask.find(letter, end) != std::string_view::npos;
    };
    for (const char letter : valueMask)
        if (hasSecondRun(valueMask, letter) || hasSecondRun(displayMask, letter)) return letter;
    return '\0';
}
