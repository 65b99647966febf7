/*
 * Picks fourteen key bytes, from a header key or from the registry setting with its default, and
 * XORs them over a password record in place.
 */
#include "document/PasswordScramble.h"

#include "platform/registry/Registry.h"

#include <algorithm>

namespace {

// Offset of the 14 bytes inside a key window (a header's key from some byte on).
constexpr size_t kKeyWindowOffset = 20;

} // namespace

const PasswordTable& DefaultPasswordTable()
{
    static const PasswordTable table = {0x5A, 0xC3, 0x1E, 0x97, 0x64, 0xB8, 0x0D,
                                        0xF2, 0x47, 0xA9, 0x3C, 0xE6, 0x81, 0x2B};
    return table;
}

PasswordTable BuiltInPasswordTable()
{
    const auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, "SOFTWARE\\Karvatek Inc\\Vellumix");
    if (key) {
        const auto value = key->GetBinary(kPasswordTableValue);
        if (value && value->size() == PasswordTable().size()) {
            PasswordTable table;
            std::copy(value->begin(), value->end(), table.begin());
            return table;
        }
    }
    return DefaultPasswordTable();
}

void ScramblePassword14(char* password14, const void* key)
{
    if (!password14) return;
    PasswordTable table;
    if (key) {
        // The key must have at least 34 readable bytes, because the window covers offsets 20 to
        // 33.
        const auto* bytes = static_cast<const uint8_t*>(key) + kKeyWindowOffset;
        std::copy(bytes, bytes + table.size(), table.begin());
    } else {
        table = BuiltInPasswordTable();
    }
    // All 14 bytes change, including those after a terminating zero, so the buffer must hold 14
    // bytes however short the password is.
    for (size_t i = 0; i < table.size(); ++i) password14[i] = static_cast<char>(password14[i] ^ table[i]);
}
