#pragma once
// Writes a paragraph model as one RTF document: a fixed header, a font table that always
// starts with the default face and the two SimSun entries, a colour table, and a group per
// run. ASCII text is written as it is (with \, { and } escaped); a run holding other
// characters switches to \uc1 and writes each of them as \uN?.

#include <string>

struct TextParagraph;
struct TextLayoutSettings;

namespace plat {
class Archive;
}

// flag 0: a 32-bit byte count before the text (the editing window's clipboard form);
// flag 1: the text alone. No terminating NUL. Archive exceptions pass to the caller.
void WriteModelAsRtf(plat::Archive& archive, TextParagraph** model, const TextLayoutSettings& settings, int flag);

// The RTF document of a model (what WriteModelAsRtf writes after the count).
std::string ModelToRtf(const TextParagraph* model, const TextLayoutSettings& settings);
