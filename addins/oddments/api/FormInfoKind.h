#pragma once
// The form info kind's choice: which running number it shows and the offset added to the
// current record set. The buffer of its kind interface's own slots and the last part of
// its stored record, byte for byte.

#include <cstddef>
#include <cstdint>

enum FormInfoWhich : int32_t {
    kFormInfoCurrentFormPage = 0,
    kFormInfoTotalFormPages = 1,
    kFormInfoCurrentRepeatedPage = 2,
    kFormInfoTotalRepeatedPages = 3,
    kFormInfoCurrentPrintingPage = 4,
    kFormInfoTotalPrintingPages = 5,
    kFormInfoCurrentRecordSet = 6,
    kFormInfoTotalRecordSets = 7,
};
inline constexpr int kFormInfoChoiceCount = 8;

struct FormInfoKind {
    int32_t which = kFormInfoCurrentFormPage;
    int32_t offset = 0; // added to the current record set's number (choice 6 only)
};
static_assert(sizeof(FormInfoKind) == 8);
static_assert(offsetof(FormInfoKind, offset) == 4);
