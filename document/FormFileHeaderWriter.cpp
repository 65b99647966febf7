/*
 * Lays out a form file header from the document state and tells the caller where the section table
 * went. Both layouts begin with a ten-byte signature, a placeholder for the trailer position and a
 * fresh random key, and both refresh the set-up block before anything is written. The helpers
 * share the state with the caller and change it: its set-up and grid blocks end up equal to what
 * was written. The archive has to start at file position 0 and allow seeking, since the
 * placeholder is filled in later at an absolute offset.
 */
#include "document/FormFileHeaderWriter.h"

#include "common/ArchiveBlocks.h"
#include "common/RoundingAndAngles.h"
#include "document/FormDocumentState.h"
#include "document/FormFileSignatures.h"
#include "document/PasswordScramble.h"
#include "platform/archive/Archive.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

// Key bytes differ from save to save, so equal passwords never give equal bytes.
std::vector<uint8_t> MakeKey(int32_t base, int32_t spread)
{
    std::random_device seed;
    std::mt19937 random(seed());
    // The spread is exclusive: a base of 1000 and a spread of 100 give 1000 to 1099 bytes, within
    // the 100 to 1100 that the generation 3 reader accepts.
    std::vector<uint8_t> key(static_cast<size_t>(base + static_cast<int32_t>(random() % spread)));
    for (uint8_t& byte : key) byte = static_cast<uint8_t>(random());
    return key;
}

// A password record as stored: the flag says whether it is set; an empty one is written
// as fourteen 0xFF bytes before scrambling.
void WritePassword(plat::Archive& archive, const PasswordRecord& password, const std::vector<uint8_t>& key,
                   size_t flagByte, size_t window)
{
    // One non-zero byte anywhere makes the password count as set, the exact opposite of
    // FormPasswords::IsEmpty.
    const bool set = std::any_of(std::begin(password.text), std::end(password.text), [](char c) { return c != 0; });
    char bytes[14];
    if (set) std::memcpy(bytes, password.text, sizeof bytes);
    else std::memset(bytes, 0xFF, sizeof bytes);
    ScramblePassword14(bytes, key.data() + window);
    // With key byte 0x5A the stored flag is 0x5B for a set password and 0x5A for an empty one.
    archive << static_cast<uint8_t>(key[flagByte] ^ (set ? 1 : 0));
    archive.Write(bytes, sizeof bytes);
}

// Refreshes the set-up block from the document: version, unit, portrait paper size,
// orientation and paper code.
void RefreshSetup(FormDocumentState& state)
{
    // The password1Empty and password2Empty fields are not touched here; they keep what
    // FormPasswords::Set or the last load put there.
    DocSetupBlock& setup = state.setup;
    setup.version = state.headerVersion;
    setup.unit = state.unit;
    setup.paperWidth = state.paperWidth;
    setup.paperHeight = state.paperHeight;
    // Undoes the swap made by FormFileHeader::ApplyTo: a landscape page of 2970 by 2100 in memory
    // is stored as 2100 by 2970.
    if (state.orientation == 2) std::swap(setup.paperWidth, setup.paperHeight);
    setup.orientation = state.orientation;
    setup.paperCode = state.paperCode;
}

GridBlock StoredGrid(const FormDocumentState& state)
{
    GridBlock grid;
    // Rounded before the cast because the cast cuts off: 1.005 times 1000 gives
    // 1004.9999999999999, which would be stored as 1004.
    grid.spacingX = static_cast<int32_t>(RoundTo(state.gridSpacingX * 1000.0, 0));
    grid.spacingY = static_cast<int32_t>(RoundTo(state.gridSpacingY * 1000.0, 0));
    grid.snapX = state.snapX;
    grid.snapY = state.snapY;
    grid.colour = static_cast<int32_t>(state.gridColour);
    grid.visible = state.gridVisible;
    return grid;
}

void WriteGuides(plat::Archive& archive, const FormDocumentState& state)
{
    // The vertical list goes first, each list led by its count, as the reader expects.
    for (const std::vector<int32_t>* guides : {&state.verticalGuides, &state.horizontalGuides}) {
        archive << static_cast<int32_t>(guides->size());
        for (int32_t position : *guides) archive << position;
    }
}

