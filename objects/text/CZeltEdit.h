#pragma once
// The in-house editing window of the paragraph model. For now it carries the model's
// record and bookkeeping, which documents of older file versions need.

#include "objects/text/TextModel.h"
#include "platform/ui/Window.h"

namespace plat {
class Archive;
}

class CZeltEdit : public plat::Window {
public:
    // Stores *model, or loads a model into it (freeing what it held). A damaged record
    // throws plat::ArchiveException at its offset and leaves *model null.
    static void SerializeModel(plat::Archive& ar, TextParagraph** model);
    // Frees every paragraph with its runs and lines and nulls *model; null does nothing.
    static void FreeModel(TextParagraph** model);
    static int CountRuns(const TextParagraph* paragraph);
};
