/*
 * Holds the constant table that describes the add-in kinds and the searches over it. A kind is
 * found by enum value, interface identifier or library index, and each route leads to the same
 * row. The row's defaults are then laid over a record that the caller has already preset.
 */
#include "addins/oddments/AddInKinds.h"

#include "addins/oddments/AddInStrings.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/api/IBarCodeAddIn.h"

#include <algorithm>

namespace {

constexpr int32_t K = kDefaultKept;

// Rows must follow the enum's order, because KindInfo uses the enum value as the index without a
// check. The library index is a separate order: the form info row is third here but has library
// index 7.
const AddInKindInfo kKindTable[kAddInKindCount] = {
    {&IID_IBarCodeAddIn, 0, 1, 1, kStrBarCode, 400, {1, 0, 1, 1, 1, 98, 98, K}, true, false, false},
    {&IID_IComboTextAddIn, 5, 6, 3, kStrComb, 403, {0, 0, 1, 1, 1, 59, 123, K}, true, false, false},
    {&IID_IFormInfoAddIn, 7, 8, 10, kStrFormInfo, 12008, {1, 0, 1, 0, K, 119, 119, K}, false, true, true},
    {&IID_IReelTextAddIn, 1, 2, 2, kStrRotateText, 401, {0, 0, 1, 0, K, 19, 19, 1}, false, false, true},
    {&IID_IArrowLineAddIn, 2, 3, 5, kStrArrowLine, 404, {0, 0, 1, 0, K, K, 128, 1}, false, false, true},
    {&IID_IAnnotationLineAddIn, 3, 4, 6, kStrAnnotationLine, 405, {0, 0, 1, 0, K, 256, 384, 1}, false, false, true},
    {&IID_ICircleLineAddIn, 8, 9, 7, kStrCircle, 406, {0, 0, 4, 0, K, 16, 16, 1}, false, false, true},
    {&IID_IArchLineAddIn, 9, 10, 8, kStrCurve, 407, {0, 0, 1, 0, K, 256, 256, 1}, false, false, true},
    {&IID_IDBTextAddIn, 4, 5, 9, kStrCircleText, 408, {0, 0, 1, 1, 1, 95, 95, K}, true, false, false},
    {&IID_IDateAddIn, 6, 7, 11, kStrDate, 12010, {1, 0, 1, 1, 1, 127, 127, K}, true, true, false},
};

} // namespace

std::span<const AddInKindInfo, kAddInKindCount> AddInKindTable()
{
    return std::span<const AddInKindInfo, kAddInKindCount>(kKindTable);
}

const AddInKindInfo& KindInfo(AddInKind kind) { return kKindTable[static_cast<int>(kind)]; }

const AddInKindInfo* FindKind(const IID& iid)
{
    const auto it = std::find_if(std::begin(kKindTable), std::end(kKindTable),
                                 [&](const AddInKindInfo& kind) { return *kind.iid == iid; });
    return it == std::end(kKindTable) ? nullptr : &*it;
}

const AddInKindInfo* KindAtLibraryIndex(LONG index)
{
    // Without this test an index of -1 would match a row marked as not listed.
    if (index < 0 || index >= kListedKindCount) return nullptr;
    const auto it = std::find_if(std::begin(kKindTable), std::end(kKindTable),
                                 [&](const AddInKindInfo& kind) { return kind.libraryIndex == index; });
    return it == std::end(kKindTable) ? nullptr : &*it;
}

void ApplyKindDefaults(const AddInKindInfo& kind, AddInObjectDefaults* out)
{
    // The pointers follow the order of the defaults array, so both must change together. The
    // marker is INT32_MIN because 0 is a value that rows do write. For the arrow line, isDataField
    // and pageSets keep the caller's values, while pageSetsSingle becomes 128 and isLineShape 1.
    int32_t* fields[8] = {&out->hostKind,    &out->reserved, &out->subTypeCount,   &out->fillInCapable,
                          &out->isDataField, &out->pageSets, &out->pageSetsSingle, &out->isLineShape};
    for (int i = 0; i < 8; ++i)
        if (kind.defaults[i] != kDefaultKept) *fields[i] = kind.defaults[i];
}
