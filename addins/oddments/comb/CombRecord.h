#pragma once
// The comb's stored record: the host's line style, fill, rectangle block and text format,
// each as a length-prefixed block, then the cell count, the cell size and the cells.

#include "addins/oddments/comb/CombLayout.h"
#include "objects/api/RectBlocks.h"
#include "objects/api/TextFormat.h"

namespace plat {
class Archive;
}

struct CombHostBlocks {
    LineStyleBlock line;
    FillBlock fill;
    RectBlock rect;
    TextFormat textFormat; // a short stored block leaves a line spacing of 240
};

struct CombStoredRecord {
    CombHostBlocks host;
    CombCells cells;
};

void WriteCombRecord(plat::Archive& ar, const CombHostBlocks& host, const CombCells& cells);
// Reads a whole record before anything is handed on. Counts and sizes are checked against
// the bytes left; a fault throws plat::ArchiveException naming its offset.
CombStoredRecord ReadCombRecord(plat::Archive& ar);
