// The view's dialogs that change the form as a whole: the grid, the paper, the layers of the
// current page, the pages and the open password, and the switch to another page.
#include "designer/view/CVellumixView.h"

#include "common/api/VlxLists.h"
#include "common/VlxPageBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/pages/CGridDlg.h"
#include "designer/pages/CLayersDlg.h"
#include "designer/pages/CPagesDlg.h"
#include "designer/pages/CPasswordDlg.h"
#include "designer/view/DesignTool.h"
#include "designer/view/commands/PageSetupRequest.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "document/api/FormRecords.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

// Lengths shown in the dialogs: the document's display unit with three decimals.
double ShownLength(IFileComponent* form, double units)
{
    double shown = 0;
    form->ToDisplayUnitsD(units, &shown, 3);
    return shown;
}

// The grid a dialog shows and takes, its spacing in the display unit.
auto GridIn(const CGridDlg& dialog)
{
    return std::tuple(dialog.m_dSpacingX, dialog.m_dSpacingY, dialog.m_snapX, dialog.m_snapY, dialog.m_crGridColor,
                      dialog.m_showGrid);
}

// What the form stores of its paper: the page setup marks the form only when it changed, so
// that closing does not ask about nothing.
struct StoredPaper {
    LONG code = 0;
    int16_t orientation = 0;
    LONG width = 0;
    LONG height = 0;
    bool operator==(const StoredPaper&) const = default;
};

StoredPaper PaperOf(IFileComponent* form)
{
    StoredPaper paper;
    form->GetPaperCode(&paper.code);
    form->GetOrientation(&paper.orientation);
    form->GetPageSize(&paper.width, &paper.height);
    return paper;
}

LONG PageCount(IFileComponent* form)
{
    VlxPageList* pages = nullptr;
    if (FAILED(form->GetPageList(&pages)) || !pages) return 0;
    return static_cast<LONG>(pages->size());
}

} // namespace

void CVellumixView::OnGridSettings()
{
    EndEditing();
    if (!m_component) return;
    CGridDlg dialog(GetSafeHwnd());
    m_component->GetUnit(&dialog.m_docUnit);
    LONG width = 0;
    LONG height = 0;
    m_component->GetPageSize(&width, &height);
    dialog.m_dMaxX = ShownLength(m_component, width);
    dialog.m_dMaxY = ShownLength(m_component, height);
    // Ten length units is the finest grid.
    dialog.m_dMinX = dialog.m_dMinY = ShownLength(m_component, 10);
    dialog.m_dSpacingX = ShownLength(m_component, m_gridX);
    dialog.m_dSpacingY = ShownLength(m_component, m_gridY);
    dialog.m_snapX = m_snapX;
    dialog.m_snapY = m_snapY;
    dialog.m_crGridColor = m_gridColour;
    dialog.m_showGrid = m_showGrid;
    const auto shown = GridIn(dialog);
    if (dialog.DoModal() != plat::IDOK) return;
    // OK on the grid as shown writes nothing: a spacing rounded to three decimals for the
    // dialog would otherwise be rounded into the form.
    if (GridIn(dialog) == shown) return;
    const auto grid = [this] { return std::tuple(m_gridX, m_gridY, m_snapX, m_snapY, m_gridColour, m_showGrid); };
    const auto before = grid();
    m_gridColour = dialog.m_crGridColor;
    m_component->SetGridSettings(dialog.m_dSpacingX, dialog.m_dSpacingY, dialog.m_snapX, dialog.m_snapY,
                                 dialog.m_crGridColor, dialog.m_showGrid);
    ReadGridSettings();
    Invalidate(true);
    // The grid is saved with the form: a changed grid left unmarked would be lost on close.
    if (grid() != before) SetModified(TRUE);
}

void CVellumixView::OnPageSetup()
{
    EndEditing();
    if (m_workingMode != 0 || !m_component) return;
    plat::PageSetupDialog dialog;
    if (!PreparePageSetup(m_component, dialog)) return;
    if (dialog.DoModal() != plat::IDOK) return;
    const StoredPaper before = PaperOf(m_component);
    TakePageSetup(m_component, dialog);
    ResetView(true, true);
    m_component->UpdatePrinterMargins(nullptr);
    UpdateFrameExtent(0);
    Invalidate(true);
    if (PaperOf(m_component) != before) SetModified(TRUE);
}

