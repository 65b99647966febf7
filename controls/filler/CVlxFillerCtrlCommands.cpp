// The control is its own command target: its tool bars, navigation buttons and page menu
// send WM_COMMAND here, and FLM_UPDATEUI recomputes every button's state.
#include "controls/filler/CFillView.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerCommandIds.h"
#include "controls/filler/FillerStrings.h"
#include "controls/filler/FillerWindow.h"
#include "controls/filler/api/Fillpane.h"
#include "controls/print/api/Pressbox.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QComboBox>

#include <charconv>
#include <iterator>

using namespace plat;

namespace {

// OnCommand indexes this table by the distance of a command from kZoomPresetFirst, so the order of
// the factors must follow the order of the ids: kZoomPresetFirst + 4 picks 1.0, which is 100
// percent.
constexpr double kPresetFactors[] = {0.1, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};
// A preset id added or dropped without its factor stops the build here, before a command could
// index past the table.
static_assert(std::size(kPresetFactors) == filler::kZoomPresetLast - filler::kZoomPresetFirst + 1);

} // namespace

// Without a document every command is dropped, so the handlers called here can count on one being
// open. An id that matches neither the preset range nor a case does nothing.
void CVlxFillerCtrl::OnCommand(UINT command)
{
    if (!m_document) return;
    // The presets are one contiguous id range, handled before the switch so that they need no case
    // of their own.
    if (command >= filler::kZoomPresetFirst && command <= filler::kZoomPresetLast)
        return ZoomPreset(kPresetFactors[command - filler::kZoomPresetFirst]);
    switch (command) {
    case ID_FILE_PRINT: return Print();
    case ID_FILE_PRINT_SETUP: return PrintSetup();
    case ID_FILE_PRINT_PREVIEW: return PrintPreview();
    case filler::kPrintTunerCommand: return SetupPrintTuner();
    case filler::kFillFormCommand: return FillForm();
    case filler::kHighlightFillAreasCommand: return ToggleHighlight();
    case filler::kFillOutCommand: return ToggleFillOut();
    // 1 and 2 are the FitMode() values that UpdateMainBar compares with to show these two buttons
    // as pressed.
    case filler::kFitInWindowCommand: return SetFitMode(1);
    case filler::kPageWidthCommand: return SetFitMode(2);
    case filler::kZoomDialogCommand: return ZoomDialog();
    case filler::kZoomInCommand: return ZoomBy(true);
    case filler::kZoomOutCommand: return ZoomBy(false);
    case filler::kAppendRecordSetCommand: return AppendRecordSet();
    case filler::kInsertRecordSetCommand: return InsertRecordSet();
    case filler::kDuplicateRecordSetCommand: return DuplicateRecordSet();
    case filler::kDeleteRecordSetCommand: return DeleteCurrentRecordSet();
    case filler::kDeleteAllRecordSetsCommand: return DeleteAllRecordSets();
    case filler::kFindCommand: return Search();
    case filler::kFindNextCommand: return SearchNext();
    case filler::kSortCommand: return Sort();
    // MoveTo takes a zero-based position in the display order m_order, not the database's own
    // index. With m_order {2, 0, 1}, position 0 shows the database's record set 2, and the last
    // position is 3 - 1 = 2.
    case filler::kFirstRecordSetCommand: return MoveTo(0);
    case filler::kPreviousRecordSetCommand: return MoveTo(m_position - 1);
    case filler::kNextRecordSetCommand: return MoveTo(m_position + 1);
    case filler::kLastRecordSetCommand: return MoveTo(static_cast<LONG>(m_order.size()) - 1);
    case filler::kLockRecordSetCommand: return SetRecordSetLocked(!IsRecordSetLocked());
    case filler::kShowDataCommand: return ShowData();
    case filler::kImportDataCommand: return ImportData();
    // An empty path makes ExportData propose the form's own name.
    case filler::kExportDataCommand: return ExportData("");
    // The four commands share one handler, which gets the id to tell them apart.
    case filler::kFirstPageCommand:
    case filler::kPreviousPageCommand:
    case filler::kNextPageCommand:
    case filler::kLastPageCommand: return MoveRepeat(command);
    case filler::kPageMenuCommand: return RepeatedPageMenu();
    case filler::kAppendPageCommand: return AppendRepeatedPage();
    case filler::kDeleteLastPageCommand: return DeleteLastRepeatedPage();
    default: return;
    }
}

// The caller must have made sure of a view first, as UpdateUI and UpdateMainBar do, because
// outside the preview m_view is used unchecked. In the preview the print control holds the zoom,
// already as a percentage.
int CVlxFillerCtrl::ZoomPercent()
{
    if (m_preview) {
        Variant rate;
        m_pressbox->InvokeHelper(DISPID_PRESSBOX_ZOOMRATE, DISPATCH_PROPERTYGET, &rate);
        return rate.AsI4();
    }
    // The cast cuts the fraction instead of rounding: a factor of 1.256 gives 125.
    return static_cast<int>(m_view->Zoom() * 100);
}

