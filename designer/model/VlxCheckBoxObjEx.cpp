/*
 * Keeps the box of a check box and its rectangle in step from two directions. Dragging in
 * SetBounds shrinks the box to fit the new rectangle, while ApplyPages widens the rectangle to fit
 * the box. In both, the base class or the pages act first and the correction works on their
 * result.
 */
#include "designer/model/VlxCheckBoxObjEx.h"

#include "designer/model/ObjectInterface.h"
#include "designer/model/PageAppliers.h"
#include "designer/model/VlxPropertySheet.h"
#include "objects/api/ICheckBoxObject.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"

#include <algorithm>
#include <cstdlib>

VLX_IMPLEMENT_SERIAL(CVlxCheckBoxObjEx, &CVlxRectObjEx::ClassRecord(), 1)

void CVlxCheckBoxObjEx::SetBounds(LONG hit, LONG x, LONG y)
{
    CVlxRectObjEx::SetBounds(hit, x, y);
    const auto box = QueryObjectInterface<ICheckBoxObject>(m_object, IID_ICheckBoxObject);
    plat::Rect r;
    CheckBoxBlock block;
    if (!box || !GetObjectRect(&r) || FAILED(box->GetCheckBoxData(&block))) return;
    // The sides are taken as absolute values because a drag can leave the rectangle turned over.
    // With a box of 300 in a rectangle of 200 by 500, the box becomes 200.
    const uint32_t smaller = static_cast<uint32_t>(std::min(std::abs(r.Width()), std::abs(r.Height())));
    // Compared as unsigned, a negative box size counts as huge and is cut down as well.
    if (static_cast<uint32_t>(block.boxSize) <= smaller) return;
    block.boxSize = static_cast<int32_t>(smaller);
    box->SetCheckBoxData(&block);
}

BOOL CVlxCheckBoxObjEx::UsesPageSet(const VlxPageEntry* entry, BOOL single)
{
    if (!entry || entry->group == 1) return FALSE;
    // The field data page needs a single selected object; the check box page also serves several.
    if (entry->page == kPageCheckBox || (entry->page == kPageFieldData && single)) return TRUE;
    return CVlxRectObjEx::UsesPageSet(entry, single);
}

LONG CVlxCheckBoxObjEx::ApplyPages(CVlxPropertySheet* sheet, BOOL single)
{
    ApplyCheckBoxPage(sheet, m_object);
    ApplyFieldDataPage(sheet, m_object);
    CVlxRectObjEx::ApplyPages(sheet, single);
    const auto box = QueryObjectInterface<ICheckBoxObject>(m_object, IID_ICheckBoxObject);
    const auto style = QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle);
    plat::Rect r;
    CheckBoxBlock block;
    if (!box || !style || FAILED(style->GetRect(&r)) || FAILED(box->GetCheckBoxData(&block))) return 1;
    bool changed = false;
    // The left and top edges stay put: a rectangle 150 wide with a box of 200 gets right = left +
    // 200.
    if (r.Width() < block.boxSize) {
        r.right = r.left + block.boxSize;
        changed = true;
    }
    if (r.Height() < block.boxSize) {
        r.bottom = r.top + block.boxSize;
        changed = true;
    }
    if (changed) {
        if (sheet) sheet->SetGeometryChanged();
        style->SetRect(&r);
        UpdatePosition();
    }
    return 1;
}
