// The view's zoom, print and export commands: which it answers, their states in the design
// and fill-in working modes, and where each goes.
#include "designer/view/CVellumixView.h"

#include "designer/model/DesignerHost.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/view/DesignTool.h"
#include "designer/view/ViewDocument.h"
#include "designer/view/ViewMessages.h"
#include "designer/view/ZoomLimits.h"
#include "designer/view/zoom/ZoomPrintCommands.h"
#include "designer/view/zoom/ZoomTable.h"

namespace {

// What the filler control answers for the command states, read once per check.
struct FillerView {
    // Both flags stay false without a live control window, which disables the fill-in commands
    // that depend on them.
    bool loaded = false;
    bool preview = false;
    explicit FillerView(CFillerCtrlHost* filler)
    {
        if (!filler || !filler->GetSafeHwnd()) return;
        // Starts as TRUE so that a call that leaves it untouched counts as nothing loaded.
        BOOL empty = TRUE;
        BOOL previewing = FALSE;
        filler->IsEmpty(&empty);
        filler->IsPreview(&previewing);
        loaded = !empty;
        preview = previewing != FALSE;
    }
};

bool AnyExportFilter()
{
    const DesignerHost* host = GetDesignerHost();
    return host && host->HasExportFilters();
}

} // namespace

CFillerCtrlHost* CVellumixView::FillerControl() const { return m_document.FillerControl(); }

// Table commands are recognised through ZoomTableFactor, so a factor added to the table needs no
// case here.
bool CVellumixView::IsZoomPrintCommand(unsigned command)
{
    switch (command) {
    case kCommandWholePage:
    case kCommandPageWidth:
    case kCommandZoomDialog:
    case kCommandZoomInTool:
    case kCommandZoomOutTool:
    case kCommandHandTool:
    case kCommandZoomStep:
    case kCommandPrint:
    case kCommandPrintPreview:
    case kCommandPrintSetup:
    case kCommandPrintTuning:
    case kCommandExport: return true;
    default: return ZoomTableFactor(command).has_value();
    }
}

bool CVellumixView::IsZoomPrintCommandEnabled(unsigned command) const
{
    // Here active means any view state other than kViewItemActive.
    const bool active = m_viewState != kViewItemActive;
    const bool fillIn = m_workingMode != 0;
    // The design mode passes null on purpose: the filler flags then stay false and are not
    // consulted.
    const FillerView filler(fillIn ? FillerControl() : nullptr);
    // In the fill-in mode this depends on the loaded form alone, which is why the two zoom tools
    // test active as well.
    const bool zoomable = fillIn ? filler.loaded : active;
    switch (command) {
    // The bounds are strict: at exactly kLargestZoom zooming in is disabled, and at exactly
    // kSmallestZoom zooming out is.
    case kCommandZoomInTool: return zoomable && active && m_zoom < kLargestZoom;
    case kCommandZoomOutTool: return zoomable && active && m_zoom > kSmallestZoom;
    case kCommandHandTool: return active && (!fillIn || (filler.loaded && !filler.preview));
    case kCommandPrint: return !fillIn || filler.loaded;
    case kCommandPrintPreview: {
        const bool minimised = m_document.FrameMinimized();
        return !minimised && active && (!fillIn || (filler.loaded && !filler.preview));
    }
    // In the fill-in mode setup needs the preview to be showing, while the hand tool and the
    // preview command need it to be off.
    case kCommandPrintSetup: return !fillIn || (filler.loaded && filler.preview);
    case kCommandPrintTuning: return active;
    case kCommandExport: return AnyExportFilter();
    default: return zoomable; // the zoom table, fitting, the dialog and the step
    }
}