void CVlxFillerCtrl::UpdateUI()
{
    if (!m_window) return;
    UpdateMainBar();
    UpdateRecordSetBar();
    const auto rs = RecordSets();
    if (CRecordSetNumberEdit* number = m_children.number.get()) {
        // The checks run left to right, so rs is asked for its count only once it is known to
        // exist.
        const bool enabled = m_view && m_document && m_hasDBField && rs && rs->GetRecordSetCount() > 0;
        EnableWindow(number->GetSafeHwnd(), enabled);
        if (enabled) number->UpdateRecordSetNumber();
    }
    UpdateNavigation();
    if (CFillerZoomCombo* zoom = m_children.zoom.get()) {
        const bool enabled = m_view && m_document;
        EnableWindow(zoom->GetSafeHwnd(), enabled);
        // ZoomPercent is reached only when the combo is enabled, since it needs the view.
        // Otherwise the text is emptied.
        zoom->SetText(enabled ? std::to_string(ZoomPercent()) + "%" : std::string());
    }
}

void CVlxFillerCtrl::UpdateMainBar()
{
    filler::FillerToolBar* bar = m_children.mainBar.get();
    if (!bar) return;
    // Leaving here also protects the rest of the method, which uses the view and the document
    // unchecked.
    if (!m_view || !m_document) {
        for (const auto& button : filler::MainBarButtons()) bar->EnableButton(button.command, false);
        return;
    }
    // Called only in the preview: the conditional expressions below skip it otherwise, so the
    // print control is not asked for nothing.
    const auto status = [this] {
        Variant result;
        m_pressbox->InvokeHelper(DISPID_PRESSBOX_GETZOOMSTATUS, DISPATCH_METHOD, &result);
        return result.AsI4();
    };
    // Brings both sources to one scale for the limits below: 150 percent in the preview becomes
    // 1.5, as the view gives it.
    const double factor = m_preview ? ZoomPercent() * 0.01 : m_view->Zoom();
    bar->EnableButton(ID_FILE_PRINT, true);
    bar->EnableButton(ID_FILE_PRINT_SETUP, m_preview);
    bar->EnableButton(ID_FILE_PRINT_PREVIEW, true);
    bar->CheckButton(ID_FILE_PRINT_PREVIEW, m_preview);
    bar->EnableButton(filler::kPrintTunerCommand, true);
    bar->EnableButton(filler::kFillFormCommand, true);
    bar->CheckButton(filler::kFillFormCommand, !m_preview && m_fillTool);
    bar->EnableButton(filler::kHighlightFillAreasCommand, !m_preview);
    if (!m_preview) bar->CheckButton(filler::kHighlightFillAreasCommand, m_document->GetHighlightFillAreas());
    bar->EnableButton(filler::kFillOutCommand, true);
    bar->CheckButton(filler::kFillOutCommand, m_document->GetFillOutMode());
    bar->EnableButton(filler::kFitInWindowCommand, true);
    // The two sides number their fit modes differently: the print control's 0 and 1 stand for the
    // view's 1 and 2.
    bar->CheckButton(filler::kFitInWindowCommand, m_preview ? status() == 0 : m_view->FitMode() == 1);
    bar->EnableButton(filler::kPageWidthCommand, true);
    bar->CheckButton(filler::kPageWidthCommand, m_preview ? status() == 1 : m_view->FitMode() == 2);
    // The range is 1.0 to 5.0 in the preview and 0.1 to 8.0 in the fill view, whose ends match the
    // first and last preset. At exactly 8.0 zooming in is off and zooming out stays on.
    bar->EnableButton(filler::kZoomInCommand, factor < (m_preview ? 5.0 : 8.0));
    bar->EnableButton(filler::kZoomOutCommand, factor > (m_preview ? 1.0 : 0.1));
}

