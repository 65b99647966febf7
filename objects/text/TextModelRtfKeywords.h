#pragma once
// What the control words the paragraph-model RTF reader knows do to it.

#include "platform/richtext/RtfKeywords.h"

#include <cstdint>

enum class RtfKeywordKind { Character, Destination, Property, Special, Item };

struct RtfKeyword {
    plat::RtfWord word;
    int32_t defaultValue; // the value without a parameter, or always with useDefault
    bool useDefault;
    RtfKeywordKind kind;     // the reader acts on the word by its kind and then its id
    unsigned char character; // what a Character stands for
};

// Null for a word the reader does not know.
const RtfKeyword* FindRtfKeyword(plat::RtfWord word);
