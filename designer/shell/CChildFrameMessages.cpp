// The child frame's private messages: what it relays between the view, its bars and the
// main frame, and what it keeps itself.
#include "designer/shell/CChildFrame.h"

#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildStatusBar.h"
#include "common/VlxPageBase.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/shell/ChildFrameBars.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "platform/core/CodePage.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QGridLayout>
#include <QStatusBar>
#include <cstring>

namespace {
// The limit counts bytes and leaves out the terminator, so a buffer handed to GetPageName needs
// room for 68.
constexpr size_t kPageNameBytes = 67;
} // namespace

// The fallback is what the sender gets as its answer while there is no view or its window does not
// exist. OnMessage picks it per message: FVM_SELECTOBJECT then answers 1, FVM_DESELECTOBJECT 0.
plat::LRESULT CChildFrame::SendToView(UINT message, plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT fallback)
{
    if (!m_view || !m_view->GetSafeHwnd()) return fallback;
    return m_view->SendMessage(message, wParam, lParam);
}

plat::LRESULT CChildFrame::SendToObjectBar(UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                           plat::LRESULT fallback)
{
    if (!m_objectBar || !m_objectBar->GetSafeHwnd()) return fallback;
    return m_objectBar->SendMessage(message, wParam, lParam);
}

plat::LRESULT CChildFrame::SendToMainFrame(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    CMainFrame* main = GetApp() ? GetApp()->MainFrame() : nullptr;
    return main ? plat::SendMessage(main->Handle(), message, wParam, lParam) : 0;
}

// A value means the message was handled here and is its answer; nullopt means it was not. Several
// messages carry pointers in wParam or lParam that are used during the call, so they must be sent,
// not posted with a pointer to a local.
std::optional<plat::LRESULT> CChildFrame::OnMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case FFM_SETRULERINFO:
        // Only when both rulers exist, as the view's values describe both.
        if (m_horzRuler && m_vertRuler && wParam) {
            const auto* info = reinterpret_cast<const LONG*>(wParam);
            for (ChildRulerBar* ruler : {m_horzRuler.get(), m_vertRuler.get()}) {
                // lParam 1 updates the horizontal ruler alone, 2 the vertical one alone, and any
                // other value both.
                if ((ruler == m_horzRuler.get() && lParam == 2) || (ruler == m_vertRuler.get() && lParam == 1))
                    continue;
                ruler->SetRulerInfo(info);
                // A hidden ruler still takes the new values and skips only the repaint, so it is
                // up to date when it is shown again.
                if (plat::IsWindowVisible(ruler->GetSafeHwnd())) ruler->Invalidate(false);
            }
        }
        return 0;
    case FFM_REFRESHOBJECTBAR: OnRefreshObjectBar(); return 0;
    // RouteCommand asks HandlesCommand first, so a command that is disabled at this moment is
    // dropped. The answer is 0 in both cases.
    case plat::WM_COMMAND: RouteCommand(plat::LOWORD(static_cast<uintptr_t>(wParam))); return 0;
    case FFM_MOUSEPOS:
        if (auto* point = reinterpret_cast<plat::Point*>(wParam); point && m_view) {
            // The sender's point is converted in place from the view's client coordinates to
            // screen coordinates. Both rulers then get that same pointer, and the sender finds
            // screen coordinates in its point afterwards.
            plat::ClientToScreen(m_view->GetSafeHwnd(), point);
            for (ChildRulerBar* ruler : {m_horzRuler.get(), m_vertRuler.get()})
                if (ruler) ruler->SendMessage(RBM_SETMOUSEPOS, wParam, 0);
        }
        return 0;
    case FFM_SETZOOM:
        m_zoom = static_cast<int>(wParam);
        UpdateStatusPanes();
        return 0;
    case OBM_SELECTITEM:
    case OBM_SYNCSELECTION:
    case OBM_REMOVEITEM:
    case OBM_UPDATEITEM: return SendToObjectBar(message, wParam, lParam, 0);
    case OBM_DESELECTITEM: return SendToObjectBar(message, wParam, 0, 0);
    case OBM_ADDITEM: return SendToObjectBar(message, wParam, lParam, 1);
    case OBM_RESORT: return SendToObjectBar(message, 0, 0, 0);
    case FVM_SELECTOBJECT: return SendToView(message, wParam, lParam, 1);
    case FVM_DESELECTOBJECT: return SendToView(message, wParam, lParam, 0);
    case FVM_SELECTIONMENU:
    case FVM_GOTOPAGE: return SendToView(message, wParam, 0, 0);
    case FVM_MANAGEPAGES: return SendToView(message, 0, 0, 0);
    case PTM_SETPAGE: return plat::SendMessage(m_statusBar->Handle(), message, wParam, lParam);
    case FFM_GETPAGENAME: return GetPageName(static_cast<LONG>(wParam), reinterpret_cast<char*>(lParam));
    case RBM_SHOWEXTENT: {
        // A low word of 0 addresses both rulers and clears lParam. Otherwise bits 1 and 4 of the
        // high word choose the horizontal ruler, 2 and 8 the vertical one: wParam 0x00050001 has
        // flags 5 and reaches only the horizontal ruler, 0x00030001 has flags 3 and reaches both.
        const unsigned flags = (static_cast<uintptr_t>(wParam) >> 16) & 0xFFFF;
        const bool all = (wParam & 0xFFFF) == 0;
        if (m_horzRuler && (all || (flags & (1 | 4)))) m_horzRuler->SendMessage(message, wParam, all ? 0 : lParam);
        if (m_vertRuler && (all || (flags & (2 | 8)))) m_vertRuler->SendMessage(message, wParam, all ? 0 : lParam);
        return 0;
    }
    case FFM_SELECTMENU:
        m_accelerators = wParam == 1 ? m_fillAccelerators : m_designAccelerators;
        if (CMainFrame* main = GetApp() ? GetApp()->MainFrame() : nullptr) main->UpdateMenus();
        return 0;
    case FFM_SETMODE: SetWorkMode(static_cast<int>(wParam)); return 0;
    case FFM_SETPREVIEW: SetPreview(wParam != 0); return 0;
    case FFM_SETRECORDSET:
        if (m_filler->GetSafeHwnd()) m_filler->SetCurrentRecordSet(static_cast<LONG>(wParam));
        return 0;
    case plat::WM_SETTINGCHANGE: OnSettingChange(); return 0;
    case FFM_REDRAW:
        if (m_mode == 2) m_filler->Refresh();
        else if (m_view) m_view->Invalidate(true);
        return 0;
    default: return std::nullopt;
    }
}

