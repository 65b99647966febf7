/*
 * Keeps a table of writer functions indexed by page number, and one observer that can watch them
 * being called. SetPageApplier fills the table; each Apply function passes its own name and page
 * number to RunApplier, which tells the observer and then calls the writer. The table and the
 * observer are shared by the whole process and are used without a lock, so setting and applying
 * must not overlap on different threads.
 */
#include "designer/model/PageAppliers.h"

#include "designer/model/ModelRecords.h"

#include <array>

namespace {
// Being a local static, the observer is built on first use, so it can be set even while other
// files' statics are still being initialised.
PageApplierObserver& ApplierObserver()
{
    static PageApplierObserver observer;
    return observer;
}

// The page number is the index, so the array has one slot more than the highest number: 19 slots
// for numbers up to 18. Slot 0 stays empty, as pages start at 1. The braces make each slot null
// until a writer is set.
std::array<PageApplierFunction, kPageImageField + 1>& Appliers()
{
    static std::array<PageApplierFunction, kPageImageField + 1> appliers{};
    return appliers;
}

void RunApplier(const char* name, LONG pageSet, CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    // The observer hears of the call even when the page has no writer. Whether the page is in the
    // sheet is not tested here; that is left to the writer.
    if (ApplierObserver()) ApplierObserver()(name, sheet, object);
    if (const PageApplierFunction applier = Appliers()[static_cast<size_t>(pageSet)]) applier(sheet, object);
}
} // namespace

void SetPageApplierObserver(PageApplierObserver observer) { ApplierObserver() = std::move(observer); }

void SetPageApplier(LONG pageSet, PageApplierFunction applier)
{
    // Numbers outside 1 to 18 are ignored, which keeps the write inside the array; 19 would be one
    // past its end.
    if (pageSet >= kPageCommon && pageSet <= kPageImageField) Appliers()[static_cast<size_t>(pageSet)] = applier;
}

void ApplyCommonAttrPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyCommonAttrPage", kPageCommon, sheet, object);
}
void ApplyLineAttrPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    // For example, a writer set with SetPageApplier(4, writer) is the one that runs here, since
    // kPageLineAttr is 4.
    RunApplier("ApplyLineAttrPage", kPageLineAttr, sheet, object);
}
void ApplyLinePositionPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyLinePositionPage", kPageLinePosition, sheet, object);
}
void ApplyPolyPositionPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyPolyPositionPage", kPagePolyPosition, sheet, object);
}
void ApplyRectPositionPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyRectPositionPage", kPageRectPosition, sheet, object);
}
void ApplyBackgroundPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyBackgroundPage", kPageBackground, sheet, object);
}
void ApplyBorderPatternPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyBorderPatternPage", kPageBorderPattern, sheet, object);
}
void ApplyTextGeneralPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyTextGeneralPage", kPageTextGeneral, sheet, object);
}
void ApplyFontAttrPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyFontAttrPage", kPageFontAttr, sheet, object);
}
void ApplyDataFormatPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyDataFormatPage", kPageDataFormat, sheet, object);
}
void ApplyFieldDataPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyFieldDataPage", kPageFieldData, sheet, object);
}
void ApplyCheckBoxPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyCheckBoxPage", kPageCheckBox, sheet, object);
}
void ApplyImageFieldPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyImageFieldPage", kPageImageField, sheet, object);
}
void ApplyImagePage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyImagePage", kPageImage, sheet, object);
}
void ApplyComboBoxPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyComboBoxPage", kPageComboBox, sheet, object);
}
void ApplyTableGeneralPage(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    RunApplier("ApplyTableGeneralPage", kPageTable, sheet, object);
}
