#include "designer/model/VlxRectObjEx.h"

#include "designer/model/ObjectInterface.h"
#include "designer/model/PageAppliers.h"
#include "designer/model/TextAttributes.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"

VLX_IMPLEMENT_SERIAL(CVlxRectObjEx, &CVlxObjBaseEx::ClassRecord(), 1)

void CVlxRectObjEx::UpdatePosition()
{
    plat::Rect r;
    if (!Core() || !GetObjectRect(&r)) return;
    SetPositionFrom(r);
}

void CVlxRectObjEx::SetPositionFrom(plat::Rect r)
{
    if (r.right == r.left) r.right = r.left + 1;
    if (r.bottom == r.top) r.bottom = r.top + 1;
    Core()->SetPosition(r.left, r.top, r.right, r.bottom);
}

void CVlxRectObjEx::OffsetBy(LONG dx, LONG dy)
{
    // The position follows the rectangle as the data keeps it.
    plat::Rect r;
    if (MoveObjectRect(dx, dy, &r) && Core()) SetPositionFrom(r);
}

bool CVlxRectObjEx::GetOutlineRect(plat::Rect* rect)
{
    const auto style = QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle);
    return rect && style && SUCCEEDED(style->GetRect(rect));
}

void CVlxRectObjEx::CopyAttributesFrom(CVlxObjectBase* source)
{
    CVlxObjBaseEx::CopyAttributesFrom(source);
    CopyTextAttributes(m_object, source);
}

BOOL CVlxRectObjEx::UsesPageSet(const VlxPageEntry* entry, BOOL single)
{
    if (!entry || entry->group == 1) return FALSE;
    if (entry->page == kPageRectPosition || entry->page == kPageBackground || entry->page == kPageBorderPattern)
        return TRUE;
    return CVlxObjBaseEx::UsesPageSet(entry, single);
}

LONG CVlxRectObjEx::ApplyPages(CVlxPropertySheet* sheet, BOOL single)
{
    ApplyBackgroundPage(sheet, m_object);
    ApplyBorderPatternPage(sheet, m_object);
    ApplyRectPositionPage(sheet, m_object);
    return CVlxObjBaseEx::ApplyPages(sheet, single);
}
