// The scrapbook bar's commands and its context menu: scrapbooks are made, renamed and
// deleted through the collection, scraps through the shown scrapbook; the component asks
// for names and confirmations itself.
#include "designer/shell/CScrapbookBar.h"

#include "designer/model/DesignerPopupMenu.h"
#include "designer/shell/CScrapbookBarDrivers.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "resources/panelry/api/CommandIds.h"
#include "services/scrapbook/api/IMagpie.h"

#include <QComboBox>

#include <algorithm>
#include <array>

namespace {

constexpr UINT kScrapbookMenu = kMenuScrapbook;
// Both the test for the bar's own commands and the disabling of menu items run over this list. A
// new command needs an entry here as well as a case in IsCommandEnabled and OnCommand.
// kMenuCommand is absent because the tool bar's handler deals with it before OnCommand.
constexpr std::array kScrapbookCommands{CScrapbookBar::kAddScrap,        CScrapbookBar::kRenameScrap,
                                        CScrapbookBar::kDeleteScrap,     CScrapbookBar::kNewScrapbook,
                                        CScrapbookBar::kRenameScrapbook, CScrapbookBar::kDeleteScrapbook,
                                        CScrapbookBar::kInsertScrap};

// The custom interface T (iid) of a dispatch driver's object.
template <class T>
plat::ComPtr<T> Custom(const plat::DispatchDriver& driver, const IID& iid)
{
    plat::ComPtr<T> custom;
    // The result code is not looked at: an empty driver or an unsupported interface leaves the
    // pointer null, and the callers test that.
    if (driver) driver.Get()->QueryInterface(iid, custom.PutVoid());
    return custom;
}

} // namespace

bool CScrapbookBar::IsScrapbookCommand(unsigned command)
{
    return std::find(kScrapbookCommands.begin(), kScrapbookCommands.end(), command) != kScrapbookCommands.end();
}

// Answers from the grid's state at the moment of the call. Commands that are not the bar's give
// false, so test IsScrapbookCommand first where that matters.
bool CScrapbookBar::IsCommandEnabled(unsigned command) const
{
    const bool shown = m_scrapWnd.m_scrapLibIndex >= 0;
    // A scrap counts as current only while a scrapbook is shown.
    const bool current = shown && m_scrapWnd.m_current >= 0;
    switch (command) {
    case kNewScrapbook: return true;
    case kRenameScrapbook:
    case kDeleteScrapbook: return shown;
    case kRenameScrap:
    case kDeleteScrap:
    case kInsertScrap: return current;
    case kAddScrap: {
        CVellumixView* view = ActiveView();
        return shown && view && !view->Selection().IsEmpty();
    }
    default: return false;
    }
}

void CScrapbookBar::ShowContextMenu()
{
    // The menu serves a form: without one there is nothing to add to or insert into.
    if (!ActiveView()) return;
    plat::PopupMenu request;
    request.menuId = kScrapbookMenu;
    request.owner = GetSafeHwnd();
    for (unsigned command : kScrapbookCommands)
        if (!IsCommandEnabled(command)) request.disabled.push_back(command);
    // Export writes the scrapbooks there are: with none it would write an empty file.
    if (m_combo->count() == 0) request.disabled.push_back(ID_SCRAPBOOK_EXPORT);
    // A result of 0 means nothing was chosen. The choice is checked against the disabled list once
    // more before it runs.
    if (const UINT chosen = RunPopupMenu(request); chosen && request.IsEnabled(chosen)) OnCommand(chosen);
}

void CScrapbookBar::OnCommand(unsigned command)
{
    if (!IsScrapbookCommand(command)) {
        if (m_host.frameCommand) m_host.frameCommand(command);
        return;
    }
    // This test covers the handlers below, which dereference the collection without testing it
    // themselves.
    if (!m_host.collection || !*m_host.collection) return;
    switch (command) {
    case kNewScrapbook: return NewScrapbook();
    case kRenameScrapbook: return RenameScrapbook();
    case kDeleteScrapbook: return DeleteScrapbook();
    case kAddScrap: return AddScrap();
    case kRenameScrap: return RenameScrap();
    case kDeleteScrap: return DeleteScrap();
    case kInsertScrap: return InsertScrap();
    default: return;
    }
}

