// Filling in and editing a circle text: a click toggles its value and opens the fill-in
// window (in design mode it opens the label's editor); the shared page is filled from a
// selection and taken back into each selected object.
#include "addins/oddments/circletext/CCircleTextKind.h"

#include "addins/oddments/AddInStrings.h"
#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/circletext/CircleTextOnPage.h"
#include "addins/oddments/circletext/CircleTextOption.h"
#include "addins/oddments/pages/CCircleTextFillWnd.h"
#include "addins/oddments/pages/CDBTextPropPage.h"
#include "common/RoundingAndAngles.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextEditing.h"
#include "platform/gdi/Region.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

namespace {

// The document must not be null. Corners are converted one at a time and may come back swapped, so
// callers normalise the result before using it.
plat::Rect ClientRectOf(IFileComponent* document, const plat::Rect& rect)
{
    LONG corners[4] = {rect.left, rect.top, rect.right, rect.bottom};
    document->DocToClient(&corners[0], &corners[1]);
    document->DocToClient(&corners[2], &corners[3]);
    return {corners[0], corners[1], corners[2], corners[3]};
}

// Adds text to a choice list unless it is empty or listed already (without regard to case).
void AddChoice(std::vector<std::string>& list, const std::string& text)
{
    // The first spelling met is the one kept: after "Yes", a later "YES" is not added.
    if (text.empty()) return;
    if (std::none_of(list.begin(), list.end(), [&](const std::string& o) { return SameCircleTextGroup(o, text); }))
        list.push_back(text);
}

} // namespace

// TRUE means the click was not used, and FALSE that a fill-in window or the label's editor was
// opened.
BOOL CCircleTextKind::OnFillInLButtonDown(LONG x, LONG y, UINT ctrlId)
{
    const std::optional<plat::Rect> text = HostTextRect();
    if (!m_document || !text) return TRUE;
    LONG px = x, py = y;
    m_document->DocToClient(&px, &py);
    plat::Region ellipse;
    // The document point is compared in client pixels with the ellipse inside the text rectangle,
    // so a click in a corner of the rectangle, outside the curve, is not taken.
    if (!ellipse.CreateEllipticRgnIndirect(ClientRectOf(m_document.Get(), *text).Normalized()) ||
        !ellipse.PtInRegion(px, py))
        return TRUE;
    if (WorkingMode() != 0) {
        if (!IsFillInField()) return TRUE;
        // The value is toggled before the window opens, and it stays toggled even if the window
        // cannot be created and TRUE is returned.
        ToggleCircleText(m_document.Get(), m_host, m_record);
        return CreateFillInWindow(ctrlId) ? FALSE : TRUE;
    }
    auto component = HostComponent();
    plat::ComPtr<ITextEditing> editing;
    if (component) component->QueryAddInInterface(IID_ITextEditing, editing.PutVoid());
    if (!editing) return TRUE;
    // The callback is cleared before editing begins, so this edit starts with none attached.
    editing->SetEditCallback(nullptr);
    return SUCCEEDED(editing->BeginEdit()) ? FALSE : TRUE;
}

BOOL CCircleTextKind::CreateFillInWindow(UINT ctrlId)
{
    plat::Window* view = nullptr;
    if (!m_document || WorkingMode() == 0 || FAILED(m_document->GetViewWindow(&view)) || !view || !view->GetSafeHwnd())
        return FALSE;
    // Sent before the rectangle is read and before an earlier fill-in window is destroyed.
    view->SendMessage(FVM_ENDEDIT, 0, 0);
    std::optional<plat::Rect> rect = HostRect();
    auto component = HostComponent();
    if (!rect || !component) return FALSE;
    m_fillWindow->Prepare(m_document.Get(), m_host, m_record);
    const LONG table = component->GetParentTableId();
    // An object in a table is shifted by its row offset, so the window lands on the current row.
    // Outside a table there is no shift, and the focus call below passes 0 instead of the
    // component's id.
    if (table != 0) rect->Offset(0, component->GetRowOffset());
    // The same window object is used again for each fill-in, and it can hold only one window
    // handle, so the old window must go before Create.
    if (m_fillWindow->GetSafeHwnd()) m_fillWindow->DestroyWindow();
    // Created with an empty rectangle and without the visible style; SetWindowPos below gives it
    // its place and shows it in one step.
    if (!m_fillWindow->Create("", plat::WS_CHILD, plat::Rect{}, view->GetSafeHwnd(), static_cast<int>(ctrlId),
                              plat::WS_EX_TRANSPARENT))
        return FALSE;
    m_document->SetFocusField(static_cast<LONG>(ctrlId), table != 0 ? component->GetId() : 0);
    const int16_t shadow = component->GetShadowStyle();
    if (shadow >= 1 && shadow <= 4) {
        const LONG w = LineWidthFromIndex(static_cast<unsigned>(std::max<int16_t>(component->GetShadowOffset(), 0)));
        // Growing every side by the shadow width covers the shadow whichever of the four diagonals
        // DrawShadow uses.
        rect->Inflate(w, w);
    }
    plat::Rect pixels = ClientRectOf(m_document.Get(), *rect);
    if (pixels.Width() == 0 || pixels.Height() == 0) return FALSE;
    // Must precede the one-pixel growth: inflating a rectangle with swapped edges would shrink it.
    // Pixels 10 to 50 end up as 9 to 51.
    pixels = pixels.Normalized();
    pixels.Inflate(1, 1);
    const plat::HWND window = m_fillWindow->GetSafeHwnd();
    m_document->SetEditWindow(window);
    plat::SetWindowPos(window, plat::HWND_TOP, pixels.left, pixels.top, pixels.Width(), pixels.Height(),
                       plat::SWP_SHOWWINDOW);
    m_fillWindow->SetFocus();
    return TRUE;
}

