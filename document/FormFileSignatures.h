#pragma once
// Constant bytes of the form document file: the signatures that tell the three header
// generations apart and the trailers that close the generation 2 and 3 headers.

#include <array>
#include <cstdint>

using FormFileSignature = std::array<uint8_t, 10>;
using FormFileTrailer = std::array<uint8_t, 14>;

inline constexpr FormFileSignature kFormSignature1 = {0x66, 0x88, 0x77, 0x99, 0xAA, 0xCC, 0xFF, 0xBB, 0xDD, 0xFF};
inline constexpr FormFileSignature kFormSignature2 = {0xD9, 0x52, 0x1A, 0x7E, 0x4C, 0x6B, 0x08, 0x87, 0xF3, 0x28};
inline constexpr FormFileSignature kFormSignature3 = {0x02, 0x47, 0xAE, 0x39, 0xD6, 0x83, 0xBC, 0x71, 0x4C, 0x9D};
inline constexpr FormFileTrailer kFormTrailer3 = {0xF3, 0x7A, 0x4D, 0x26, 0x18, 0x9E, 0xC3,
                                                  0x82, 0x3F, 0x67, 0x51, 0xDF, 0xB6, 0x64};
// The generation 2 trailer is the built-in password table (a setting; see
// PasswordScramble.h).

enum class FormFileGeneration { First = 1, Second = 2, Third = 3 };

// Body sections whose file positions the section table holds.
enum FormFileSection {
    kSectionBody = 0,
    kSectionFormula,
    kSectionDatabase,
    kSectionAutoFill,
    kSectionOle,
    kSectionPages
};
inline constexpr int kFormSectionCount = 6;
// Where a generation 3 file keeps the position of its header trailer.
inline constexpr uint64_t kTrailerPositionOffset = 10;

// Messages of the file checks (this library's string table).
inline constexpr unsigned kMsgNotValidFile = 42001;     // "Not a valid Vellumix file!"
inline constexpr unsigned kMsgIncorrectVersion = 42005; // "Incorrect file version!"
