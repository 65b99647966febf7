/*
 * Converts identifiers between text and their 16-byte form, hashes them for use as map keys, and
 * defines the shared interface identifiers by parsing their text at start-up.
 */
#include "platform/com/ComBase.h"

#include <cstdio>
#include <functional>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `digits` hex digits at text[pos]; false on any non-hex character.
bool ReadHex(std::string_view text, size_t pos, size_t digits, uint64_t& value)
{
    value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const int d = HexDigit(text[pos + i]);
        if (d < 0) return false;
        // Each digit moves the earlier ones up by four bits: "1F" gives 1, then 1 * 16 + 15 = 31.
        value = (value << 4) | static_cast<uint64_t>(d);
    }
    return true;
}

} // namespace

std::optional<GUID> GUID::Parse(std::string_view text)
{
    // 38 characters means 36 plus both braces; a single brace gives 37 and is refused below. The
    // length check must precede the fixed-position reads.
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}') return std::nullopt;
        text = text.substr(1, 36);
    }
    if (text.size() != 36) return std::nullopt;
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') return std::nullopt;

    GUID g;
    uint64_t v = 0;
    if (!ReadHex(text, 0, 8, v)) return std::nullopt;
    g.Data1 = static_cast<uint32_t>(v);
    if (!ReadHex(text, 9, 4, v)) return std::nullopt;
    g.Data2 = static_cast<uint16_t>(v);
    if (!ReadHex(text, 14, 4, v)) return std::nullopt;
    g.Data3 = static_cast<uint16_t>(v);
    // Start of each byte's two digits; the jump from 21 to 24 steps over the hyphen at 23.
    static constexpr size_t kBytePos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (size_t i = 0; i < 8; ++i) {
        if (!ReadHex(text, kBytePos[i], 2, v)) return std::nullopt;
        g.Data4[i] = static_cast<uint8_t>(v);
    }
    return g;
}

std::string GUID::ToString() const
{
    // The text takes 38 characters and a terminator, so 40 is enough.
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", Data1, Data2, Data3, Data4[0],
                  Data4[1], Data4[2], Data4[3], Data4[4], Data4[5], Data4[6], Data4[7]);
    return buf;
}

// Malformed text gives the all-zero identifier, with no error reported.
GUID GuidFromString(std::string_view text) { return GUID::Parse(text).value_or(GUID{}); }

size_t GuidHash::operator()(const GUID& g) const noexcept
{
    uint64_t halves[2];
    // Copying avoids reading the fields through a pointer of another type; the 16-byte size is
    // asserted in the header.
    std::memcpy(halves, &g, sizeof halves);
    // Multiplying one half makes their order count; a plain XOR would give swapped halves the same
    // hash.
    return std::hash<uint64_t>{}(halves[0] ^ (halves[1] * 0x9E3779B97F4A7C15ull));
}

// These are filled in at run time, so static initialisers in other source files must not rely on
// them.
const IID IID_IUnknown = GuidFromString("{00000000-0000-0000-C000-000000000046}");
const IID IID_IClassFactory = GuidFromString("{00000001-0000-0000-C000-000000000046}");
const IID IID_IDispatch = GuidFromString("{00020400-0000-0000-C000-000000000046}");
const IID IID_IConnectionPointContainer = GuidFromString("{B196B284-BAB4-101A-B69C-00AA00341D07}");
const IID IID_IConnectionPoint = GuidFromString("{B196B286-BAB4-101A-B69C-00AA00341D07}");
const IID IID_IProvideClassInfo = GuidFromString("{B196B283-BAB4-101A-B69C-00AA00341D07}");
const GUID GUID_NULL{};