// Hands the object bar the document's layers again, with a pointer to the current page's layer
// index rather than its value. Without a current page that pointer is null; without a component or
// a bar nothing happens.
void CChildFrame::OnRefreshObjectBar()
{
    IFileComponent* core = m_view ? m_view->Component() : nullptr;
    if (!core || !m_objectBar) return;
    VlxLayerList* layers = nullptr;
    core->GetLayerList(&layers, -1);
    CVlxPageBase* page = core->GetCurrentPageObject();
    m_objectBar->SetLayers(layers, page ? page->GetCurrentLayerIndexPtr() : nullptr);
}

void CChildFrame::OnSettingChange()
{
    // Invalidating drops the cached sizes and activating lays the grid out at once. Both come
    // before the client rectangle is read below, so that it describes the new layout.
    m_grid->invalidate();
    m_grid->activate();
    if (!m_view || !m_view->GetSafeHwnd()) return;
    m_view->SendMessage(FVM_ENDEDIT, 0, 0);
    // The view's size handling places its scroll bars at the system's scroll-bar size and
    // lays the page out again; its size itself has not changed.
    const plat::Rect client = m_view->GetClientRect();
    // Width goes into the low word and height into the high word, 16 bits each: a client area of
    // 800 by 600 gives 0x02580320.
    m_view->SendMessage(
        plat::WM_SIZE, plat::SIZE_RESTORED,
        plat::MAKELPARAM(static_cast<uint16_t>(client.Width()), static_cast<uint16_t>(client.Height())));
}

// The index counts from 0. The answer is 0 on success and on failure alike, and on failure the
// buffer is left untouched, so a caller that must tell them apart has to set the buffer
// beforehand.
LONG CChildFrame::GetPageName(LONG index, char* buffer) const
{
    IFileComponent* core = m_view ? m_view->Component() : nullptr;
    VlxPageList* pages = nullptr;
    if (!buffer || !core || FAILED(core->GetPageList(&pages)) || !pages || index < 0 ||
        static_cast<size_t>(index) >= pages->size())
        return 0;
    const PageRecord* record = (*pages)[static_cast<size_t>(index)]->GetRecord();
    // The record's name may fill its whole array without a terminator, so strnlen stops at the
    // array's size before the text is cut to the byte limit.
    const std::string name =
        plat::TruncateUtf8(std::string_view(record->name, strnlen(record->name, sizeof record->name)), kPageNameBytes);
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return 0;
}
