#pragma once
// The control's own copies of the printer's device-mode and names blocks, in movable
// global memory that the control owns and frees. Every dialog starts from them and leaves
// its choice in them; a host hands its blocks in and reads the control's back.

#include "platform/core/GlobalMemory.h"
#include "platform/print/PrinterSettings.h"

#include <optional>

namespace pressbox {

class PrinterBlocks {
public:
    PrinterBlocks() = default;
    ~PrinterBlocks();
    PrinterBlocks(const PrinterBlocks&) = delete;
    PrinterBlocks& operator=(const PrinterBlocks&) = delete;

    plat::HGLOBAL DevMode() const { return m_devMode; }
    plat::HGLOBAL DevNames() const { return m_devNames; }
    // Replaces the stored block with a byte copy of given, taken by its real size. A null
    // handle clears it. False (nothing changed) for a handle that is not a live block.
    bool PutDevMode(plat::HGLOBAL given) { return Put(m_devMode, given); }
    bool PutDevNames(plat::HGLOBAL given) { return Put(m_devNames, given); }

    bool HasNames() const { return m_devNames != nullptr; }
    // The stored printer; none without names. A short or missing device mode reads with
    // the defaults for the fields it lacks.
    std::optional<plat::PrinterSettings> Settings() const;
    // Stores the blocks of settings in place of the current ones.
    void Store(const plat::PrinterSettings& settings);
    void Clear();

private:
    static bool Put(plat::HGLOBAL& stored, plat::HGLOBAL given);

    plat::HGLOBAL m_devMode = nullptr;
    plat::HGLOBAL m_devNames = nullptr;
};

} // namespace pressbox
