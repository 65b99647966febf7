/*
 * Writes a comb as four host blocks followed by a cell count, a cell size and the raw cells, and
 * reads it back in exactly that order. The stored cell size lets the reader take cells shorter or
 * longer than its own CombCell.
 */
#include "addins/oddments/comb/CombRecord.h"

#include "common/ArchiveBlocks.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"

#include <algorithm>
#include <cstring>

void WriteCombRecord(plat::Archive& ar, const CombHostBlocks& host, const CombCells& cells)
{
    WriteArchiveBlock(&ar, &host.line, sizeof(host.line));
    WriteArchiveBlock(&ar, &host.fill, sizeof(host.fill));
    WriteArchiveBlock(&ar, &host.rect, sizeof(host.rect));
    WriteArchiveBlock(&ar, &host.textFormat, sizeof(host.textFormat));
    ar << static_cast<int32_t>(cells.size()) << kCombCellSize;
    for (const CombCell& cell : cells) ar.Write(&cell, sizeof(cell));
}

CombStoredRecord ReadCombRecord(plat::Archive& ar)
{
    CombStoredRecord record;
    ReadArchiveBlock(&ar, &record.host.line, sizeof(record.host.line));
    ReadArchiveBlock(&ar, &record.host.fill, sizeof(record.host.fill));
    ReadArchiveBlock(&ar, &record.host.rect, sizeof(record.host.rect));
    ReadArchiveBlock(&ar, &record.host.textFormat, sizeof(record.host.textFormat));
    const uint64_t countOffset = ar.Position();
    const int32_t count = ar.ReadInt32();
    const int32_t size = ar.ReadInt32();
    if (count < 0 || (count > 0 && size <= 0))
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, countOffset,
                                     "Comb record: impossible cell count or cell size");
    // Checked before the resize, so an impossible count cannot cause a huge allocation. Both
    // factors are non-negative 32-bit values here, so the 64-bit product cannot overflow.
    ar.Require(static_cast<uint64_t>(count) * static_cast<uint64_t>(size));
    record.cells.resize(static_cast<size_t>(count));
    // A shorter stored cell leaves the remaining bytes as CombCell initialised them; the surplus
    // of a longer one is skipped so the next cell starts at its own first byte.
    const size_t taken = std::min<size_t>(static_cast<size_t>(size), sizeof(CombCell));
    for (CombCell& cell : record.cells) {
        ar.ReadExact(&cell, taken);
        if (static_cast<size_t>(size) > taken) ar.Skip(static_cast<size_t>(size) - taken);
    }
    return record;
}
