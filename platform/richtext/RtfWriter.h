#pragma once
// Writes a rich-text document as RTF. The body holds no groups and no literal braces, so
// simple consumers can read it: formatting is written as control words that change state,
// characters of the code page as \'xx, all others as \uN ? (surrogate pairs as two).

#include "platform/core/CodePage.h"

#include <cstdint>
#include <string>
#include <string_view>

class QTextDocument;

namespace plat {

// The RTF bytes of document; \'xx escapes and \ansicpg use codePage.
std::string WriteRtf(const QTextDocument& document, uint32_t codePage = SystemCodePage());
// The RTF bytes of the characters [from, to) of one paragraph outside a list, as WriteRtf
// writes a new document (of document's default font) they were copied into, without making
// that copy.
std::string WriteParagraphPartRtf(const QTextDocument& document, int from, int to,
                                  uint32_t codePage = SystemCodePage());
// The bytes of a run of characters (UTF-8) in the body, in whatever format the words before
// it set, written without a code page so that they read back the same under any: printable
// ASCII as it stands, a backslash and braces escaped, every other character as \uN ?.
std::string WriteRtfRun(std::string_view utf8);

} // namespace plat