void CScrapbookBar::SelectCombo(int index)
{
    // The selection change follows even when the index is the one already selected.
    if (m_combo->currentIndex() == index) OnScrapbookChanged();
    else m_combo->setCurrentIndex(index);
}

void CScrapbookBar::NewScrapbook()
{
    const auto collection = Custom<IMagpieCo>(*m_host.collection, IID_IMagpieCo);
    LONG index = -1;
    // The index starts at -1, so a call that succeeds without giving a position is treated like a
    // failure and the combo stays as it is.
    if (!collection || FAILED(collection->NewScrapLib(&index)) || index < 0) return;
    plat::DispatchDriver scrapbook = scrapdisp::LibAt(*m_host.collection, index);
    // The component decides the position; it is limited to the end of the combo's list.
    const int at = std::min(static_cast<int>(index), m_combo->count());
    // A new scrapbook may take the position of the one shown, say 0. Without this reset
    // OnScrapbookChanged would see an equal index and keep the old scrapbook in the grid.
    m_scrapWnd.m_scrapLibIndex = -1;
    m_combo->blockSignals(true);
    m_combo->insertItem(at, QString::fromStdString(scrapdisp::Name(scrapbook)));
    m_combo->blockSignals(false);
    SelectCombo(at);
}

void CScrapbookBar::RenameScrapbook()
{
    if (m_scrapWnd.m_scrapLibIndex < 0) return;
    const auto collection = Custom<IMagpieCo>(*m_host.collection, IID_IMagpieCo);
    // The index goes in as the old position and comes back as the new one.
    LONG index = m_scrapWnd.m_scrapLibIndex;
    if (!collection || FAILED(collection->RenameScrapLib(&index))) return;
    // The driver still stands for the same scrapbook, so it gives the name as it is after the
    // renaming.
    const QString name = QString::fromStdString(scrapdisp::Name(m_scrapWnd.m_scrapLib));
    m_combo->blockSignals(true);
    m_combo->removeItem(m_scrapWnd.m_scrapLibIndex);
    // The limit is taken after the removal. With three scrapbooks, moving the first to the end
    // returns 2; two items remain, so 2 is still allowed and appends.
    const int at = std::clamp(static_cast<int>(index), 0, m_combo->count());
    m_combo->insertItem(at, name);
    m_combo->setCurrentIndex(at);
    m_combo->blockSignals(false);
    // The same scrapbook, at its new place in the sorted list.
    m_scrapWnd.m_scrapLibIndex = at;
    if (m_host.currentLib) *m_host.currentLib = name.toStdString();
    m_scrapWnd.Invalidate();
}

void CScrapbookBar::DeleteScrapbook()
{
    if (m_scrapWnd.m_scrapLibIndex < 0) return;
    const auto collection = Custom<IMagpieCo>(*m_host.collection, IID_IMagpieCo);
    if (!collection) return;
    // The component deletes first; if it fails, the combo keeps its entry and only the grid is
    // refreshed.
    if (FAILED(collection->DeleteScrapLib(m_scrapWnd.m_scrapLibIndex))) {
        m_scrapWnd.UpdateScrollState(true);
        m_scrapWnd.Invalidate();
        return;
    }
    m_combo->blockSignals(true);
    m_combo->removeItem(m_scrapWnd.m_scrapLibIndex);
    // The next scrapbook moves up into the gap. Deleting the last of three gives min(2, 1) = 1,
    // its predecessor; deleting the only one gives min(0, -1) = -1, nothing shown.
    const int index = std::min(m_scrapWnd.m_scrapLibIndex, m_combo->count() - 1);
    m_combo->setCurrentIndex(index);
    m_combo->blockSignals(false);
    // With the signals blocked OnScrapbookChanged did not run, so its work is done here. The index
    // may be the same number as before, yet it now means another scrapbook, so the driver must be
    // fetched again.
    m_scrapWnd.m_scrapLibIndex = index;
    m_scrapWnd.m_scrapLib.Release();
    if (index >= 0) {
        m_scrapWnd.m_scrapLib = scrapdisp::LibAt(*m_host.collection, index);
        if (m_host.currentLib) *m_host.currentLib = m_combo->itemText(index).toStdString();
    }
    m_scrapWnd.UpdateScrollState(true);
    m_scrapWnd.Invalidate();
}