bool CVellumixView::IsZoomPrintCommandChecked(unsigned command) const
{
    CFillerCtrlHost* filler = m_workingMode != 0 ? FillerControl() : nullptr;
    if (const auto factor = ZoomTableFactor(command)) {
        // A null filler stands for the design mode or for a fill-in mode without a control, so the
        // mode is tested again; in the second case nothing is checked. The comparison is exact: a
        // zoom of 1.2 checks no table entry.
        if (!filler) return m_workingMode == 0 && m_zoom == *factor;
        double magnification = 0;
        return filler->GetMagnification(&magnification) == S_OK && magnification == *factor;
    }
    int16_t value = 0;
    BOOL preview = FALSE;
    switch (command) {
    case kCommandWholePage:
    case kCommandPageWidth: {
        // 1 is the whole page and 2 the page width, in m_fitMode as in the filler's zoom status;
        // OnZoomPrintCommand sends the same numbers.
        const int16_t wanted = command == kCommandWholePage ? 1 : 2;
        if (!filler) return m_workingMode == 0 && m_fitMode == wanted;
        return filler->GetZoomStatus(&value) == S_OK && value == wanted;
    }
    case kCommandZoomInTool:
    case kCommandZoomOutTool: {
        const LONG tool = command == kCommandZoomInTool ? kToolZoomIn : kToolZoomOut;
        if (m_workingMode == 0) return CurrentToolId() == tool;
        // The first test keeps a missing current tool from matching a FindTool that found nothing.
        return FillInTool() && FillInTool() == CDesignTool::FindTool(tool);
    }
    case kCommandHandTool:
        if (m_workingMode == 0) return CurrentToolId() == kToolHand;
        return filler && filler->GetWorkingMode(&value) == S_OK && value == 1;
    case kCommandPrintPreview: return filler && filler->IsPreview(&preview) == S_OK && preview;
    default: return false;
    }
}

// Carries the command out without asking IsZoomPrintCommandEnabled, so a caller that cares about
// the state must check it first.
void CVellumixView::OnZoomPrintCommand(unsigned command)
{
    CFillerCtrlHost* filler = m_workingMode != 0 ? FillerControl() : nullptr;
    // In the fill-in working mode the commands go to the frame's filler control.
    if (m_workingMode != 0 && !filler && command != kCommandExport) return;
    // From here a null filler means the design mode, export aside, so the choices below test
    // filler alone.
    if (const auto factor = ZoomTableFactor(command)) {
        if (filler) filler->SetMagnification(*factor);
        else OnZoomTableCommand(*factor);
        return;
    }
    switch (command) {
    case kCommandWholePage:
    case kCommandPageWidth:
        if (filler) filler->SetZoomStatus(command == kCommandWholePage ? 1 : 2);
        else OnFitCommand(command == kCommandWholePage ? 1 : 2);
        break;
    // The dialog and the zoom step go to the view's own handlers in both modes; they are not given
    // the filler.
    case kCommandZoomDialog: OnZoomDialog(); break;
    case kCommandZoomInTool:
    case kCommandZoomOutTool: {
        const LONG tool = command == kCommandZoomInTool ? kToolZoomIn : kToolZoomOut;
        // The fill-in mode keeps the tool object, the design mode takes its identifier.
        if (filler) SetFillInTool(CDesignTool::FindTool(tool));
        else OnToolCommand(tool);
        break;
    }
    case kCommandHandTool:
        // Working mode 1 is the value IsZoomPrintCommandChecked looks for when it ticks the hand
        // tool.
        if (filler) filler->SetWorkingMode(1);
        else OnToolCommand(kToolHand);
        break;
    case kCommandZoomStep: OnZoomStep(); break;
    case kCommandPrint:
        if (filler) filler->Print();
        else OnFilePrint();
        break;
    case kCommandPrintPreview:
        if (filler) filler->PrintPreview();
        else OnFilePrintPreview();
        break;
    case kCommandPrintSetup:
        if (filler) filler->PrintSetup();
        else OnFilePrintSetup();
        break;
    case kCommandPrintTuning:
        if (filler) filler->SetupPrintTuner();
        else OnPrintTuning();
        break;
    case kCommandExport: OnExport(); break;
    default: break;
    }
}
