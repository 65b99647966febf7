/*
 * Moves printer settings between global memory blocks and byte vectors, so that stored blocks and
 * a host's blocks never share memory. Put and Store write new blocks, Settings parses the stored
 * ones, and Clear frees them.
 */
#include "controls/print/PrinterBlocks.h"

#include <cstring>
#include <vector>

using namespace plat;

namespace pressbox {
namespace {

HGLOBAL BlockOfBytes(const std::vector<uint8_t>& bytes)
{
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    if (!block) return nullptr;
    if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

std::vector<uint8_t> BytesOfBlock(HGLOBAL block)
{
    std::vector<uint8_t> bytes(GlobalSize(block));
    if (!bytes.empty()) std::memcpy(bytes.data(), GlobalLock(block), bytes.size());
    GlobalUnlock(block);
    return bytes;
}

} // namespace

PrinterBlocks::~PrinterBlocks() { Clear(); }

bool PrinterBlocks::Put(HGLOBAL& stored, HGLOBAL given)
{
    if (given && !IsGlobalBlock(given)) return false;
    HGLOBAL copy = nullptr;
    if (given) {
        // The copy is complete before the stored block is freed. A failed allocation therefore
        // leaves the old block in place, and even the handle this object handed out itself can be
        // given back.
        copy = BlockOfBytes(BytesOfBlock(given));
        if (!copy) return false;
    }
    GlobalFree(stored);
    stored = copy;
    return true;
}

std::optional<PrinterSettings> PrinterBlocks::Settings() const
{
    if (!m_devNames) return std::nullopt;
    const std::vector<uint8_t> names = BytesOfBlock(m_devNames);
    auto parsedNames = plat::DevNames::FromBytes(names.data(), names.size());
    if (!parsedNames) return std::nullopt;
    PrinterSettings settings;
    settings.names = *parsedNames;
    if (m_devMode) {
        const std::vector<uint8_t> mode = BytesOfBlock(m_devMode);
        settings.devMode = plat::DevMode::FromBytes(mode.data(), mode.size());
    }
    // A missing device mode, or one without a device name, takes the name from the names block.
    if (settings.devMode.deviceName.empty()) settings.devMode.deviceName = settings.names.device;
    return settings;
}

void PrinterBlocks::Store(const PrinterSettings& settings)
{
    Clear();
    m_devMode = BlockOfBytes(settings.devMode.ToBytes());
    m_devNames = BlockOfBytes(settings.names.ToBytes());
}

void PrinterBlocks::Clear()
{
    // GlobalFree returns null once the block is freed, so the assignment also resets the handle
    // and the destructor can follow an earlier Clear.
    m_devMode = GlobalFree(m_devMode);
    m_devNames = GlobalFree(m_devNames);
}

} // namespace pressbox
