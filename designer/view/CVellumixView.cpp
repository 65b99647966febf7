/*
 * Ties a form document's component to a window and keeps the view's copies of zoom, page layout
 * and grid settings in step with it. CreateView has to succeed first, because it sets the
 * component pointer the other methods depend on; OnInitialUpdate then brings the view, its frame
 * and the shared page area up to date. Zoom changes go through ResetView, which hands the wanted
 * zoom to the component, reads back the resulting values and reports them to the frame and the
 * main window.
 */
#include "designer/view/CVellumixView.h"

#include "common/VlxLayerBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/PageArea.h"
#include "designer/view/CSelection.h"
#include "designer/view/DesignTool.h"
#include "designer/view/ViewDocument.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowApi.h"

#include <cstring>

CVellumixView::CVellumixView(ViewDocument& document)
    : m_document(document), m_selection(std::make_unique<CSelection>(this))
{
    // The tools are shared by every view, so they are set up only when none exists yet; a further
    // view leaves the user's current tool alone.
    if (!CurrentDesignTool()) SetCurrentTool(CurrentToolId());
    if (!FillInTool()) SetFillInTool(CDesignTool::FindTool(kToolFillIn));
}

// The order matters. The context source captures this view, so it goes first; the scrap drag and
// the selection, which was given the component, go while the view still holds its reference. The
// window is destroyed last.
CVellumixView::~CVellumixView()
{
    plat::SetClientDCSource(this, {});
    m_scrapDrag.reset();
    m_selection.reset();
    if (m_component) {
        m_component->SetViewWindow(nullptr);
        m_component->Release();
    }
    DestroyWindow();
}

// Fails before any reference is taken or anything is bound when the document has no component or
// the window cannot be created.
bool CVellumixView::CreateView(QWidget* parent, plat::HWND mainFrame)
{
    if (!m_document.Component()) return false;
    if (!Create("view", plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_CLIPCHILDREN, plat::Rect(0, 0, 100, 100),
                plat::HandleFromWidget(parent)))
        return false;
    CreateScrollBars();
    m_component = m_document.Component();
    // Balanced by the Release in the destructor.
    m_component->AddRef();
    m_component->SetViewWindow(this);
    // Add-ins draw their creation feedback through the view window's client context.
    plat::SetClientDCSource(this, [this] { return GetClientDC(); });
    m_component->SetFrameWindow(plat::Window::FromHandle(mainFrame));
    m_component->GetWorkingMode(&m_workingMode);
    IDBRecordSet* records = nullptr;
    if (SUCCEEDED(m_component->GetDBRecordSet(&records)) && records) records->Open(FALSE);
    ReadGridSettings();
    m_selection->SetDocument(m_component);
    RegisterScrapDropTarget();
    return true;
}

void CVellumixView::ReadGridSettings()
{
    if (m_component) m_component->GetGridSettings(&m_gridX, &m_gridY, &m_snapX, &m_snapY, &m_gridColour, &m_showGrid);
}

void CVellumixView::OnInitialUpdate()
{
    if (!m_component) return;
    m_component->UpdatePrinterMargins(nullptr);
    ResetView(true, true);
    SetFocus();
    UpdateFrameExtent(0);
    // The frame's object list bar and page tabs learn of the document.
    const plat::HWND frame = FrameHandle();
    plat::PostMessage(frame, FFM_REFRESHOBJECTBAR, 0, 0);
    VlxPageList* pages = nullptr;
    LONG current = 0;
    m_component->GetPageList(&pages);
    m_component->GetCurrentPage(&current);
    // Posted, so the frame handles it after this method has returned; it therefore carries plain
    // numbers, with a page count of 0 when there is no list.
    plat::PostMessage(frame, PTM_SETPAGE, static_cast<plat::WPARAM>(current),
                      pages ? static_cast<plat::LPARAM>(pages->size()) : 0);
    ReadGridSettings();
    PostMessage(FVM_REALIZEPALETTE, 1, 0);
    RefreshPageLimit();
    // Set after the ResetView above, which on the first run still passes TRUE to UpdateScrollBars.
    // While the flag is set, ResetView passes FALSE.
    m_firstUpdate = true;
    // The current tool is shared, so a fill-order tool still in use elsewhere would otherwise
    // carry over to this form.
    if (CurrentToolId() == kToolFillOrder) SetCurrentTool(kToolSelect);
}

void CVellumixView::OnUpdate(LONG hint, const void* hintObject)
{
    switch (hint) {
    case kHintRelayout:
        ResetView(true, true);
        UpdateFrameExtent(0);
        Invalidate(true);
        break;
    case kHintPalette: OnRealizePalette(TRUE); break;
    case kHintRepaintRect:
        // The hint's rectangle belongs to the caller and is in document units, so a copy is
        // converted. A null pointer repaints nothing.
        if (const auto* rect = static_cast<const plat::Rect*>(hintObject); rect && m_component) {
            plat::Rect client = *rect;
            m_component->DocToClient(&client.left, &client.top);
            m_component->DocToClient(&client.right, &client.bottom);
            plat::InvalidateRect(GetSafeHwnd(), &client, TRUE);
        }
        break;
    default: break;
    }
}

