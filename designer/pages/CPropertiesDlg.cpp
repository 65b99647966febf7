#include "designer/pages/CPropertiesDlg.h"

#include "common/VlxObjectBase.h"
#include "designer/model/ModelMessages.h"
#include "designer/model/ViewMessaging.h"
#include "designer/model/VlxObjBaseEx.h"
#include "designer/pages/CFormObjectAttrPage.h"
#include "designer/pages/CRectPositionPage.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/PageMessages.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Region.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <cstddef>

namespace {

// More objects than this repaint the area around them all at once, as the view repaints a
// large selection: one invalidation per object would cost more than the appliers themselves.
constexpr size_t kObjectsRepaintedOneByOne = 100;

// Adds extent to area, a line's empty extent as a unit-wide band.
void Gather(plat::Rect* area, plat::Rect extent)
{
    extent.Normalize();
    extent.Inflate(1, 1);
    *area = plat::Rect::Union(*area, extent);
}

void InvalidateExtent(IFileComponent* document, plat::HWND view, plat::Rect extent)
{
    if (!document || !view) return;
    document->DocToClient(&extent.left, &extent.top);
    document->DocToClient(&extent.right, &extent.bottom);
    extent.Inflate(1, 1);
    plat::InvalidateRect(view, &extent, TRUE);
}

} // namespace

CPropertiesDlg::CPropertiesDlg(UINT captionId, plat::HWND parent, UINT startPage)
    : CPropertiesDlg(DesignerString(captionId), parent, startPage)
{
}

CPropertiesDlg::CPropertiesDlg(std::string caption, plat::HWND parent, UINT startPage)
    : plat::CPropertySheet(std::move(caption), parent, startPage)
{
    m_modalKind = "CPropertiesDlg";
}

CPropertiesDlg::~CPropertiesDlg() { plat::SendMessage(plat::GetMainWindow(), MFM_UPDATEATTRBARS, 0, 0); }

void CPropertiesDlg::SetObjects(VlxObjectList* objects)
{
    m_objects = objects;
    m_keptRecords.Forget();
    CVlxObjectBase* first = objects && !objects->empty() ? objects->front() : nullptr;
    m_tableCell = first && first->IsRepeated() ? TRUE : FALSE;
    m_document = plat::ComPtr<IFileComponent>(first ? first->GetOwner() : nullptr);
}

int CPropertiesDlg::DoModal()
{
    if (m_objects) {
        for (int index = 0; index < GetPageCount(); ++index) {
            if (auto* page = dynamic_cast<CFormObjectAttrPage*>(GetPage(index))) {
                page->m_single = IsSingle();
                page->m_tableCell = m_tableCell;
            }
        }
    }
    return plat::CPropertySheet::DoModal();
}

plat::LRESULT CPropertiesDlg::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == OSM_APPLYPAGE) {
        OnApplyPage(reinterpret_cast<const plat::CPropertyPage*>(lParam));
        return 0;
    }
    return plat::CPropertySheet::WindowProc(message, wParam, lParam);
}

bool CPropertiesDlg::EndsApplyRound(const plat::CPropertyPage* page) const
{
    if (!HasPage(page)) return true;
    for (int index = GetPageCount() - 1; index >= 0; --index)
        if (GetPage(index)->GetSafeHwnd()) return GetPage(index) == page;
    return true;
}

void CPropertiesDlg::OnApplyPage(const plat::CPropertyPage* page)
{
    // Every shown page asks in turn and all pages are written at once, so the pass runs
    // for the last request of the press only.
    if (!EndsApplyRound(page)) return;
    if (m_objects) OnApplyObjectPages();
    m_lastTab = GetActiveIndex();
}