void CScrapbookBar::AddScrap()
{
    CVellumixView* view = ActiveView();
    if (m_scrapWnd.m_scrapLibIndex < 0 || !view || view->Selection().IsEmpty()) return;
    const auto scrapbook = Custom<IMagpieLib>(m_scrapWnd.m_scrapLib, IID_IMagpieLib);
    if (!scrapbook) return;
    // The component is handed a separate list built from the selection, not the selection's own
    // container.
    VlxObjectList objects(view->Selection().Objects().begin(), view->Selection().Objects().end());
    LONG index = -1;
    // The added scrap becomes the current one, and the scroll state is updated only if that moves
    // the current index.
    if (SUCCEEDED(scrapbook->AddScrap(&objects, &index)) && index != m_scrapWnd.m_current) {
        m_scrapWnd.m_current = index;
        m_scrapWnd.UpdateScrollState(false);
    }
    m_scrapWnd.Invalidate();
}

void CScrapbookBar::RenameScrap()
{
    if (m_scrapWnd.m_scrapLibIndex < 0 || m_scrapWnd.m_current < 0) return;
    const auto scrapbook = Custom<IMagpieLib>(m_scrapWnd.m_scrapLib, IID_IMagpieLib);
    LONG index = m_scrapWnd.m_current;
    if (!scrapbook || FAILED(scrapbook->RenameScrap(&index))) return;
    // A new name may change the scrap's position; the current index follows it so that the same
    // scrap stays current.
    if (index != m_scrapWnd.m_current) {
        m_scrapWnd.m_current = index;
        m_scrapWnd.UpdateScrollState(false);
    }
    m_scrapWnd.Invalidate();
}

void CScrapbookBar::DeleteScrap()
{
    if (m_scrapWnd.m_scrapLibIndex < 0 || m_scrapWnd.m_current < 0) return;
    const auto scrapbook = Custom<IMagpieLib>(m_scrapWnd.m_scrapLib, IID_IMagpieLib);
    if (!scrapbook || FAILED(scrapbook->DeleteScrap(m_scrapWnd.m_current))) return;
    // ScrapCount is read after the deletion. Removing the last of five gives min(4, 3) = 3;
    // removing the only one gives -1, which disables the commands that need a current scrap.
    m_scrapWnd.m_current = std::min(m_scrapWnd.m_current, m_scrapWnd.ScrapCount() - 1);
    m_scrapWnd.UpdateScrollState(false);
    m_scrapWnd.Invalidate();
}

void CScrapbookBar::InsertScrap()
{
    if (m_scrapWnd.m_scrapLibIndex < 0 || m_scrapWnd.m_current < 0 || !m_scrapWnd.m_scrapLib) return;
    plat::DispatchDriver scrap = scrapdisp::ScrapAt(m_scrapWnd.m_scrapLib, m_scrapWnd.m_current);
    const auto info = Custom<IMagpieObj>(scrap, IID_IMagpieObj);
    VlxObjectList* objects = nullptr;
    plat::Rect bounds;
    if (!info || FAILED(info->GetScrapInfo(&objects, &bounds)) || !objects) return;
    CVellumixView* view = ActiveView();
    if (!view || !view->Component() || !m_host.dropScrap) return;
    // The scrap lands at the top-left corner of what the view shows, never off the page.
    LONG x = 0;
    LONG y = 0;
    // Client point (0, 0) is converted to document units. A result of (-50, 300) is then moved to
    // (0, 300).
    view->Component()->ClientToDoc(&x, &y);
    m_host.dropScrap(*view, objects, plat::Point(std::max<LONG>(x, 0), std::max<LONG>(y, 0)), bounds);
}