plat::HWND CVellumixView::FrameHandle() const { return plat::GetParent(GetSafeHwnd()); }

// The page area is shared between views, so it has to be refreshed before positions are limited by
// it. If the size cannot be read, the earlier area stays.
void CVellumixView::RefreshPageLimit()
{
    LONG width = 0;
    LONG height = 0;
    if (m_component && SUCCEEDED(m_component->GetPageSize(&width, &height))) SetPageArea({0, 0, width, height});
}

void CVellumixView::UpdateFrameExtent(int which)
{
    if (!m_component) return;
    // The receiver relies on this order: horizontal and vertical scroll position, then the four
    // printer margins.
    LONG info[6] = {plat::GetScrollPos(GetSafeHwnd(), plat::SB_HORZ), plat::GetScrollPos(GetSafeHwnd(), plat::SB_VERT)};
    m_component->GetPrinterMargins(&info[2], &info[3], &info[4], &info[5]);
    // Must be sent, not posted: info is a local array that is gone once this method returns.
    plat::SendMessage(FrameHandle(), FFM_SETRULERINFO, reinterpret_cast<plat::WPARAM>(info), which);
}

std::string CVellumixView::CurrentPageName() const
{
    CVlxPageBase* page = m_component ? m_component->GetCurrentPageObject() : nullptr;
    if (!page) return {};
    const PageRecord* record = page->GetRecord();
    // A name that fills its whole field may have no terminating zero, so the length is capped at
    // the field's size.
    return std::string(record->name, strnlen(record->name, sizeof record->name));
}

std::string CVellumixView::CurrentLayerName() const
{
    CVlxLayerBase* layer = CurrentLayer();
    if (!layer) return {};
    const LayerRecord* record = layer->GetRecord();
    return std::string(record->name, strnlen(record->name, sizeof record->name));
}

CVlxLayerBase* CVellumixView::CurrentLayer() const
{
    CVlxLayerBase* layer = nullptr;
    if (!m_component || FAILED(m_component->GetCurrentLayer(&layer, -1))) return nullptr;
    return layer;
}

// GetZoom overwrites the fit mode and zoom with the component's own values. The component is not
// tested here, so callers must have done so.
void CVellumixView::RecalcLayout()
{
    m_pageOriginX = m_pageOriginY = 0;
    m_component->GetZoom(&m_fitMode, &m_zoom, &m_unitsPerPixel);
    m_component->GetPageOrigin(&m_pageOriginX, &m_pageOriginY);
    m_component->GetPagePixelSize(&m_pageWidth, &m_pageHeight);
}

void CVellumixView::ResetView(bool applyZoom, bool updateScrollBars)
{
    if (!m_component) return;
    if (applyZoom) m_component->SetZoom(m_fitMode, m_zoom);
    RecalcLayout();
    if (updateScrollBars) m_component->UpdateScrollBars(m_firstUpdate ? FALSE : TRUE);
    // The frame's zoom pane and the main frame's zoom box show the new zoom; the box keeps
    // the active form's zoom when this form is not the active one.
    const auto percent = static_cast<plat::WPARAM>(m_zoom * 100 + 1e-9);
    // Conversion to an integer cuts off the fraction, and the tiny amount added above guards
    // against values just under a whole number: 0.29 * 100 comes out slightly below 29 and would
    // be reported as 28.
    plat::PostMessage(FrameHandle(), FFM_SETZOOM, percent, 0);
    plat::PostMessage(plat::GetMainWindow(), FFM_SETZOOM, percent, plat::HandleToParam(FrameHandle()));
    Invalidate();
}

void CVellumixView::SetZoom(int16_t fitMode, double zoom)
{
    m_fitMode = fitMode;
    m_zoom = zoom;
    ResetView(true, true);
}

// Only stores the positions; the caller has to repaint for the change to show.
void CVellumixView::SetDraggedGuides(LONG vertical, LONG horizontal)
{
    m_draggedGuideX = vertical;
    m_draggedGuideY = horizontal;
}

void CVellumixView::SetModified(BOOL modified) { m_document.SetModifiedFlag(modified != FALSE); }

void CVellumixView::ClearSelection()
{
    if (!m_selection->IsEmpty()) m_selection->RemoveAll(TRUE);
}

// Sent rather than posted, so the message has been handled when this returns.
void CVellumixView::EndEditing() { SendMessage(FVM_ENDEDIT, 0, 0); }

// Null when there is no component or it reports no edit window.
plat::HWND CVellumixView::GetEditingWindow() const
{
    plat::HWND window = nullptr;
    if (m_component) m_component->GetEditWindow(&window);
    return window;
}