HRESULT CCircleTextKind::ApplyPropertyPages(CPropertySheet* sheet)
{
    auto* page = static_cast<CDBTextPropPage*>(CAddInApp::Instance().Page(AddInKind::DBText));
    if (!sheet || !page || sheet->GetPageIndex(page) < 0) return E_FAIL;
    CircleTextRecord record;
    // Starts from the object's present record, so that fields the page leaves open are written
    // back unchanged.
    GetCircleTextLayout(reinterpret_cast<uint8_t*>(&record));
    // A value still holding the mixed marker was not set on the page: each object keeps its own.
    const auto given = [](const std::string& text) { return !text.empty() && text != CDBTextPropPage::kMixed; };
    // The null text is tested first because it clears the group; otherwise it would be stored as a
    // group name. An empty box, by contrast, leaves the group as it was.
    if (page->m_group == AddInString(kStrNull)) SetCircleTextField(record.group, "");
    else if (given(page->m_group)) SetCircleTextField(record.group, page->m_group);
    if (given(page->m_onValue)) SetCircleTextField(record.onValue, page->m_onValue);
    if (given(page->m_offValue)) SetCircleTextField(record.offValue, page->m_offValue);
    // The mixed state is neither 0 nor 1, so each object keeps its own circle option.
    if (page->m_circle == 0 || page->m_circle == 1) record.circle = page->m_circle;
    SetCircleTextLayout(reinterpret_cast<const uint8_t*>(&record));
    return S_OK;
}

// Fills the choice lists from all circle texts on the page, but the shown values only from the
// selection. The first selected object must be a circle text; later ones that are not are skipped.
HRESULT CDBTextPropPage::Fill(plat::CPropertyPage& base, const VlxPtrList& selection)
{
    auto& page = static_cast<CDBTextPropPage&>(base);
    const auto recordOf = [](void* element, CircleTextRecord& record) {
        auto* object = static_cast<IAddInObject*>(element);
        plat::ComPtr<IDBTextAddIn> circleText;
        if (!object || FAILED(object->QueryInterface(IID_IDBTextAddIn, circleText.PutVoid())) || !circleText)
            return false;
        circleText->GetCircleTextLayout(reinterpret_cast<uint8_t*>(&record));
        return true;
    };
    CircleTextRecord first;
    if (selection.empty() || !recordOf(selection.front(), first)) return E_FAIL;
    plat::ComPtr<IFileComponent> document;
    if (IUnknown* held = static_cast<IAddInObject*>(selection.front())->GetDocument())
        held->QueryInterface(IID_IFileComponent, document.PutVoid());
    // Leaves with S_FALSE before anything on the page has been changed.
    if (!document) return S_FALSE;

    // The page object keeps its lists between uses, so choices from an earlier filling are dropped
    // first.
    page.m_groups.clear();
    page.m_onValues.clear();
    page.m_offValues.clear();
    const std::string null = AddInString(kStrNull);
    ForEachCircleTextOnPage(document.Get(), [&](IObjComponent*, const CircleTextRecord& record) {
        const std::string group = CircleTextField(record.group);
        if (group != null) AddChoice(page.m_groups, group);
        AddChoice(page.m_onValues, CircleTextField(record.onValue));
        AddChoice(page.m_offValues, CircleTextField(record.offValue));
    });

    page.m_group = CircleTextField(first.group);
    page.m_onValue = CircleTextField(first.onValue);
    page.m_offValue = CircleTextField(first.offValue);
    page.m_circle = first.circle;
    for (size_t i = 1; i < selection.size(); ++i) {
        CircleTextRecord other;
        if (!recordOf(selection[i], other)) continue;
        // Once a value is mixed it stays so. For groups A, B, A the second object sets the marker,
        // and the third differs from the marker and sets it again.
        if (CircleTextField(other.group) != page.m_group) page.m_group = kMixed;
        if (CircleTextField(other.onValue) != page.m_onValue) page.m_onValue = kMixed;
        if (CircleTextField(other.offValue) != page.m_offValue) page.m_offValue = kMixed;
        // Compared with the first object's option rather than the page's value, and never set
        // back, so one differing object is enough.
        if (other.circle != first.circle) page.m_circle = kCircleMixed;
    }
    return S_OK;
}
