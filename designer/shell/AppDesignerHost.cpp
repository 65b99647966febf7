/*
 * Passes each question on to the application at the time of the call and keeps no answer, so
 * changed options or a newly activated frame show at once. The application's global options, main
 * frame and active child frame may be absent, and the methods that need them each choose their own
 * answer for that case.
 */
#include "designer/shell/AppDesignerHost.h"

#include "designer/shell/CChildFrame.h"
#include "designer/shell/CGlobal.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/ChildFrameBars.h"
#include "designer/view/CVellumixView.h"

const PanelryLibrary& AppDesignerHost::Panelry() const { return m_app.Panelry(); }

IAnnexlib* AppDesignerHost::AddInLibrary() const { return m_app.AddInLibrary(); }

IUnknown* AppDesignerHost::UtilityComponent() const { return m_app.UtilityComponent(); }

bool AppDesignerHost::HasDataExchange() const { return static_cast<bool>(m_app.XmlDriver()); }

bool AppDesignerHost::HasExportFilters() const { return m_app.HtmlFilter() || m_app.RtfFilter() || m_app.PdfFilter(); }

// The list is built anew for each call, in the application's order; changing it does not alter the
// application's records.
std::vector<VlxPageEntry> AppDesignerHost::PageSets() const
{
    std::vector<VlxPageEntry> sets;
    for (const PageSetRecord& record : m_app.PageSets()) sets.push_back({record.source, record.page, record.library});
    return sets;
}

std::string AppDesignerHost::HelpFolder() const { return m_app.Global() ? m_app.Global()->HelpPath() : std::string(); }

std::string AppDesignerHost::DocumentFolder() const { return m_app.m_documentFolder; }

// Raised buttons only when the options say so; before start-up read them, the default.
bool AppDesignerHost::FlatToolBars() const { return !m_app.Global() || m_app.Global()->FlatToolBars() != 0; }

bool AppDesignerHost::ClickMode() const { return m_app.m_dragMode == 1; }

COLORREF AppDesignerHost::GuideLineColour() const { return m_app.m_crGuideLine; }

void AppDesignerHost::SetGuideLineColour(COLORREF colour) { m_app.m_crGuideLine = colour; }

// False means that there was no main frame to redraw.
bool AppDesignerHost::RedrawAllFrames()
{
    CMainFrame* main = m_app.MainFrame();
    if (!main) return false;
    main->RedrawAllFrames();
    return true;
}

bool AppDesignerHost::IsActiveView(plat::HWND view) const
{
    const CMainFrame* main = m_app.MainFrame();
    // With no main frame there is no other form to compete with, so any view counts as active.
    if (!main) return true;
    const CChildFrame* child = main->ActiveChildFrame();
    // The test of view itself keeps a null handle from matching a view that has no window yet.
    return view && child && child->View() && child->View()->GetSafeHwnd() == view;
}

// A missing main frame, active form or object list bar each gives false, as no label can be in
// editing then.
bool AppDesignerHost::ObjectBarEditingLabel() const
{
    const CMainFrame* main = m_app.MainFrame();
    const CChildFrame* child = main ? main->ActiveChildFrame() : nullptr;
    const ChildObjectListBar* bar = child ? child->ObjectListBar() : nullptr;
    return bar && bar->IsEditingLabel();
}