void CPropertiesDlg::OnApplyObjectPages()
{
    if (!m_objects || m_objects->empty()) return;
    plat::Window* view = nullptr;
    if (m_document) m_document->GetViewWindow(&view);
    const plat::HWND viewHandle = view ? view->GetSafeHwnd() : nullptr;
    // The record the sheet left pending when it opened becomes an undo step with the first
    // pass that changes what the objects store; a pass that changes nothing leaves it
    // pending, so that the form is not marked and the undo list does not grow. What they
    // store is kept once, before the first such pass: a pass that changes nothing leaves
    // them storing it, so the next pass compares with it without storing them first.
    const bool stepPending = viewHandle && !m_stepRecorded;
    if (stepPending && !m_keptRecords.Kept()) m_keptRecords.Keep(*m_objects);
    const bool gather = viewHandle && m_objects->size() > kObjectsRepaintedOneByOne;
    plat::Rect gathered;
    for (CVlxObjectBase* object : *m_objects) ApplyToObject(object, viewHandle, gather ? &gathered : nullptr);
    if (!gathered.IsEmpty()) InvalidateExtent(m_objects->front()->GetOwner(), viewHandle, gathered);
    // Objects that could not all be stored count as changed.
    if (stepPending && !m_keptRecords.Unchanged(*m_objects)) {
        plat::SendMessage(viewHandle, FVM_COMMITUNDO, 0, 0);
        m_stepRecorded = true;
        m_keptRecords.Forget();
    }
    if (viewHandle) plat::SendMessage(viewHandle, FVM_UPDATESELECTIONBOUNDS, 0, 0);
    if (GeometryChanged()) RefreshPositionPage(viewHandle);
}

void CPropertiesDlg::ApplyToObject(CVlxObjectBase* object, plat::HWND view, plat::Rect* gathered)
{
    auto* extension = object ? dynamic_cast<CVlxObjBaseEx*>(object->GetExtension()) : nullptr;
    if (!extension) return;
    IObjComponent* core = object->Core();
    const LONG rowOffset = core ? core->GetRowOffset() : 0;
    if (core) core->SetRowOffset(-1);
    // An object in a table repaints its cell in every row, which its region gives; any other
    // covers the client rectangle of its extent, one pixel larger each way (as its region
    // would), so no region is built for it.
    const bool inTable = core && core->GetParentTableId() != 0;
    plat::Rect extentBefore;
    object->GetInvalidateRect(&extentBefore);
    plat::Region tableArea;
    if (inTable) object->GetRegion(&tableArea);
    extension->ApplyPages(this, IsSingle());
    // The old area is repainted, and the new one when the extent changed.
    plat::Rect extentAfter;
    object->GetInvalidateRect(&extentAfter);
    const bool moved = extentAfter != extentBefore;
    if (inTable) {
        if (moved) {
            plat::Region after;
            object->GetRegion(&after);
            tableArea.CombineRgn(&tableArea, &after, plat::RGN_OR);
        }
        for (const plat::Rect& r : tableArea.Rectangles()) plat::InvalidateRect(view, &r, TRUE);
    } else if (gathered) {
        Gather(gathered, extentBefore);
        if (moved) Gather(gathered, extentAfter);
    } else {
        InvalidateExtent(object->GetOwner(), view, extentBefore);
        if (moved) InvalidateExtent(object->GetOwner(), view, extentAfter);
    }
    if (core) core->SetRowOffset(rowOffset);
}

void CPropertiesDlg::RefreshPositionPage(plat::HWND view)
{
    auto* page = dynamic_cast<CRectPositionPage*>(CFormObjectAttrPage::SharedPage(kPageRectPosition));
    if (!page || !HasPage(page) || m_tableCell) return;
    page->Recompute(*m_objects);
    page->UpdateData(false);
    plat::Rect bounds;
    bool any = false;
    for (CVlxObjectBase* object : *m_objects) {
        plat::Rect r;
        object->GetInvalidateRect(&r);
        bounds = any ? plat::Rect::Union(bounds, r) : r;
        any = true;
    }
    if (!any || !m_document) return;
    m_document->DocToClient(&bounds.left, &bounds.top);
    m_document->DocToClient(&bounds.right, &bounds.bottom);
    plat::InvalidateRect(view, &bounds, TRUE);
}
