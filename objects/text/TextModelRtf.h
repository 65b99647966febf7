#pragma once
// The paragraph model's RTF exchange: one entry that writes when the archive is storing
// and reads when it is loading.

struct TextParagraph;
struct TextLayoutSettings;

namespace plat {
class Archive;
}

// Storing: WriteModelAsRtf with settings; loading: ParseRtf, which replaces *model and
// lays the new model out with settings. flag as both take it (0: with a 32-bit count).
// Returns ParseRtf's result when loading, else 0.
int SerializeModelAsRtf(plat::Archive& archive, TextParagraph** model, int flag, TextLayoutSettings& settings);
