#pragma once
// The circle text's part of the document stream: four length-prefixed blocks (the host's
// text format, line style and fill, then the circle text record), the host rectangle as
// four raw 32-bit values, and the host's RTF text as a byte count and its bytes.

#include "addins/oddments/circletext/CircleTextRecord.h"
#include "objects/api/RectBlocks.h"
#include "objects/api/TextFormat.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <vector>

namespace plat {
class Archive;
}

struct CircleTextStoredRecord {
    TextFormat format = DefaultFormat();
    LineStyleBlock line{0, 0, 0, 0};
    FillBlock fill{0, 0, 0};
    CircleTextRecord record;
    plat::Rect rect;
    std::vector<uint8_t> rtf; // empty: no text

    // What a block stored shorter than its buffer leaves in the rest: zeros, line spacing 240.
    static TextFormat DefaultFormat();
};

void WriteCircleTextRecord(plat::Archive& ar, const CircleTextStoredRecord& stored);
// Throws plat::ArchiveException (with its offset) on a cut record or a byte count larger
// than what is left; nothing is allocated for a count before it is checked.
CircleTextStoredRecord ReadCircleTextRecord(plat::Archive& ar);
