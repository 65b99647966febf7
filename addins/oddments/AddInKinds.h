#pragma once
// The kinds of the server: what the library interface lists and what each kind's shared
// block answers where it has no behaviour of its own.

#include "addins/api/IAddInLibrary.h"

#include <cstdint>
#include <span>

// A defaults field the kind does not write: the caller's value stays.
inline constexpr int32_t kDefaultKept = INT32_MIN;

struct AddInKindInfo {
    const IID* iid;
    int32_t libraryIndex; // position in the library's kind list; -1 not listed
    int32_t exportId;     // AddinsObjectID; 0 exports nothing
    int32_t kindNumber;   // the one command IsCommandSupported accepts
    uint32_t nameId;
    uint32_t iconBitmap;
    int32_t defaults[8]; // AddInObjectDefaults in order; kDefaultKept leaves a field
    bool supportsFillIn;
    bool shadowFails;     // DrawShadow answers E_FAIL
    bool activatesFillIn; // OnFillInActivate answers 1
};

enum class AddInKind { BarCode, Comb, FormInfo, ReelText, ArrowLine, AnnotationLine, Circle, Curve, DBText, Date };
inline constexpr int kAddInKindCount = 10;

// In the order of the class's interface map (the enum's order).
std::span<const AddInKindInfo, kAddInKindCount> AddInKindTable();
const AddInKindInfo& KindInfo(AddInKind kind);
// The kind with that interface identifier; null when none.
const AddInKindInfo* FindKind(const IID& iid);
// The listed kind at library index 0-9; null otherwise.
const AddInKindInfo* KindAtLibraryIndex(LONG index);

// The circle and the curve come last, so the other kinds keep their places in older lists.
inline constexpr LONG kListedKindCount = 10;
inline constexpr int32_t kToolNumbers[kListedKindCount] = {1, 2, 5, 6, 9, 3, 10, 11, 7, 8};

// Writes the fields the kind sets.
void ApplyKindDefaults(const AddInKindInfo& kind, AddInObjectDefaults* out);
