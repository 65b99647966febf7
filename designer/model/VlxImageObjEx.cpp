#include "designer/model/VlxImageObjEx.h"

#include "designer/model/PageAppliers.h"

VLX_IMPLEMENT_SERIAL(CVlxImageObjEx, &CVlxRectObjEx::ClassRecord(), 1)

BOOL CVlxImageObjEx::UsesPageSet(const VlxPageEntry* entry, BOOL single)
{
    if (!entry || entry->group == 1) return FALSE;
    if (entry->page == kPageImage) return TRUE;
    return CVlxRectObjEx::UsesPageSet(entry, single);
}

LONG CVlxImageObjEx::ApplyPages(CVlxPropertySheet* sheet, BOOL single)
{
    ApplyImagePage(sheet, m_object);
    CVlxRectObjEx::ApplyPages(sheet, single);
    return 1;
}
