#pragma once
// The formula stream of a form file being loaded. It is read first by a formula component
// of its own, which checks it and finds where it ends, and kept as bytes; the document's
// formula component reads those bytes only once the whole file was read, so a failed
// load leaves the document's formulas as they were.

#include "platform/com/ComBase.h"

#include <cstdint>
#include <vector>

namespace plat {
class Archive;
}
struct IDispatch;

// Writes or reads the formula stream through the component's Serialize member; a failure
// throws plat::ArchiveException with the component's reason, at the position reached.
void SerializeFormulaStream(IDispatch* formulas, plat::Archive& archive);

class PendingFormulaStream {
public:
    // Reads the stream at the archive's position and leaves the archive after it.
    void Read(plat::Archive& archive);
    // The document's formula component takes the formulas read.
    void CommitTo(IDispatch* formulas) const;

private:
    std::vector<uint8_t> m_bytes;
};
