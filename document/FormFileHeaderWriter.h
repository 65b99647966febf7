#pragma once
// Writes the header of a form file: generation 3 (every save) or the generation 2 layout
// of release 2.5. Each returns the file position where the section table block begins;
// the body writer patches the block there once the section positions are known.

#include <cstdint>

namespace plat {
class Archive;
}
struct FormDocumentState;

class FormFileHeaderWriter {
public:
    // The set-up block is refreshed from the document first.
    static uint64_t WriteGeneration3(plat::Archive& archive, FormDocumentState& state);
    static uint64_t WriteVersion25(plat::Archive& archive, FormDocumentState& state);
};
