#pragma once
// The password scramble: a 14-byte XOR applied to a password record in a file header.
// Without a key from the header the built-in table is used (old generation-1 files);
// the same 14 bytes close a generation-2 header. The table is a setting so that a site
// can match the files it already has; it defaults to bytes of our own.

#include <array>
#include <cstdint>

using PasswordTable = std::array<uint8_t, 14>;

// The registry value under "SOFTWARE\Karvatek Inc\Vellumix" that overrides the table: a
// binary value of exactly 14 bytes (any other size is ignored).
inline constexpr const char* kPasswordTableValue = "PasswordTable";

// The table in force: the setting when it holds 14 bytes, else the default.
PasswordTable BuiltInPasswordTable();
// The default table.
const PasswordTable& DefaultPasswordTable();

// XORs the 14 bytes with key bytes 20..33 when a key is given, else with the built-in
// table. Applying it twice with the same key restores the bytes.
void ScramblePassword14(char* password14, const void* key);
