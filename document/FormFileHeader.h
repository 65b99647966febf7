#pragma once
// What a form file header holds: passwords, page set-up, the reserved block, grid,
// guides and the positions of the body sections. Read from any generation into a value
// of its own, so a caller can look at another file's header without touching its open
// document; applied to a document only when wanted.

#include "document/FormFileSignatures.h"
#include "document/api/FormRecords.h"

#include <array>
#include <cstdint>
#include <vector>

struct FormDocumentState;

struct FormFileHeader {
    FormFileGeneration generation = FormFileGeneration::Third;
    int32_t documentVersion = kFormHeaderVersion;
    PasswordRecord passwords[2];
    DocSetupBlock setup;
    std::array<uint8_t, 132> reserved132{};
    GridBlock grid;
    std::vector<int32_t> verticalGuides;
    std::vector<int32_t> horizontalGuides;
    std::array<int32_t, 6> sectionPositions{};

    // Takes unit, orientation, paper code and size (following the orientation), the grid,
    // guides, passwords, set-up, reserved block and section positions into the document.
    void ApplyTo(FormDocumentState& state) const;
};
