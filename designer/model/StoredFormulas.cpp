/*
 * Serializes the formula component into memory so that two snapshots can be compared byte for
 * byte, with a failed or throwing store giving no snapshot at all.
 */
#include "designer/model/StoredFormulas.h"

#include "designer/model/CFormulaDriver.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"

#include <exception>

std::optional<std::vector<uint8_t>> StoredFormulas(CFormulaDriver& formula)
{
    try {
        plat::MemoryStream stream;
        plat::Archive archive(stream, plat::Archive::Mode::Store);
        if (FAILED(formula.Serialize(reinterpret_cast<intptr_t>(&archive)))) return std::nullopt;
        // Flushing first moves whatever the archive still holds into the stream before its bytes
        // are taken.
        archive.Flush();
        return stream.TakeBytes();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool FormulasChanged(const std::optional<std::vector<uint8_t>>& before,
                     const std::optional<std::vector<uint8_t>>& after)
{
    return !before || !after || *after != *before;
}
