/*
 * Adds the image field and field data pages to a rectangle's, and applies both before the
 * rectangle's own pages.
 */
#include "designer/model/VlxImageFieldEx.h"

#include "designer/model/PageAppliers.h"

VLX_IMPLEMENT_SERIAL(CVlxImageFieldEx, &CVlxRectObjEx::ClassRecord(), 1)

BOOL CVlxImageFieldEx::UsesPageSet(const VlxPageEntry* entry, BOOL single)
{
    if (!entry || entry->group == 1) return FALSE;
    // Field data is accepted here only when single is set; otherwise the rectangle decides.
    if (entry->page == kPageImageField || (entry->page == kPageFieldData && single)) return TRUE;
    return CVlxRectObjEx::UsesPageSet(entry, single);
}

LONG CVlxImageFieldEx::ApplyPages(CVlxPropertySheet* sheet, BOOL single)
{
    ApplyImageFieldPage(sheet, m_object);
    ApplyFieldDataPage(sheet, m_object);
    CVlxRectObjEx::ApplyPages(sheet, single);
    return 1;
}
