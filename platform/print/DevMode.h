#pragma once
// A printer's device mode and names as the components keep and pass them: the 148-byte
// device-mode block (paper, orientation, copies, collation, resolution...) and the names
// block (driver, device, port). Both read any block safely: fields the block is too short
// for stay at their defaults, and offsets outside the block are refused.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

enum : uint32_t {
    DM_ORIENTATION = 0x00000001,
    DM_PAPERSIZE = 0x00000002,
    DM_PAPERLENGTH = 0x00000004,
    DM_PAPERWIDTH = 0x00000008,
    DM_SCALE = 0x00000010,
    DM_COPIES = 0x00000100,
    DM_DEFAULTSOURCE = 0x00000200,
    DM_PRINTQUALITY = 0x00000400,
    DM_COLOR = 0x00000800,
    DM_DUPLEX = 0x00001000,
    DM_YRESOLUTION = 0x00002000,
    DM_COLLATE = 0x00008000,
    DM_FORMNAME = 0x00010000,
};
enum : int16_t { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };
enum : int16_t { DMCOLLATE_FALSE = 0, DMCOLLATE_TRUE = 1 };
enum : int16_t { DMCOLOR_MONOCHROME = 1, DMCOLOR_COLOR = 2 };
enum : int16_t { DMDUP_SIMPLEX = 1, DMDUP_VERTICAL = 2, DMDUP_HORIZONTAL = 3 };

struct DevMode {
    static constexpr size_t kSize = 148;
    static constexpr size_t kNameBytes = 32;

    std::string deviceName;
    uint16_t specVersion = 0x0401;
    uint16_t driverVersion = 0;
    uint16_t size = kSize;
    uint16_t driverExtra = 0;
    uint32_t fields = 0;
    int16_t orientation = DMORIENT_PORTRAIT;
    int16_t paperSize = 0;
    // Tenths of a millimetre (a paper of the user's own).
    int16_t paperLength = 0;
    int16_t paperWidth = 0;
    int16_t scale = 100;
    int16_t copies = 1;
    int16_t defaultSource = 0;
    // Dots per inch when positive.
    int16_t printQuality = 0;
    int16_t color = DMCOLOR_COLOR;
    int16_t duplex = DMDUP_SIMPLEX;
    int16_t yResolution = 0;
    int16_t ttOption = 0;
    int16_t collate = DMCOLLATE_FALSE;
    std::string formName;
    uint16_t logPixels = 0;
    uint32_t bitsPerPel = 0;
    uint32_t pelsWidth = 0;
    uint32_t pelsHeight = 0;
    uint32_t displayFlags = 0;
    uint32_t displayFrequency = 0;
    uint32_t icmMethod = 0;
    uint32_t icmIntent = 0;
    uint32_t mediaType = 0;
    uint32_t ditherType = 0;
    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;

    // The 148-byte block (names cut to 31 bytes, never inside a character).
    std::vector<uint8_t> ToBytes() const;
    static DevMode FromBytes(const uint8_t* data, size_t length);
};

// The names block: four 16-bit offsets (driver, device, output port, default flag)
// followed by the NUL-terminated names.
struct DevNames {
    static constexpr uint16_t kDefaultPrinter = 0x0001;

    std::string driver;
    std::string device;
    std::string output;
    bool isDefault = false;

    std::vector<uint8_t> ToBytes() const;
    // Nothing when the block is too short or an offset lies outside it.
    static std::optional<DevNames> FromBytes(const uint8_t* data, size_t length);
};

} // namespace plat
