/*
 * Handles objects whose geometry is one rectangle and keeps their stored position in step with it.
 * UpdatePosition and OffsetBy both obtain the rectangle and hand it to SetPositionFrom, which
 * converts it into the position. Text attributes and property pages are added on top of the base
 * class's own handling.
 */
#include "designer/model/VlxRectObjEx.h"

#include "designer/model/ObjectInterface.h"
#include "designer/model/PageArea.h"
#include "designer/model/PageAppliers.h"
#include "designer/model/TextAttributes.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectMove.h"
#include "objects/api/IRectStyle.h"

VLX_IMPLEMENT_SERIAL(CVlxRectObjEx, &CVlxObjBaseEx::ClassRecord(), 1)

void CVlxRectObjEx::UpdatePosition()
{
    plat::Rect r;
    if (!Core() || !GetObjectRect(&r)) return;
    SetPositionFrom(r);
}

// Uses Core() unchecked, so callers must test it first.
void CVlxRectObjEx::SetPositionFrom(plat::Rect r)
{
    r = PositionOfRect(r);
    Core()->SetPosition(r.left, r.top, r.right, r.bottom);
}

void CVlxRectObjEx::OffsetBy(LONG dx, LONG dy)
{
    // The position follows the rectangle as the data keeps it.
    plat::Rect r;
    if (MoveObjectRect(dx, dy, &r) && Core()) SetPositionFrom(r);
}

// The move interface does the shift and fills all three areas in one call; without it, or if it
// fails, the base class does the work. S_FALSE counts as success, so it passes the FAILED test and
// is reported as locked.
void CVlxRectObjEx::OffsetByWithAreas(LONG dx, LONG dy, VlxMoveAreas* areas)
{
    IRectMove* move = m_object ? m_object->KeptRectMove() : nullptr;
    const HRESULT hr =
        move ? move->MoveRectWithin(dx, dy, &PageAreaStore(), &areas->before, &areas->after, &areas->position) : E_FAIL;
    if (FAILED(hr)) return CVlxObjBaseEx::OffsetByWithAreas(dx, dy, areas);
    areas->locked = hr == S_FALSE;
}

bool CVlxRectObjEx::GetOutlineRect(plat::Rect* rect)
{
    if (!rect) return false;
    // A drag reads every selected object's outline: the interface the proxy keeps spares a
    // lookup and a reference count each.
    if (IRectStyle* kept = m_object ? m_object->KeptRectStyle() : nullptr) return SUCCEEDED(kept->GetRect(rect));
    const auto style = QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle);
    return style && SUCCEEDED(style->GetRect(rect));
}

void CVlxRectObjEx::CopyAttributesFrom(CVlxObjectBase* source)
{
    CVlxObjBaseEx::CopyAttributesFrom(source);
    CopyTextAttributes(m_object, source);
}

// Group 1 entries are refused before the page is looked at. The three pages named here apply to
// single and multiple selections alike.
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