void CVlxFillerCtrl::UpdateRecordSetBar()
{
    filler::FillerToolBar* bar = m_children.recordSetBar.get();
    if (!bar) return;
    if (!m_view || !m_document || !m_hasDBField) {
        for (const auto& button : filler::RecordSetBarButtons()) bar->EnableButton(button.command, false);
        return;
    }
    const LONG count = RecordSetCount();
    const bool editing = !m_preview && IsFillable();
    bar->EnableButton(filler::kShowDataCommand, true);
    // These four need no existing record set, so they stay available while the count is 0.
    for (const UINT command : {filler::kInsertRecordSetCommand, filler::kImportDataCommand,
                               filler::kAppendRecordSetCommand, filler::kDuplicateRecordSetCommand})
        bar->EnableButton(command, editing);
    bar->EnableButton(filler::kExportDataCommand, !m_preview);
    bar->EnableButton(filler::kLockRecordSetCommand, count >= 1 && editing);
    bar->CheckButton(filler::kLockRecordSetCommand, IsRecordSetLocked());
    // With no record sets, position 0 is not below count 0, so the button is off.
    bar->EnableButton(filler::kDeleteRecordSetCommand, m_position < count && editing);
    bar->EnableButton(filler::kDeleteAllRecordSetsCommand, count >= 1 && editing);
    bar->EnableButton(filler::kFindCommand, count >= 1 && !m_preview);
    bar->EnableButton(filler::kFindNextCommand, count >= 1 && !m_preview);
    bar->EnableButton(filler::kSortCommand, count >= 1 && !m_preview);
    bar->CheckButton(filler::kSortCommand, m_finder.Sorted());
    // With three record sets, position 0 turns off first and previous, position 2 turns off next
    // and last, and position 1 leaves all four on.
    bar->EnableButton(filler::kFirstRecordSetCommand, count >= 1 && m_position != 0);
    bar->EnableButton(filler::kPreviousRecordSetCommand, count >= 1 && m_position != 0);
    bar->EnableButton(filler::kLastRecordSetCommand, count >= 1 && m_position < count - 1);
    bar->EnableButton(filler::kNextRecordSetCommand, count >= 1 && m_position < count - 1);
}

void CVlxFillerCtrl::UpdateNavigation()
{
    const auto enable = [](Window* window, bool enabled) {
        if (!window || !window->GetSafeHwnd()) return;
        EnableWindow(window->GetSafeHwnd(), enabled);
        window->Invalidate(false);
    };
    if (!m_document) {
        for (const auto& button : m_children.nav) enable(button.get(), false);
        enable(m_children.pages.get(), false);
        for (auto* bar :
             {m_children.vert.get(), m_children.horz.get(), m_children.previewVert.get(), m_children.previewHorz.get()})
            enable(bar, false);
    } else {
        const auto rs = RecordSets();
        const LONG count = rs ? rs->GetRecordSetCount() : 0;
        const LONG repeat = m_document->GetCurrentRepeat();
        RecordSetHeader header;
        // When the header can't be read the repeat count is 0, which keeps the two forward buttons
        // off.
        const LONG repeats = rs && SUCCEEDED(rs->GetRecordSetHeader(&header)) ? header.repeatedPageCount : 0;
        const bool repeatsHere = CurrentPageRepeats() && m_hasDBField;
        // Buttons 0 and 1 go by whether there is a repeat before the current one, 2 and 3 by
        // whether one follows. With three repeats, repeat 2 is the last, as 2 < 2 fails.
        enable(m_children.nav[0].get(), repeatsHere && count >= 1 && repeat != 0);
        enable(m_children.nav[1].get(), repeatsHere && count >= 1 && repeat != 0);
        enable(m_children.nav[2].get(), repeatsHere && count >= 1 && repeat < repeats - 1);
        enable(m_children.nav[3].get(), repeatsHere && count >= 1 && repeat < repeats - 1);
        // Unlike the other four, this button works without a record set but needs a form that may
        // be filled.
        enable(m_children.nav[4].get(), repeatsHere && IsFillable());
        enable(m_children.pages.get(), true);
        for (auto* bar :
             {m_children.vert.get(), m_children.horz.get(), m_children.previewVert.get(), m_children.previewHorz.get()})
            if (bar && bar->GetSafeHwnd()) EnableWindow(bar->GetSafeHwnd(), TRUE);
    }
    // The status text depends on the position and the repeated page, and the control window paints
    // it itself, so only its box is invalidated.
    if (m_window) {
        const Rect box = StatusTextRect(InsideBorder());
        InvalidateRect(Hwnd(), &box, FALSE);
    }
}

void CVlxFillerCtrl::OnRecordNumberEnter(const std::string& text)
{
    SendEndEdit();
    // The number stays 0 when the text doesn't start with digits or the value overflows, and the
    // range check then refuses it. Digits followed by other characters count as far as they go:
    // "12a" is 12.
    long number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    const LONG count = RecordSetCount();
    // The user counts from 1, MoveTo from 0. With five record sets, 1 to 5 are accepted and 5
    // becomes position 4; with none, every number is refused.
    if (number - 1 < 0 || number - 1 >= count) {
        MessageBox(Hwnd(), filler::FormatFillerString(filler::IDS_NUMBER_RANGE, {count}), "", MB_OK);
        return;
    }
    MoveTo(static_cast<LONG>(number - 1));
}

// Needs an open document. Editing ends first, while the page the field belongs to is still
// current. The update comes last because the repeat buttons depend on the new current page.
void CVlxFillerCtrl::ShowPage(LONG page)
{
    SendEndEdit();
    m_document->SetCurrentPage(page);
    // The print control has a page property of its own, so in the preview it must be told as well
    // or it would stay on the old page.
    if (m_preview)
        m_pressbox->InvokeHelper(DISPID_PRESSBOX_CURPAGE, DISPATCH_PROPERTYPUT, nullptr, {Variant::I4(page)});
    InvalidateContent();
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
}
