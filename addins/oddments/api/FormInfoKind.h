#pragma once
// The form info kind's choice: which running number it shows and the offset added to the
// current record set. The buffer of its kind interface's own slots and the last part of
// its stored record, byte for byte.

#include <cstddef>
#include <cstdint>

// The choices of which number is shown.
inline constexpr int32_t kFormInfoCurrentFormPage = 0;
inline constexpr int32_t kFormInfoTotalFormPages = 1;
inline constexpr int32_t kFormInfoCurrentRepeatedPage = 2;
inline constexpr int32_t kFormInfoTotalRepeatedPages = 3;
inline constexpr int32_t kFormInfoCurrentPrintingPage = 4;
inline constexpr int32_t kFormInfoTotalPrintingPages = 5;
inline constexpr int32_t kFormInfoCurrentRecordSet = 6;
inline constexpr int32_t kFormInfoTotalRecordSets = 7;
inline constexpr int kFormInfoChoiceCount = 8;

struct FormInfoKind {
    int32_t which = kFormInfoCurrentFormPage;
    int32_t offset = 0; // added to the current record set's number (choice 6 only)
};
static_assert(sizeof(FormInfoKind) == 8);
static_assert(offsetof(FormInfoKind, offset) == 4);