void WriteSetupGrid(plat::Archive& archive, FormDocumentState& state, const void* reserved, UINT reservedSize)
{
    WriteArchiveBlock(&archive, &state.setup, sizeof state.setup);
    WriteArchiveBlock(&archive, reserved, reservedSize);
    // The document's own grid block is replaced too, so that memory and file agree after a save.
    state.gridBlock = StoredGrid(state);
    WriteArchiveBlock(&archive, &state.gridBlock, sizeof state.gridBlock);
    WriteGuides(archive, state);
}

// Writes the current position at offset 10 and returns to it.
void PatchTrailerPosition(plat::Archive& archive)
{
    archive.Flush();
    const uint64_t position = archive.Position();
    archive.Seek(kTrailerPositionOffset);
    archive << static_cast<int32_t>(position);
    // Without this seek the next write would land at offset 14, over the key length.
    archive.Seek(position);
}

uint64_t WriteSectionTable(plat::Archive& archive, const FormDocumentState& state)
{
    archive.Flush();
    // This is the start of the block. The positions written now are those the state happens to
    // hold and only reserve the space until the body is written.
    const uint64_t position = archive.Position();
    WriteArchiveBlock(&archive, state.sectionPositions.data(), sizeof state.sectionPositions);
    return position;
}

} // namespace

uint64_t FormFileHeaderWriter::WriteGeneration3(plat::Archive& archive, FormDocumentState& state)
{
    RefreshSetup(state);
    archive.Write(kFormSignature3.data(), kFormSignature3.size());
    // Placeholder for the trailer position; it falls at offset 10, right behind the signature.
    archive << int32_t{0};
    const std::vector<uint8_t> key = MakeKey(1000, 100);
    archive << static_cast<int32_t>(key.size());
    archive.Write(key.data(), key.size());

    // The block is built in memory first because its length precedes it in the file and the whole
    // of it is scrambled.
    plat::MemoryStream contentStream;
    plat::Archive content(contentStream, plat::Archive::Mode::Store);
    // The password is scrambled twice: here with its own stretch of the key, then once more with
    // the rest of the block.
    WritePassword(content, state.passwords[0], key, 49, 0);
    WritePassword(content, state.passwords[1], key, 99, 50);
    content << state.headerVersion;
    const std::array<uint8_t, 132> zeros{};
    WriteSetupGrid(content, state, zeros.data(), sizeof zeros);

    std::vector<uint8_t> scrambled = contentStream.TakeBytes();
    for (size_t j = 0; j < scrambled.size(); ++j) scrambled[j] ^= key[j % key.size()];
    archive << static_cast<int32_t>(scrambled.size());
    archive.Write(scrambled.data(), scrambled.size());

    // Has to run just before the trailer is written, as it records the current position.
    PatchTrailerPosition(archive);
    archive.Write(kFormTrailer3.data(), kFormTrailer3.size());
    return WriteSectionTable(archive, state);
}

uint64_t FormFileHeaderWriter::WriteVersion25(plat::Archive& archive, FormDocumentState& state)
{
    RefreshSetup(state);
    archive.Write(kFormSignature2.data(), kFormSignature2.size());
    archive << int32_t{0};
    const std::vector<uint8_t> key = MakeKey(200, 10);
    archive << static_cast<int32_t>(key.size());
    archive.Write(key.data(), key.size());
    WritePassword(archive, state.passwords[0], key, 59, 0);
    WritePassword(archive, state.passwords[1], key, 109, 60);
    archive << state.headerVersion;
    // Kept in a variable because the set-up, grid, guides and trailer are still to be written
    // after the table.
    const uint64_t tablePosition = WriteSectionTable(archive, state);
    const std::array<uint8_t, 140> zeros{};
    WriteSetupGrid(archive, state, zeros.data(), sizeof zeros);
    PatchTrailerPosition(archive);
    const PasswordTable trailer = BuiltInPasswordTable();
    archive.Write(trailer.data(), trailer.size());
    return tablePosition;
}