void CVellumixView::OnManageLayers()
{
    if (m_workingMode != 0 || !m_component) return;
    if (CurrentToolId() == kToolFillOrder) SetCurrentTool(kToolSelect);
    EndEditing();
    ClearSelection();
    plat::SendMessage(FrameHandle(), OBM_SYNCSELECTION, 0, 0);
    CLayersDlg dialog(GetSafeHwnd());
    m_component->GetLayerList(&dialog.m_layerList, -1);
    m_component->GetCurrentLayerIndex(&dialog.m_currentLayer, -1);
    const VlxLayerList before = dialog.m_layerList ? *dialog.m_layerList : VlxLayerList();
    dialog.DoModal();
    // The dialog edits the page's layers in place: closing it either way keeps its changes.
    if (!dialog.m_changed) return;
    if (CVlxPageBase* page = m_component->GetCurrentPageObject())
        *page->GetCurrentLayerIndexPtr() = dialog.m_currentLayer;
    plat::PostMessage(FrameHandle(), FFM_REFRESHOBJECTBAR, 0, 0);
    Invalidate(true);
    UpdateWindow();
    SetModified(TRUE);
    // The history names layers by their place on the page: it survives new layers after the
    // others, new names, the current layer and the switches, not a layer that moved or went.
    const VlxLayerList& after = *dialog.m_layerList;
    if (after.size() < before.size() || !std::equal(before.begin(), before.end(), after.begin()))
        UndoBuffer().ClearAll();
}

void CVellumixView::OnManagePages()
{
    if (m_workingMode != 0 || !m_component) return;
    if (CurrentToolId() == kToolFillOrder) SetCurrentTool(kToolSelect);
    EndEditing();
    ClearSelection();
    plat::SendMessage(FrameHandle(), OBM_SYNCSELECTION, 0, 0);
    CPagesDlg dialog(GetSafeHwnd());
    m_component->GetPageList(&dialog.m_pageList);
    m_component->GetCurrentPage(&dialog.m_currentPage);
    dialog.DoModal();
    if (!dialog.m_changed) return;
    // The current page was deleted from the end: the new last page takes its place.
    const LONG count = PageCount(m_component);
    if (dialog.m_currentPage >= count) m_component->SetCurrentPage(count - 1);
    LONG current = 0;
    m_component->GetCurrentPage(&current);
    plat::PostMessage(FrameHandle(), FFM_REFRESHOBJECTBAR, 0, 0);
    plat::PostMessage(FrameHandle(), PTM_SETPAGE, static_cast<plat::WPARAM>(current), count);
    Invalidate(true);
    SetModified(TRUE);
    UndoBuffer().ClearAll();
}

void CVellumixView::OnGotoPage(LONG page)
{
    if (!m_component) return;
    const LONG count = PageCount(m_component);
    if (page < 0 || page >= count) return;
    if (CurrentToolId() == kToolFillOrder) SetCurrentTool(kToolSelect);
    EndEditing();
    ClearSelection();
    m_component->SetCurrentPage(page);
    LONG current = 0;
    m_component->GetCurrentPage(&current);
    plat::PostMessage(FrameHandle(), FFM_REFRESHOBJECTBAR, 0, 0);
    plat::PostMessage(FrameHandle(), PTM_SETPAGE, static_cast<plat::WPARAM>(current), count);
    m_component->SelectPaletteImage();
    Invalidate(true);
    // Records of another page cannot be undone on this one; switching is no change.
    UndoBuffer().ClearAll();
}

void CVellumixView::OnDocumentPassword()
{
    EndEditing();
    if (!m_component) return;
    PasswordRecord record;
    m_component->GetPassword(&record, FALSE);
    DocSetupBlock setup;
    m_component->GetDocSetup(&setup);
    CPasswordDlg dialog(GetSafeHwnd());
    dialog.m_password.assign(record.text, strnlen(record.text, sizeof record.text));
    dialog.m_noPassword = setup.password1Empty != 0;
    std::memset(record.text, 0, sizeof record.text);
    const bool ok = dialog.DoModal() == plat::IDOK;
    if (ok) {
        const StoredPassword stored = ToStoredPassword(dialog.m_password, dialog.m_noPassword);
        // Read again: the copy given to the dialog was wiped while it ran.
        m_component->GetPassword(&record, FALSE);
        const bool changed = setup.password1Empty != stored.noPassword ||
                             std::memcmp(record.text, stored.record.data(), sizeof record.text) != 0;
        setup.password1Empty = stored.noPassword;
        m_component->SetDocSetup(&setup);
        std::memcpy(record.text, stored.record.data(), sizeof record.text);
        m_component->SetPassword(&record, FALSE);
        std::memset(record.text, 0, sizeof record.text);
        if (changed) SetModified(TRUE);
    }
    std::fill(dialog.m_password.begin(), dialog.m_password.end(), '\0');
}
